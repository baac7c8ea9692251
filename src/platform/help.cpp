#include "platform/help.h"

#include <QVariant>
#include <QWidget>

namespace koersgok {

namespace {
constexpr const char* Eigenschap = "helpContext";
}

void ZetHelpContext(QWidget* w, int context) { w->setProperty(Eigenschap, context); }

int HelpContextVan(const QWidget* w) {
    for (; w; w = w->parentWidget()) {
        const QVariant v = w->property(Eigenschap);
        if (v.isValid() && v.toInt() != 0)
            return v.toInt();
    }
    return 0;
}

void ToonHelp(int) {
    // The help window comes with the shell.
}

} // namespace koersgok
