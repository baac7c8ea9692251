#include "platform/adres.h"

#include <QDesktopServices>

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
void ZetAdresOpener(std::function<bool(const QUrl&)> o) {
    opener = std::move(o);
}
} // namespace testnaad

} // namespace koersgok
