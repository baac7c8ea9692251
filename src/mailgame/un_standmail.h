#pragma once
// "Stand mailen": every participant with an address gets his own mail about the latest stage.
// The window shows first what the mail of a participant of choice will say; "Versturen" sends
// on a thread of its own ("n van m"; "Afbreken" stops within a second, also the mail under
// way, which is then not noted as sent) through the SMTP settings. Who had the mail of the stage is
// not sent it again.

#include "mailgame/standmail.h"
#include "platform/taakvenster.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace koersgok {

class Tfrm_standmail : public TaakVenster {
public:
    // Runs after the menu's recalculation: the mails of the last stage.
    Tfrm_standmail(Poule& poule, QWidget* parent = nullptr);

private:
    void ToonVoorbeeld(int index);
    void Versturen();
    void Uitkomst(const MailingUitkomst& u);

    Poule& m_poule;
    StandMailing m_mailing;
    StandMailLog m_log;
    QLabel* m_kop;
    QComboBox* m_deelnemer;
    QPlainTextEdit* m_voorbeeld;
    QPushButton* m_versturen;
};

// Opens the window on the pool and waits until it is closed.
void MailStand(QWidget* ouder, Poule& pool);

} // namespace koersgok
