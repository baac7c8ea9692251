/*
 * The navigator bar widget. Its constructor builds one tool button and one window-wide shortcut
 * per entry of Knoppen, and both send their button through Druk to the owned Navigator, after
 * which the search button is refreshed. The widget is also the Navigator's screen: messages and
 * questions go through the user dialogs, and list rebuilds go to the coupled overview list.
 * VangToetsen makes the widget an event filter on the dialog's focusable controls, so that they do
 * not swallow the navigator keys. The overview list and the search field are optional: they are
 * coupled afterwards, and OnderhoudLijst and WerkZoekKnopBij do nothing while they are unset.
 */
#include "invoer/navigatorbalk.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/altletters.h"
#include "platform/dialogen.h"
#include "platform/tekst_qt.h"

namespace koersgok {

namespace {

// One button: its NavKnop, its object name and its hint; a null hint means the dialog's
// ongedaanHint is used instead.
struct KnopInfo {
    NavKnop knop;
    const char* naam;
    const char* hint;
};

// This order is the order of the buttons in the row and also the index into m_knoppen that Knop
// relies on, since the constructor pushes one button per entry in this order.
constexpr KnopInfo Knoppen[] = {
    {NavKnop::Eerste, "spb_first", "Eerste"},
    {NavKnop::Vorige, "spb_previous", "Vorige"},
    {NavKnop::Volgende, "spb_next", "Volgende"},
    {NavKnop::Laatste, "spb_last", "Laatste"},
    {NavKnop::Invoegen, "spb_insert", "Invoegen"},
    {NavKnop::Verwijderen, "spb_delete", "Verwijderen"},
    {NavKnop::Ongedaan, "spb_undo", nullptr}, // the dialog's own hint
};

} // namespace

// Painted on a 32x32 pixmap with device pixel ratio 2, so every coordinate below is on a 16x16
// logical grid; Toon draws nothing and gives a transparent icon.
QIcon NavigatorIcoon(NavKnop knop, const QColor& kleur) {
    constexpr int z = 16;
    QPixmap beeld(z * 2, z * 2);
    beeld.setDevicePixelRatio(2.0);
    beeld.fill(Qt::transparent);
    QPainter p(&beeld);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kleur);
    // A filled triangle 6 wide and 10 high (y 3 to 13, tip at y 8) starting at x0; links puts the
    // tip at x0, otherwise at x0+6. Example: Vorige with x0 = 5 gives (11,3), (5,8), (11,13).
    auto driehoek = [&](double x0, bool links) {
        QPainterPath pad;
        if (links) {
            pad.moveTo(x0 + 6, 3);
            pad.lineTo(x0, 8);
            pad.lineTo(x0 + 6, 13);
        } else {
            pad.moveTo(x0, 3);
            pad.lineTo(x0 + 6, 8);
            pad.lineTo(x0, 13);
        }
        pad.closeSubpath();
        p.drawPath(pad);
    };
    switch (knop) {
    case NavKnop::Eerste:
        // A bar from x 3.5 to 5.5, then the left triangle from 6.5; Laatste mirrors this with the
        // triangle from 3.5 and the bar at 10.5.
        p.drawRect(QRectF(3.5, 3, 2, 10));
        driehoek(6.5, true);
        break;
    case NavKnop::Vorige:
        driehoek(5, true);
        break;
    case NavKnop::Volgende:
        driehoek(5, false);
        break;
    case NavKnop::Laatste:
        driehoek(3.5, false);
        p.drawRect(QRectF(10.5, 3, 2, 10));
        break;
    case NavKnop::Invoegen:
        p.drawRect(QRectF(3, 7, 10, 2));
        p.drawRect(QRectF(7, 3, 2, 10));
        break;
    case NavKnop::Verwijderen:
        p.drawRect(QRectF(3, 7, 10, 2));
        break;
    // The arc is stroked with a 1.8 pen and no brush, then pen and brush are switched back to fill
    // the arrow head at the arc's start.
    case NavKnop::Ongedaan: {
        QPen pen(kleur, 1.8);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        QPainterPath boog;
        boog.moveTo(5, 6);
        boog.cubicTo(9, 3, 14, 5, 13, 10);
        boog.cubicTo(12.5, 13, 9, 14, 6, 13);
        p.drawPath(boog);
        p.setPen(Qt::NoPen);
        p.setBrush(kleur);
        QPainterPath punt;
        punt.moveTo(2, 6.5);
        punt.lineTo(7.5, 2.5);
        punt.lineTo(7.5, 9.5);
        punt.closeSubpath();
        p.drawPath(punt);
        break;
    }
    case NavKnop::Toon:
        break;
    }
    p.end();
    return QIcon(beeld);
}

NavigatorBalk::NavigatorBalk(std::unique_ptr<NavigatorTabel> tabel, NavigatorInstelling instelling,
                             NavigatorHaken& haken, QWidget* parent)
    : QWidget(parent), m_regels(std::move(tabel), std::move(instelling), haken, *this) {
    auto* rij = new QHBoxLayout(this);
    rij->setContentsMargins(0, 0, 0, 0);
    rij->setSpacing(1);
    // The colour is read once, here; the icons do not follow a later palette change.
    const QColor kleur = palette().color(QPalette::ButtonText);
    for (const KnopInfo& info : Knoppen) {
        auto* knop = new QToolButton(this);
        knop->setObjectName(QString::fromLatin1(info.naam));
        const QString hint =
            info.hint ? QString::fromUtf8(info.hint) : NaarQt(m_regels.instelling().ongedaanHint);
        QStringList toetsen;
        for (const QKeySequence& t : Toetsen(info.knop))
            toetsen << t.toString(QKeySequence::NativeText);
        // Example: hint "Vorige" with keys PgUp and Ctrl+Up gives "Vorige (PgUp of Ctrl+Up)", in
        // the platform's native key notation.
        knop->setToolTip(hint + QStringLiteral(" (") + toetsen.join(QStringLiteral(" of ")) +
                         QLatin1Char(')'));
        knop->setAccessibleName(hint);
        knop->setIcon(NavigatorIcoon(info.knop, kleur));
        knop->setIconSize(QSize(16, 16));
        knop->setAutoRaise(false);
        // Like speed buttons they take no focus, so a click leaves the field being edited
        // alone until the record changes.
        knop->setFocusPolicy(Qt::NoFocus);
        knop->setFixedSize(26, 24);
        connect(knop, &QToolButton::clicked, this, [this, k = info.knop] { Druk(k); });
        // The key acts at once (a button's own shortcut clicks 100 ms later, and keys typed
        // in between would still go to the record being left).
        auto* sneltoets = new QShortcut(this);
        // WindowShortcut makes the key work anywhere in the dialog's window; auto-repeat lets a
        // held PgDown keep stepping through the records.
        sneltoets->setKeys(Toetsen(info.knop));
        sneltoets->setContext(Qt::WindowShortcut);
        sneltoets->setAutoRepeat(true);
        connect(sneltoets, &QShortcut::activated, this, [this, k = info.knop] { Druk(k); });
        rij->addWidget(knop);
        m_knoppen.push_back(knop);
    }
    // The stretch keeps the buttons packed at the left of the bar.
    rij->addStretch(1);
}

void NavigatorBalk::Meld(const std::string& tekst) {
    dialogen().Melding(window(), NaarQt(tekst), MeldingSoort::Informatie);
}

bool NavigatorBalk::Vraag(const std::string& tekst) {
    return dialogen().Vraag(window(), NaarQt(tekst));
}

bool NavigatorBalk::VraagStandaardNee(const std::string& tekst) {
    return dialogen().VraagStandaardNee(window(), NaarQt(tekst), QStringLiteral("Niet bewaard"));
}

// These lists both fire the shortcuts and decide which keys eventFilter takes from the controls,
// so a key added here gets both. Toon has no button and no keys.
QList<QKeySequence> NavigatorBalk::Toetsen(NavKnop knop) {
    switch (knop) {
    case NavKnop::Eerste:
        return {QKeySequence(Qt::CTRL | Qt::Key_Home)};
    case NavKnop::Vorige:
        return {QKeySequence(Qt::Key_PageUp), QKeySequence(Qt::CTRL | Qt::Key_Up)};
    case NavKnop::Volgende:
        return {QKeySequence(Qt::Key_PageDown), QKeySequence(Qt::CTRL | Qt::Key_Down)};
    case NavKnop::Laatste:
        return {QKeySequence(Qt::CTRL | Qt::Key_End)};
    case NavKnop::Invoegen:
        return {QKeySequence(Qt::CTRL | Qt::Key_Insert)};
    case NavKnop::Verwijderen:
        return {QKeySequence(Qt::CTRL | Qt::Key_Delete)};
    case NavKnop::Ongedaan:
        return {QKeySequence(Qt::CTRL | Qt::Key_Z)};
    case NavKnop::Toon:
        break;
    }
    return {};
}

// Every button and key comes through here; afterwards the search button's state and caption are
// read back from the Navigator.
void NavigatorBalk::Druk(NavKnop knop) {
    m_regels.Navigeren(knop);
    WerkZoekKnopBij();
}

// A linear search over Knoppen; index i is valid in m_knoppen because of the order rule above.
// Toon has no entry and gives nullptr.
QToolButton* NavigatorBalk::Knop(NavKnop knop) const {
    for (std::size_t i = 0; i < std::size(Knoppen); ++i)
        if (Knoppen[i].knop == knop)
            return m_knoppen[i];
    return nullptr;
}

// The keys are caught first so controls made since the last activation are filtered too. The field
// is emptied before the Navigator starts its fresh search, and the button then reflects both.
void NavigatorBalk::Activeer() {
    VangToetsen();
    if (m_zoekVeld)
        m_zoekVeld->clear();
    m_regels.Activeer();
    WerkZoekKnopBij();
}

// The navigator's keys work whatever control has the focus: the controls of the dialog do
// not claim them for themselves (a text field would take Ctrl+Z or Ctrl+Home, the list
// PgUp). Controls made after the activation are caught at the next one.
void NavigatorBalk::VangToetsen() {
    // Only focusable widgets of this same window: widgets with NoFocus never get key events, and
    // children that are windows of their own are left alone.
    for (QWidget* w : window()->findChildren<QWidget*>())
        if (w->focusPolicy() != Qt::NoFocus && w->window() == window())
            w->installEventFilter(this);
}

bool NavigatorBalk::eventFilter(QObject* object, QEvent* event) {
    // ShortcutOverride reaches the focused control before a key becomes a shortcut, and a control
    // that accepts it keeps the key. Ending the event here unaccepted lets the window shortcut
    // fire; for example Ctrl+Z in a text field runs the navigator's undo rather than the field's.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* toets = static_cast<QKeyEvent*>(event);
        // keyCombination carries the modifiers, so Ctrl+Home matches Toetsen while a plain Home
        // stays with the control.
        const QKeySequence gedrukt(toets->keyCombination());
        for (const KnopInfo& info : Knoppen)
            if (Toetsen(info.knop).contains(gedrukt))
                return true; // not accepted: the shortcut gets the key
    }
    return QWidget::eventFilter(object, event);
}

void NavigatorBalk::KoppelOverzicht(QListWidget* lijst,
                                    std::function<std::vector<LijstRegel>()> regels) {
    m_lijst = lijst;
    m_lijstRegels = std::move(regels);
    // Clicks and activation (Enter, double-click) share this chooser; a null item or a row without
    // a slot is ignored.
    auto kies = [this](QListWidgetItem* item) {
        if (const int slot = item ? SlotVanRegel(m_lijst, m_lijst->row(item)) : 0; slot > 0)
            KiesUitLijst(slot, false);
    };
    connect(lijst, &QListWidget::itemClicked, this, kies);
    connect(lijst, &QListWidget::itemActivated, this, kies);
    // The selection moved by the keys (a rebuild changes it with its signals blocked, and a
    // mouse press is answered by the click on its release).
    connect(lijst, &QListWidget::currentRowChanged, this, [this](int rij) {
        const int slot = SlotVanRegel(m_lijst, rij);
        // A row already on the current slot is not chosen again. While a mouse button is down the
        // click on release does the choosing, so the focus goes to the record instead of staying
        // in the list.
        if (slot > 0 && slot != m_regels.Huidig() && QApplication::mouseButtons() == Qt::NoButton)
            KiesUitLijst(slot, true);
    });
}

void NavigatorBalk::KiesUitLijst(int slot, bool focusInLijst) {
    // The record is shown at once, so that the fields and the record they write change
    // together; only the rebuild of the list waits until the list's own event is done.
    m_lijstKeuze = true;
    m_regels.Kies(slot);
    m_lijstKeuze = false;
    WerkZoekKnopBij();
    // The focus returns to the list only for key browsing; a click leaves it where showing the
    // record put it.
    if (focusInLijst)
        m_lijst->setFocus(Qt::OtherFocusReason);
}

void NavigatorBalk::OnderhoudLijst() {
    if (!m_lijst || !m_lijstRegels)
        return;
    // The Navigator asks for a rebuild while a list choice is being shown. Clearing the list
    // inside its own signal would pull the item out from under that signal, so the rebuild is put
    // off to the event loop.
    if (m_lijstKeuze) {
        // Only one deferred rebuild is pending at a time, however often the Navigator asks during
        // one choice. The flag is cleared before the retry, and m_lijstKeuze is false by then, so
        // the retry rebuilds at once.
        if (!m_lijstWacht) {
            m_lijstWacht = true;
            QTimer::singleShot(0, this, [this] {
                m_lijstWacht = false;
                OnderhoudLijst();
            });
        }
        return;
    }
    // Rebuilt from the dialog's current entries, with the current slot selected.
    VulOverzicht(m_lijst, m_lijstRegels(), m_regels.Huidig());
}

void NavigatorBalk::KoppelZoeken(QLineEdit* veld, QPushButton* knop) {
    m_zoekVeld = veld;
    m_zoekKnop = knop;
    connect(veld, &QLineEdit::textChanged, this, [this] { WerkZoekKnopBij(); });
    // Enter in the field searches only when the button is enabled, i.e. when ZoekKnop allows a
    // search for this text.
    connect(veld, &QLineEdit::returnPressed, this, [this] {
        if (m_zoekKnop->isEnabled())
            m_zoekKnop->click();
    });
    connect(knop, &QPushButton::clicked, this, [this] {
        // The result is not needed here: Zoek shows "Invoer niet gevonden." itself.
        m_regels.Zoek(NaarPool(m_zoekVeld->text()));
        WerkZoekKnopBij();
    });
    WerkZoekKnopBij();
}

void NavigatorBalk::WerkZoekKnopBij() {
    if (!m_zoekVeld || !m_zoekKnop)
        return;
    // The field's text is converted with NaarPool, the same conversion the search itself is given.
    const ZoekKnopStand stand = m_regels.ZoekKnop(NaarPool(m_zoekVeld->text()));
    m_zoekKnop->setEnabled(stand.aan);
    ZetTekstMetLetter(m_zoekKnop, NaarQt(stand.tekst));
}

void VulOverzicht(QListWidget* lijst, const std::vector<LijstRegel>& regels, int huidig) {
    // When every entry matches in slot and text, in order, the items are kept and only the
    // selection is set.
    bool gelijk = lijst->count() == static_cast<int>(regels.size());
    for (int i = 0; gelijk && i < lijst->count(); ++i) {
        const QListWidgetItem* item = lijst->item(i);
        gelijk = item->data(Qt::UserRole).toInt() == regels[static_cast<std::size_t>(i)].slot &&
                 item->text() == NaarQt(regels[static_cast<std::size_t>(i)].tekst);
    }
    // Signals stay blocked to the end of the function, so neither the rebuild nor setCurrentRow
    // reaches the currentRowChanged handler and chooses a record.
    const QSignalBlocker stil(lijst);
    if (!gelijk) {
        lijst->clear();
        for (const LijstRegel& r : regels) {
            auto* item = new QListWidgetItem(NaarQt(r.tekst), lijst);
            item->setData(Qt::UserRole, r.slot);
        }
    }
    // The first entry showing the current slot; -1 when the current slot is not in the list, which
    // clears the selection.
    int rij = -1;
    for (std::size_t i = 0; i < regels.size() && rij < 0; ++i)
        if (regels[i].slot == huidig)
            rij = static_cast<int>(i);
    lijst->setCurrentRow(rij);
    if (rij >= 0)
        lijst->scrollToItem(lijst->item(rij));
}

int SlotVanRegel(const QListWidget* lijst, int rij) {
    const QListWidgetItem* item = lijst->item(rij);
    // A row out of range, such as the -1 that currentRowChanged sends for an emptied list, has no
    // item and gives 0.
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

void ZetBreedteInTekens(QWidget* veld, int tekens) {
    const QFontMetrics fm(veld->font());
    // Example: an average width of 7 and 10 characters gives 70; a combo box becomes 110, a widget
    // of another kind 94. A line edit instead asks its style for the size with its frame, plus 4.
    int breedte = fm.averageCharWidth() * tekens;
    if (auto* edit = qobject_cast<QLineEdit*>(veld)) {
        QStyleOptionFrame opt;
        opt.initFrom(edit);
        opt.lineWidth =
            edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
        breedte =
            edit->style()
                ->sizeFromContents(QStyle::CT_LineEdit, &opt, QSize(breedte, fm.height()), edit)
                .width() +
            4;
    } else if (qobject_cast<QComboBox*>(veld)) {
        breedte += 40; // frame and the drop-down arrow
    } else {
        breedte += 24;
    }
    veld->setFixedWidth(breedte);
}

} // namespace koersgok
