#pragma once
// Opens a web address or a "mailto:" address with the desktop's default handler.

#include <QUrl>
#include <functional>

namespace koersgok {

// True when the desktop accepted the address.
bool OpenAdres(const QUrl& adres);

namespace testnaad {
using AdresOpener = std::function<bool(const QUrl&)>;
// Replaces the desktop's handler, so that tests see the address and no browser starts;
// an empty function restores the desktop's. Tests use the guard below.
void ZetAdresOpener(AdresOpener opener);
// Installs the opener for its lifetime and puts back the one before it when it ends.
class VervangAdresOpener {
public:
    explicit VervangAdresOpener(AdresOpener opener);
    ~VervangAdresOpener();
    VervangAdresOpener(const VervangAdresOpener&) = delete;
    VervangAdresOpener& operator=(const VervangAdresOpener&) = delete;

private:
    AdresOpener m_oud;
};
} // namespace testnaad

} // namespace koersgok
