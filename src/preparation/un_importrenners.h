#pragma once
// Tfrm_importrenners: reads teams and riders from a text file into the tables, with a report
// line per line read. OK writes both files; Annuleren (also Escape and the window's close
// button) puts back the riders and teams as they were when the dialog opened.

#include "pool/poule.h"
#include "preparation/import_regels.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace koersgok {

class Tfrm_importrenners : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_importrenners(Poule& pool, QWidget* parent = nullptr);
    ~Tfrm_importrenners() override;

    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FormActivate();
    void btn_analyserenClick();
    void ldb_bestandClick();
    // The report of the last run, all lines or only those with a problem.
    void ToonVerslag();

    struct Momentopname;

    Poule& m_pool;
    std::unique_ptr<Momentopname> m_momentopname;
    QLineEdit* m_scheiding;
    QLineEdit* m_bestand;
    QToolButton* m_kies;
    QPushButton* m_analyseren;
    QPlainTextEdit* m_resultaat;
    QCheckBox* m_problemen;
    std::unique_ptr<ImportUitkomst> m_uitkomst;
};

} // namespace koersgok
