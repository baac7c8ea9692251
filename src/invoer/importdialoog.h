#pragma once
// The frame both import dialogs share (teams and riders from a text file, participants from a
// spreadsheet): the explanation, the file with its chooser and "Analyseren" (Enter in the
// file field too), the report of the last run with "Alleen regels met problemen", OK and
// Annuleren (also Escape and the window's close button). A dialog derives from it, makes its
// own fields, calls Afronden once and provides the steps below.

#include <QDialog>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "pool/bestand.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace koersgok {

class ImportDialoog : public QDialog {
    Q_OBJECT
public:
    void accept() override;
    void reject() override;

protected:
    // uitleg: the explanation on top; filter: the file chooser's filter; breedte and hoogte:
    // the report's least size.
    ImportDialoog(const char* objectNaam, const QString& titel, int helpContext,
                  const QString& uitleg, const QString& filter, int breedte, int hoogte,
                  QWidget* ouder);

    // A field of the dialog's own, in a row above the file.
    struct Veld {
        QString label;
        QWidget* veld;
    };
    // Lays the dialog out, the fields given first; called once by the derived constructor.
    void Afronden(std::initializer_list<Veld> velden = {});

    void showEvent(QShowEvent* e) override;

    // Opening: remember what an import may change and forget the last run.
    virtual void Open() = 0;
    // "Analyseren": reads the file into the pool; an error to show after the report.
    virtual MogelijkeFout Analyseer(const std::filesystem::path& bestand) = 0;
    // The report of the last run (pool text), all lines or only those with a problem; empty
    // before a run.
    virtual std::vector<std::string> Verslag(bool alleenProblemen) const = 0;
    // OK: stores what was read; false keeps the dialog open with it.
    virtual bool Bewaar() = 0;
    // Annuleren: puts back what Open remembered.
    virtual void Herstel() = 0;

private:
    void FormActivate();
    void btn_analyserenClick();
    void ldb_bestandClick();
    void ToonVerslag();

    QString m_uitleg;
    QString m_filter;
    QLineEdit* m_bestand;
    QToolButton* m_kies;
    QPushButton* m_analyseren;
    QPlainTextEdit* m_resultaat;
    QPushButton* m_ok;
    QCheckBox* m_problemen;
    QPushButton* m_annuleren;
};

} // namespace koersgok
