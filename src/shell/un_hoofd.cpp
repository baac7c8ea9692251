#include "shell/un_hoofd.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/dialogen.h"
#include "platform/help.h"
#include "platform/tekst_qt.h"
#include "pool/berekenen.h"
#include "pool/betaald.h"
#include "pool/systeem.h"
#include "pool/tekst.h"
#include "shell/hoofdmenu.h"
#include "shell/tekening.h"

namespace koersgok {

namespace {

QFont TitelLetter(bool cursief) {
    QFont f;
    f.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                   QStringLiteral("DejaVu Sans")});
    f.setPixelSize(27);
    f.setBold(true);
    f.setItalic(cursief);
    return f;
}

QLabel* MaakTitelLabel(const char* naam, bool cursief, QWidget* ouder) {
    auto* l = new QLabel(ouder);
    l->setObjectName(QString::fromLatin1(naam));
    l->setTextFormat(Qt::PlainText); // pool text, never markup
    l->setAlignment(Qt::AlignCenter);
    l->setFont(TitelLetter(cursief));
    return l;
}

// Shows the text in the 27-pixel letter, or in a smaller one when it would not fit on one
// line (titles hold up to 50 characters); the smallest size wraps onto two lines.
void ZetPassend(QLabel* l, const QString& tekst, int breedte) {
    QFont f = l->font();
    constexpr int Groot = 27, Klein = 15;
    int grootte = Groot;
    for (; grootte > Klein; --grootte) {
        f.setPixelSize(grootte);
        if (QFontMetrics(f).horizontalAdvance(tekst) <= breedte)
            break;
    }
    f.setPixelSize(grootte);
    l->setFont(f);
    l->setWordWrap(QFontMetrics(f).horizontalAdvance(tekst) > breedte);
    l->setText(tekst);
}

} // namespace

Tfrm_hoofd::Tfrm_hoofd(Poule& pool, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint),
      m_pool(pool) {
    setObjectName(QStringLiteral("Tfrm_hoofd"));
    setWindowTitle(QStringLiteral("Koersgok!"));
    setWindowIcon(ProgrammaIcoon());
    ZetHelpContext(this, 1);

    auto* vlak = new QWidget(this);
    vlak->setObjectName(QStringLiteral("pan_hoofd"));
    vlak->setFixedSize(433, 168);
    m_titel = MaakTitelLabel("lbl_titel", false, vlak);
    m_organisatie = MaakTitelLabel("lbl_organisatie", true, vlak);
    auto* kolom = new QVBoxLayout(vlak);
    kolom->setContentsMargins(8, 8, 8, 8);
    kolom->addStretch(1);
    kolom->addWidget(m_titel);
    kolom->addSpacing(10);
    kolom->addWidget(m_organisatie);
    kolom->addStretch(1);
    // Who has paid the entry fee, in one line at the bottom.
    m_betaald = new QLabel(vlak);
    m_betaald->setObjectName(QStringLiteral("lbl_betaald"));
    m_betaald->setTextFormat(Qt::PlainText);
    m_betaald->setAlignment(Qt::AlignCenter);
    kolom->addWidget(m_betaald);

    // The wait text lies over the whole window while the calculation runs.
    m_wacht = new QLabel(vlak);
    m_wacht->setObjectName(QStringLiteral("lbl_wacht"));
    m_wacht->setTextFormat(Qt::PlainText);
    m_wacht->setAlignment(Qt::AlignCenter);
    m_wacht->setText(NaarQt(WachtTekst()).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    QFont vet = m_wacht->font();
    vet.setBold(true);
    m_wacht->setFont(vet);
    m_wacht->setAutoFillBackground(true);
    setCentralWidget(vlak);

    MaakMenu();
    // 433 x 168 below the menu; wider only where the desktop's menu font needs more room for
    // all seven menus, so that none hides behind an overflow arrow.
    vlak->setFixedWidth(std::max(433, menuBar()->sizeHint().width()));
    m_wacht->setGeometry(0, 0, vlak->width(), vlak->height());
    setFixedSize(sizeHint());

    // Creation: load the pool, hide the wait text, show title and organiser. The titles are
    // filled after a load error too, with what was read, rather than left blank.
    m_wacht->hide();
    LaadPoule();
}

void Tfrm_hoofd::LaadPoule() {
    // A folder setting that came with the pool from elsewhere is used only when the organiser
    // says so, once.
    auto vraag = [this](const MapInstelling& m, const std::filesystem::path& map) {
        return dialogen().VraagStandaardNee(
            this,
            QStringLiteral("De instelling \"%1\" van deze poule wijst naar een map buiten de "
                           "poulemap:\n%2\nDeze instelling is niet op deze computer gemaakt. "
                           "Koersgok schrijft daar alleen als u dat toestaat.\n\nDeze map "
                           "gebruiken? Bij \"Nee\" blijft alles in de poulemap.")
                .arg(QString::fromUtf8(m.label), QString::fromStdString(PadUtf8(map))),
            QStringLiteral("Map van elders"));
    };
    if (auto fout = koersgok::LaadPoule(m_pool, vraag))
        ToonFout(this, *fout);
    VulTitels();
}

void Tfrm_hoofd::ZetRecentePoules(const QStringList& mappen,
                                  std::function<void(const QString&)> open) {
    QMenu* lijst = m_lijsten.value(QStringLiteral("mnu_p_recent"));
    if (!lijst)
        return;
    // The old items may be the one whose choice runs now: they go once it has returned.
    for (QAction* oud : lijst->actions()) {
        lijst->removeAction(oud);
        oud->deleteLater();
    }
    int n = 0;
    for (const QString& map : mappen) {
        QAction* a = lijst->addAction(QStringLiteral("&%1 %2").arg(++n).arg(
            QString(map).replace(QLatin1Char('&'), QLatin1String("&&"))));
        a->setObjectName(QStringLiteral("mnu_p_recent_%1").arg(n));
        connect(a, &QAction::triggered, this, [open, map] { open(map); });
    }
    lijst->menuAction()->setEnabled(!mappen.isEmpty());
}

void Tfrm_hoofd::MaakMenu() {
    QMenuBar* balk = menuBar();
    balk->setObjectName(QStringLiteral("mnu_hoofd"));
    for (const Menu& m : Hoofdmenu()) {
        QMenu* menu = balk->addMenu(NaarQt(m.tekst));
        menu->setObjectName(QString::fromStdString(m.naam));
        menu->menuAction()->setObjectName(QString::fromStdString(m.naam));
        ZetHelpContext(menu->menuAction(), m.help);
        for (const MenuItem& item : m.items) {
            if (item.lijst) {
                QMenu* sub = menu->addMenu(NaarQt(item.tekst));
                sub->setObjectName(QString::fromStdString(item.naam));
                QAction* a = sub->menuAction();
                a->setObjectName(QString::fromStdString(item.naam));
                ZetHelpContext(a, item.help);
                a->setEnabled(false);
                m_acties.insert(a->objectName(), a);
                m_lijsten.insert(a->objectName(), sub);
                continue;
            }
            QAction* a =
                item.tekst == "-" ? menu->addSeparator() : menu->addAction(NaarQt(item.tekst));
            a->setObjectName(QString::fromStdString(item.naam));
            ZetHelpContext(a, item.help);
            a->setEnabled(false);
            m_acties.insert(a->objectName(), a);
        }
    }
    KoppelMenu(QStringLiteral("mnu_p_afsluiten"), [this] { close(); });
    KoppelMenu(QStringLiteral("mnu_h_index"), [] { ToonHelp(0); });
}

void Tfrm_hoofd::KoppelMenu(const QString& objectName, std::function<void()> actie) {
    QAction* a = m_acties.value(objectName);
    const MenuItem* item = ZoekMenuItem(objectName.toStdString());
    if (!a || !item || a->isSeparator()) {
        qWarning("KoppelMenu: geen menu-item %s", qPrintable(objectName));
        return;
    }
    if (item->altijdUit)
        return;
    disconnect(a, &QAction::triggered, this, nullptr);
    const bool herberekenen = item->herberekenen;
    connect(a, &QAction::triggered, this, [this, herberekenen, actie = std::move(actie)] {
        if (herberekenen && !Herbereken())
            return;
        actie();
        ToonBetaald();
        NeemFocusTerug();
    });
    a->setEnabled(true);
}

void Tfrm_hoofd::RegistreerVenster(const QString& naam, std::function<QWidget*()> geef) {
    m_vensters.insert(naam, std::move(geef));
}

QWidget* Tfrm_hoofd::GeefVenster(const QString& naam) const {
    const auto geef = m_vensters.find(naam);
    return geef == m_vensters.end() ? nullptr : (*geef)();
}

QAction* Tfrm_hoofd::MenuActie(const QString& objectName) const {
    return m_acties.value(objectName);
}

void Tfrm_hoofd::ToonBetaald() {
    m_betaald->setText(NaarQt(BetaaldRegel(m_pool, LeesBetalingen(m_pool).betalingen)));
}

void Tfrm_hoofd::VulTitels() {
    ToonBetaald();
    const int breedte = centralWidget()->width() - 16;
    ZetPassend(m_titel, NaarQt(m_pool.Systeem.Titel.sv()), breedte);
    ZetPassend(m_organisatie, NaarQt(m_pool.Systeem.Organisatie.sv()), breedte);
    // Several pools (races, years) look alike: the caption says which folder this one is.
    setWindowTitle(QStringLiteral("Koersgok! - %1 - %2")
                       .arg(NaarQt(TrimRechts(m_pool.Systeem.Titel.str())),
                            QString::fromStdString(m_pool.WerkMap.string())));
}

// A dialog made without this window as its parent leaves no active window behind when it
// closes; the keyboard would then reach nothing. A window the action left open and active
// (help, a preview) keeps the focus.
void Tfrm_hoofd::NeemFocusTerug() {
    if (!isVisible() || QApplication::activeModalWidget())
        return;
    QWidget* actief = QApplication::activeWindow();
    if (actief && actief != this && actief->isVisible())
        return;
    activateWindow();
    raise();
}

bool Tfrm_hoofd::Herbereken() {
    m_wacht->show();
    m_wacht->raise();
    // The calculation blocks the event loop: paint the text now.
    m_wacht->repaint();
    const MogelijkeFout fout = BerekenStand(m_pool);
    m_wacht->hide();
    ToonWachtwoordMelding(this, m_pool.WachtwoordMelding);
    return GeenFout(this, fout);
}

void Tfrm_hoofd::showEvent(QShowEvent* e) {
    if (!m_gecentreerd) {
        m_gecentreerd = true;
        if (const QScreen* scherm = QApplication::primaryScreen())
            move(scherm->availableGeometry().center() - frameGeometry().center() + pos());
    }
    QMainWindow::showEvent(e);
}

} // namespace koersgok
