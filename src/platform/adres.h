#pragma once
// Opens a web address or a "mailto:" address with the desktop's default handler.

#include <QUrl>
#include <functional>

namespace koersgok {

// True when the desktop accepted the address.
bool OpenAdres(const QUrl& adres);

namespace testnaad {
// Replaces the desktop's handler, so that tests see the address and no browser starts;
// an empty function restores the desktop's.
void ZetAdresOpener(std::function<bool(const QUrl&)> opener);
} // namespace testnaad

} // namespace koersgok
