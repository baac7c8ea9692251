#include "platform/help.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QVariant>
#include <QWhatsThis>
#include <QWidget>

#include "platform/helpvenster.h"

// The help pages are a resource of the platform library; a static library needs them
// registered by hand.
static void LaadHelpPaginas() {
    static const bool geladen = [] {
        Q_INIT_RESOURCE(help);
        return true;
    }();
    (void)geladen;
}

namespace koersgok {

namespace {

constexpr const char* Eigenschap = "helpContext";

QPointer<HelpVensterWidget> venster;

// The context of what has the focus: the highlighted item of an open menu (or the menu
// itself), else the focused widget and its parents, else the active window.
int ContextVanFocus(QObject* ontvanger) {
    if (auto* menu = qobject_cast<QMenu*>(ontvanger)) {
        if (const int c = HelpContextVan(menu->activeAction()))
            return c;
        if (const int c = HelpContextVan(menu->menuAction()))
            return c;
        return HelpContextVan(menu->parentWidget());
    }
    if (auto* w = qobject_cast<QWidget*>(ontvanger))
        return HelpContextVan(w);
    if (QWidget* w = QApplication::focusWidget())
        return HelpContextVan(w);
    return HelpContextVan(QApplication::activeWindow());
}

class HelpToets : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* ontvanger, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_F1 && k->modifiers() == Qt::NoModifier) {
                ToonHelp(ContextVanFocus(ontvanger));
                return true;
            }
        } else if (e->type() == QEvent::EnterWhatsThisMode && QWhatsThis::inWhatsThisMode()) {
            // The help button of the title bar: the topic of the window, not a "what's this"
            // pointer. (The event goes to every window; the first one handles it.)
            QWhatsThis::leaveWhatsThisMode();
            ToonHelp(HelpContextVan(QApplication::activeWindow()));
            return true;
        }
        return false;
    }
};

} // namespace

void ZetHelpContext(QWidget* w, int context) {
    w->setProperty(Eigenschap, context);
}

int HelpContextVan(const QWidget* w) {
    for (; w; w = w->parentWidget()) {
        const QVariant v = w->property(Eigenschap);
        if (v.isValid() && v.toInt() != 0)
            return v.toInt();
    }
    return 0;
}

void ZetHelpContext(QAction* a, int context) {
    a->setProperty(Eigenschap, context);
}

int HelpContextVan(const QAction* a) {
    return a ? a->property(Eigenschap).toInt() : 0;
}

QUrl HelpPagina(int context) {
    LaadHelpPaginas();
    if (HeeftHelpOnderwerp(context))
        return QUrl(QStringLiteral("qrc:/help/%1.html").arg(context));
    return QUrl(QStringLiteral("qrc:/help/index.html"));
}

bool HeeftHelpOnderwerp(int context) {
    LaadHelpPaginas();
    return context > 0 && QFile::exists(QStringLiteral(":/help/%1.html").arg(context));
}

void ToonHelp(int context) {
    if (!venster)
        venster = new HelpVensterWidget; // lives until the program ends
    venster->Toon(HelpPagina(context));
}

void ActiveerHelp() {
    static HelpToets* toets = nullptr;
    if (toets || !qApp)
        return;
    toets = new HelpToets(qApp);
    qApp->installEventFilter(toets);
}

QWidget* HelpVenster() {
    return venster;
}

} // namespace koersgok
