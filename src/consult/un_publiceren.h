#pragma once
// "Publiceren": the pool's site to the web host of the settings (Parameters, Publiceren). The
// upload runs on a thread of its own: the window shows "n van m", "Afbreken" stops it within
// a second, and the host's questions (an unknown SSH key, a connection without encryption)
// are asked here, default "Nee".

#include <QDialog>
#include <atomic>
#include <memory>
#include <thread>

class QLabel;
class QProgressBar;
class QPushButton;

namespace koersgok {

struct Poule;

class Tfrm_publiceren : public QDialog {
public:
    // Runs after the menu's recalculation.
    Tfrm_publiceren(Poule& poule, QWidget* parent = nullptr);
    ~Tfrm_publiceren() override;

    // Checks the settings, asks what must be asked and starts the upload; false (after a
    // message) when nothing was started.
    bool Start();
    bool Bezig() const { return m_draad.joinable() && !m_klaar; }

protected:
    void reject() override;

private:
    void Voortgang(int n, int m);
    void Klaar(const QString& tekst, bool fout);

    Poule& m_poule;
    QLabel* m_adres;
    QLabel* m_status;
    QProgressBar* m_balk;
    QPushButton* m_afbreken;
    QPushButton* m_sluiten;
    std::atomic<bool> m_stop{false};
    bool m_klaar = false;
    bool m_sluitNaAfloop = false;
    std::thread m_draad;
};

// Opens the window on the pool, starts the upload and waits until it is closed.
void Publiceer(QWidget* ouder, Poule& pool);

} // namespace koersgok
