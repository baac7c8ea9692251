#pragma once
// A window that runs one task on a thread of its own, so that the window keeps answering: a
// progress bar with "n van m", a status line, "Afbreken" (sets the stop flag the task
// follows) and "Sluiten". Closing the window while the task runs stops it; the window closes
// once the task ended. "Publiceren" and "Stand mailen" are made of it.

#include <QDialog>
#include <atomic>
#include <functional>
#include <thread>

class QLabel;
class QProgressBar;
class QPushButton;

namespace koersgok {

class TaakVenster : public QDialog {
public:
    ~TaakVenster() override; // stops the task and waits for it
    bool Bezig() const { return m_draad.joinable() && !m_klaar; }

protected:
    explicit TaakVenster(QWidget* parent);

    // Runs taak on the thread; the flag is cleared first. taak ends with a call of Klaar.
    void StartTaak(std::function<void()> taak);
    // From the task's thread: the window shows "Versturen: n van m".
    void MeldVoortgang(int n, int m);
    // From the task's thread, last: eind(outcome) runs on the window's thread once the thread
    // ended; the window closes afterwards when it was closed meanwhile.
    void Klaar(std::function<void()> eind);

    void reject() override;

    std::atomic<bool> m_stop{false};
    QLabel* m_status;
    QProgressBar* m_balk;
    QPushButton* m_afbreken;
    QPushButton* m_sluiten;

private:
    void Stop(const QString& tekst);

    bool m_klaar = false;
    bool m_sluitNaAfloop = false;
    std::thread m_draad;
};

} // namespace koersgok
