#pragma once
// Tfrm_importdeelnemers: reads participants from a spreadsheet (CSV or Excel) into the pool,
// with a report line per row. OK makes a backup and writes the participants and who paid;
// Annuleren (also Escape and the window's close button) leaves the pool as it was.

#include "participants/deelnemerimport.h"
#include "pool/betaald.h"
#include "pool/poule.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace koersgok {

class Tfrm_importdeelnemers : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_importdeelnemers(Poule& pool, QWidget* parent = nullptr);
    ~Tfrm_importdeelnemers() override;

    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FormActivate();
    void btn_analyserenClick();
    void ldb_bestandClick();
    void ToonVerslag();
    // Puts back the participants as they were when the dialog opened.
    void ZetTerug();

    struct Momentopname;

    Poule& m_pool;
    std::unique_ptr<Momentopname> m_momentopname;
    Betalingen m_betaald;
    // Koersgok.Bet could not be read: nothing is imported, so that saving cannot replace the
    // ticks it holds.
    MogelijkeFout m_betaaldFout;
    QLineEdit* m_bestand;
    QToolButton* m_kies;
    QPushButton* m_analyseren;
    QPlainTextEdit* m_resultaat;
    QCheckBox* m_problemen;
    std::unique_ptr<DeelnemerImport> m_uitkomst;
};

} // namespace koersgok
