#pragma once
// The program's own pictures, drawn in code: the splash scene and the program icon.

#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace koersgok {

// A racing bicycle on a mountain road under a summer sky.
QPixmap FietsPlaatje(QSize grootte);
// A bicycle on a blue disc, for the window icons and the about box.
QIcon ProgrammaIcoon();
QPixmap IcoonPlaatje(int zijde);

} // namespace koersgok
