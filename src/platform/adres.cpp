/*
 * Address opening goes through a replaceable function; while none is set, QDesktopServices handles
 * it. The test seam sets that function, or swaps it for the lifetime of a guard.
 */
#include "platform/adres.h"

#include <QDesktopServices>
#include <utility>

namespace koersgok {

namespace {
std::function<bool(const QUrl&)> opener;
}

bool OpenAdres(const QUrl& adres) {
    if (opener)
        return opener(adres);
    return QDesktopServices::openUrl(adres);
}

namespace testnaad {
void ZetAdresOpener(AdresOpener o) {
    opener = std::move(o);
}
VervangAdresOpener::VervangAdresOpener(AdresOpener o)
    : m_oud(std::exchange(opener, std::move(o))) {}
VervangAdresOpener::~VervangAdresOpener() {
    opener = std::move(m_oud);
}
} // namespace testnaad

} // namespace koersgok
