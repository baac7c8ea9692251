#pragma once
// "Publiceren": the pool's site to the web host of the settings (Parameters, Publiceren). The
// upload runs on a thread of its own: the window shows "n van m", "Afbreken" stops it within
// a second, and the host's questions (an unknown SSH key, a connection without encryption)
// are asked here, default "Nee".

#include "platform/taakvenster.h"

namespace koersgok {

struct Poule;

class Tfrm_publiceren : public TaakVenster {
public:
    // Runs after the menu's recalculation.
    Tfrm_publiceren(Poule& poule, QWidget* parent = nullptr);

    // Checks the settings, asks what must be asked and starts the upload; false (after a
    // message) when nothing was started.
    bool Start();

private:
    Poule& m_poule;
    QLabel* m_adres;
};

// Opens the window on the pool, starts the upload and waits until it is closed.
void Publiceer(QWidget* ouder, Poule& pool);

} // namespace koersgok
