#pragma once
// "Stand mailen": every participant with an address gets his own mail about the latest stage.
// The window shows first what the mail of a participant of choice will say; "Versturen" sends
// on a thread of its own ("n van m"; "Afbreken" stops within a second, also the mail under
// way, which is then not noted as sent) through the SMTP settings. Who had the mail of the stage is
// not sent it again.

#include <QDialog>
#include <atomic>
#include <thread>

#include "mailgame/standmail.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace koersgok {

class Tfrm_standmail : public QDialog {
public:
    // Runs after the menu's recalculation: the mails of the last stage.
    Tfrm_standmail(Poule& poule, QWidget* parent = nullptr);
    ~Tfrm_standmail() override;
    bool Bezig() const { return m_draad.joinable() && !m_klaar; }

protected:
    void reject() override;

private:
    void ToonVoorbeeld(int index);
    void Versturen();
    void Voortgang(int n, int m);
    void Klaar(const MailingUitkomst& u);

    Poule& m_poule;
    StandMailing m_mailing;
    StandMailLog m_log;
    QLabel* m_kop;
    QComboBox* m_deelnemer;
    QPlainTextEdit* m_voorbeeld;
    QLabel* m_status;
    QProgressBar* m_balk;
    QPushButton* m_versturen;
    QPushButton* m_afbreken;
    QPushButton* m_sluiten;
    std::atomic<bool> m_stop{false};
    bool m_klaar = false;
    bool m_sluitNaAfloop = false;
    std::thread m_draad;
};

// Opens the window on the pool and waits until it is closed.
void MailStand(QWidget* ouder, Poule& pool);

} // namespace koersgok
