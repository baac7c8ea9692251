/*
 * Builds the consult dialog: the list and detail tabs over a Raadpleging rules object, a chart tab
 * after them, a four-button navigator, a search box and an HTML export of the open tab. Every user
 * action goes to m_regels first (KiesRij, KiesTab, Navigeren, Zoek, DubbelKlik, KiesPopiItem).
 * ToonStand then copies the rules' state back into the open tab, the selected rows and the detail
 * labels. m_bijwerken is set while the window changes its own controls, so the row and tab signals
 * this fires are not passed back to the rules as user choices. FormActivate, run on each show that
 * does not come from the window system, recalculates the rules and refills every list grid.
 */
#include "consult/un_raadplegen.h"

#include <QFont>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "invoer/navigatorbalk.h"
#include "platform/altletters.h"
#include "platform/bediening.h"
#include "platform/dialogen.h"
#include "platform/grafiek_qt.h"
#include "platform/help.h"
#include "platform/keuzegroep.h"
#include "platform/rastertabel.h"
#include "platform/tekst_qt.h"
#include "rapport/pagina.h"

namespace koersgok {

namespace {

// Shown by every grid the rooster loop creates, the detail grids included; the reserves grid gets
// no hint.
const QString Hint = QStringLiteral("Dubbelklik op een naam \nom details weer te geven");

QString Q(std::string_view pool) {
    return NaarQt(pool);
}

QLabel* Label(QWidget* ouder, const char* naam, const QString& tekst = QString()) {
    auto* l = new QLabel(tekst, ouder);
    l->setObjectName(QString::fromLatin1(naam));
    l->setTextFormat(Qt::PlainText); // pool text, never markup
    return l;
}

// Bold and selectable by mouse, so a shown name or address can be copied.
QLabel* Waarde(QWidget* ouder, const char* naam) {
    QLabel* l = Label(ouder, naam);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

// One row of a tab's form: the caption label's object name (its value label's is the same with
// "2"), the caption, and where the value label goes.
struct VeldRij {
    const char* naam;
    QString tekst;
    QLabel** waarde;
};

// A tab with its form above its grid, the grid taking the room.
void VeldenBovenRooster(QWidget* tab, QFormLayout* velden, QWidget* rooster) {
    auto* l = new QVBoxLayout(tab);
    l->addLayout(velden);
    l->addWidget(rooster, 1);
}

// Each value label is created first and stored through r.waarde, so the member pointers are set
// when Velden returns. Its object name is the caption's plus "2": for example "lbl_e_afko" gives
// "lbl_e_afko2".
QFormLayout* Velden(QWidget* ouder, std::initializer_list<VeldRij> rijen) {
    auto* velden = new QFormLayout;
    for (const VeldRij& r : rijen) {
        *r.waarde = Waarde(ouder, (std::string(r.naam) + "2").c_str());
        velden->addRow(Label(ouder, r.naam, r.tekst), *r.waarde);
    }
    return velden;
}

} // namespace

Tfrm_raadplegen::Tfrm_raadplegen(Poule& pool, QWidget* parent)
    : QDialog(parent), m_pool(pool), m_regels(pool) {
    ZetKop(this, "Tfrm_raadplegen", QStringLiteral("Raadplegen"), 54);
    setSizeGripEnabled(true);

    // One grid per Rooster, stored at its enum value, which is how Grid(r) finds it; Grid returns
    // null for every rooster until this loop has run.
    for (int r = 0; r < AantalRoosters; ++r) {
        const auto rooster = static_cast<Rooster>(r);
        auto* g = new RasterTabel(Q(RoosterNaam(rooster)), Hint, this);
        m_roosters[static_cast<std::size_t>(r)] = g;
        connect(g, &RasterTabel::dubbelklik, this,
                [this, rooster](int rij, int kolom) { Dubbelklik(rooster, rij, kolom); });
        // Only the grid that is a list tab's own list reports row choices to the rules; the other
        // grids only report double clicks.
        const Tab tab = TabVan(rooster);
        if (IsLijstTab(tab) && LijstVan(tab) == rooster)
            connect(g, &RasterTabel::rijGekozen, this, [this, tab](int rij) {
                // Row changes made by FormActivate or ToonStand while m_bijwerken is set are not
                // sent back to the rules.
                if (!m_bijwerken)
                    m_regels.KiesRij(tab, rij);
            });
    }

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("pgc_kijken"));
    std::array<QWidget*, AantalTabs> paginas{};
    for (int t = 0; t < AantalTabs; ++t) {
        auto* pagina = new QWidget(m_tabs);
        pagina->setObjectName(Q(TabNaam(static_cast<Tab>(t))));
        m_tabs->addTab(pagina, Q(TabTekst(static_cast<Tab>(t))));
        paginas[static_cast<std::size_t>(t)] = pagina;
    }
    auto pagina = [&](Tab t) { return paginas[static_cast<std::size_t>(t)]; };
    // These tabs hold nothing but their list grid; the detail tabs Deelnemer, Etappe, Wielrenner
    // and Ploeg get their own layouts below.
    for (Tab t : {Tab::Totaalstand, Tab::ExtraVragen, Tab::Tussenstand, Tab::Etappes,
                  Tab::Wielrenners, Tab::Ploegen}) {
        auto* l = new QVBoxLayout(pagina(t));
        l->addWidget(Grid(LijstVan(t)));
    }

    // "Deelnemer": four value labels above the picks, the stages and the answers.
    {
        QWidget* p = pagina(Tab::Deelnemer);
        m_dNaam = Waarde(p, "lbl_d_naam2");
        m_dEmailKop = Label(p, "lbl_d_email", QStringLiteral("E-mail:"));
        m_dEmail = Waarde(p, "lbl_d_email2");
        m_dAdresKop = Label(p, "lbl_d_adres");
        m_dAdres = Waarde(p, "lbl_d_adres2");
        m_dPlaatsKop = Label(p, "lbl_d_plaats");
        m_dPlaats = Waarde(p, "lbl_d_plaats2");
        // Two rows of caption and value pairs side by side; stretching only the value columns 1
        // and 3 gives the spare width to the values.
        auto* velden = new QGridLayout;
        velden->addWidget(Label(p, "lbl_d_naam", QStringLiteral("Naam:")), 0, 0);
        velden->addWidget(m_dNaam, 0, 1);
        velden->addWidget(m_dEmailKop, 1, 0);
        velden->addWidget(m_dEmail, 1, 1);
        velden->addWidget(m_dAdresKop, 0, 2);
        velden->addWidget(m_dAdres, 0, 3);
        velden->addWidget(m_dPlaatsKop, 1, 2);
        velden->addWidget(m_dPlaats, 1, 3);
        velden->setColumnStretch(1, 1);
        velden->setColumnStretch(3, 1);
        m_dReserves = new RasterTabel(QStringLiteral("asg_d_reserves"), QString(), p);
        auto* renners = new QVBoxLayout;
        // The stretch factors share the room: riders to reserves 3:2, those two to the stages 5:4,
        // and the grids to the answers 3:2.
        renners->addWidget(Grid(Rooster::DWielrenners), 3);
        renners->addWidget(m_dReserves, 2);
        auto* roosters = new QHBoxLayout;
        roosters->addLayout(renners, 5);
        roosters->addWidget(Grid(Rooster::DEtappes), 4);
        auto* l = new QVBoxLayout(p);
        l->addLayout(velden);
        l->addLayout(roosters, 3);
        l->addWidget(Grid(Rooster::DVragen), 2);
    }
    // "Etappe": the stage's texts above its places.
    {
        QWidget* p = pagina(Tab::Etappe);
        VeldenBovenRooster(p,
                           Velden(p, {{"lbl_e_afko", QStringLiteral("Afkorting:"), &m_eAfko},
                                      {"lbl_e_oms", QStringLiteral("Omschrijving:"), &m_eOms},
                                      {"lbl_e_datum", QStringLiteral("Datum:"), &m_eDatum}}),
                           Grid(Rooster::Etappe));
    }
    // "Wielrenner": his texts and stages on the left, who picked him on the right.
    {
        QWidget* p = pagina(Tab::Wielrenner);
        QFormLayout* velden = Velden(p, {{"lbl_w_naam", QStringLiteral("Naam:"), &m_wNaam},
                                         {"lbl_w_ploeg", QStringLiteral("Ploeg"), &m_wPloeg},
                                         {"lbl_w_rugnr", QStringLiteral("Rugnummer:"), &m_wRugnr},
                                         {"lbl_w_nl", QStringLiteral("Nederlander?"), &m_wNl},
                                         {"lbl_w_uit", QStringLiteral("Uitgevallen?"), &m_wUit}});
        // Created without items; ToonDetails gives it one item per entry of the shown rider.
        m_popi = new KeuzeGroep(QStringLiteral("rg_w_popi"),
                                QStringLiteral("Wie heeft deze wielrenner gekozen?"), {}, p);
        connect(m_popi, &KeuzeGroep::gekozen, this, &Tfrm_raadplegen::rg_w_popiClick);
        auto* links = new QVBoxLayout;
        links->addLayout(velden);
        links->addWidget(Grid(Rooster::WEtappes), 1);
        auto* rechts = new QVBoxLayout;
        rechts->addWidget(m_popi);
        rechts->addWidget(Grid(Rooster::WPopi), 1);
        auto* l = new QHBoxLayout(p);
        l->addLayout(links, 3);
        l->addLayout(rechts, 2);
    }
    // "Ploeg": the team's texts above its riders.
    {
        QWidget* p = pagina(Tab::Ploeg);
        VeldenBovenRooster(
            p,
            Velden(p, {{"lbl_p_naam", QStringLiteral("Naam:"), &m_pNaam},
                       {"lbl_p_land", QStringLiteral("Land:"), &m_pLand},
                       {"lbl_p_leider", QStringLiteral("Ploegleider:"), &m_pLeider}}),
            Grid(Rooster::Ploeg));
    }
    // "Verloop": the chart of the leaders' points after each stage, after the ten tabs. The
    // navigator and the page export belong to the ten; they rest while it is open.
    m_grafiek = new GrafiekPaneel(
        [this](double b, double h, const TekstMaat& maat) {
            return TekenVerloop(m_verloop, b, h, maat);
        },
        m_tabs);
    m_grafiek->setObjectName(QStringLiteral("tbs_verloop"));
    m_tabs->addTab(m_grafiek, QStringLiteral("Verloop"));
    connect(m_tabs, &QTabWidget::currentChanged, this, &Tfrm_raadplegen::pgc_kijkenChange);

    // The navigator: four buttons that act on the open tab.
    auto* navigator = new QWidget(this);
    navigator->setObjectName(QStringLiteral("pan_navigator"));
    auto* navRij = new QHBoxLayout(navigator);
    navRij->setContentsMargins(0, 0, 0, 0);
    navRij->setSpacing(1);
    const struct {
        NavKnop knop;
        const char* naam;
        const char* hint;
    } knoppen[] = {{NavKnop::Eerste, "spb_first", "Eerste"},
                   {NavKnop::Vorige, "spb_previous", "Vorige"},
                   {NavKnop::Volgende, "spb_next", "Volgende"},
                   {NavKnop::Laatste, "spb_last", "Laatste"}};
    // The icons take the palette's button text colour as it is when the dialog is built.
    const QColor kleur = palette().color(QPalette::ButtonText);
    for (const auto& k : knoppen) {
        auto* knop = new QToolButton(navigator);
        knop->setObjectName(QString::fromLatin1(k.naam));
        // The keys of the navigator bar of the other dialogs, shown in the hint the same way.
        QStringList toetsen;
        for (const QKeySequence& t : NavigatorBalk::Toetsen(k.knop))
            toetsen << t.toString(QKeySequence::NativeText);
        knop->setToolTip(QString::fromLatin1(k.hint) + QStringLiteral(" (") +
                         toetsen.join(QStringLiteral(" of ")) + QLatin1Char(')'));
        knop->setAccessibleName(QString::fromLatin1(k.hint));
        knop->setIcon(NavigatorIcoon(k.knop, kleur));
        knop->setIconSize(QSize(16, 16));
        // Without focus of their own, clicking a button leaves the focus in the grid or the search
        // field.
        knop->setFocusPolicy(Qt::NoFocus);
        knop->setFixedSize(26, 24);
        connect(knop, &QToolButton::clicked, this, [this, knop = k.knop] { Navigeren(knop); });
        // The same keys work anywhere in the window and repeat while held, as a second path to
        // Navigeren.
        auto* sneltoets = new QShortcut(this);
        sneltoets->setKeys(NavigatorBalk::Toetsen(k.knop));
        sneltoets->setContext(Qt::WindowShortcut);
        sneltoets->setAutoRepeat(true);
        connect(sneltoets, &QShortcut::activated, this, [this, knop = k.knop] { Navigeren(knop); });
        navRij->addWidget(knop);
    }

    auto* zoeken = new QGroupBox(QStringLiteral("Zoeken"), this);
    zoeken->setObjectName(QStringLiteral("gb_zoeken"));
    m_zoeken = new QLineEdit(zoeken);
    m_zoeken->setObjectName(QStringLiteral("edt_zoeken"));
    m_zoekKnop = KnopZonderEnter(zoeken, "btn_zoeken", QStringLiteral("Start"));
    auto* zoekRij = new QHBoxLayout(zoeken);
    zoekRij->addWidget(m_zoeken, 1);
    zoekRij->addWidget(m_zoekKnop);
    connect(m_zoeken, &QLineEdit::textChanged, this, &Tfrm_raadplegen::edt_zoekenChange);
    // Enter only searches while the button is enabled, that is, while ZoekKnop reports the text as
    // searchable.
    connect(m_zoeken, &QLineEdit::returnPressed, this, [this] {
        if (m_zoekKnop->isEnabled())
            btn_zoekenClick();
    });
    connect(m_zoekKnop, &QPushButton::clicked, this, &Tfrm_raadplegen::btn_zoekenClick);

    m_export = KnopZonderEnter(this, "btn_export", QStringLiteral("Opslaan als HTML..."));
    connect(m_export, &QPushButton::clicked, this, &Tfrm_raadplegen::btn_exportClick);
    auto* ok = KnopZonderEnter(this, "btn_ok", QStringLiteral("OK"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* onder = new QHBoxLayout;
    onder->addWidget(navigator, 0, Qt::AlignVCenter);
    onder->addSpacing(12);
    onder->addWidget(zoeken, 1);
    onder->addSpacing(12);
    onder->addWidget(m_export, 0, Qt::AlignBottom);
    onder->addWidget(ok, 0, Qt::AlignBottom);
    auto* kolom = new QVBoxLayout(this);
    kolom->addWidget(m_tabs, 1);
    kolom->addLayout(onder);
    resize(760, 520);
    GeefAltLetters(this);
}

void Tfrm_raadplegen::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A show from the window system, such as restoring a minimised window, keeps the state; only a
    // show by the program recalculates.
    if (!e->spontaneous())
        FormActivate();
}

void Tfrm_raadplegen::FormActivate() {
    // The rules are activated before their contents are read, and m_verloop is recalculated before
    // the chart can draw it again.
    m_regels.Activeer();
    m_verloop = BerekenVerloop(m_pool);
    m_bijwerken = true;
    // Clearing the field fires textChanged; the search button is brought in line again below,
    // after the grids have been refilled.
    m_zoeken->clear();
    // Who paid (a file that cannot be read shows nobody as paid; the main window says so).
    const Betalingen betaald = LeesBetalingen(m_pool).betalingen;
    for (int t = 0; t < AantalTabs; ++t)
        if (IsLijstTab(static_cast<Tab>(t))) {
            const Rooster r = LijstVan(static_cast<Tab>(t));
            // Only the Totaal list gets the paid column; the other lists show the rules' contents
            // as they are.
            Grid(r)->Vul(r == Rooster::Totaal ? MetBetaaldKolom(m_pool, betaald, m_regels.Inhoud(r))
                                              : m_regels.Inhoud(r));
        }
    m_bijwerken = false;
    edt_zoekenChange();
    ToonStand();
}

void Tfrm_raadplegen::ToonDetails() {
    const DeelnemerDetail& d = m_regels.Deelnemer();
    m_dNaam->setText(Q(d.naam));
    m_dReserves->Vul(d.reserves);
    // The reserves grid is filled always but shown only when the system has reserves.
    m_dReserves->setVisible(m_pool.Systeem.AantalReserves > 0);
    m_dEmail->setText(Q(d.email));
    m_dAdresKop->setText(Q(d.adresKop));
    m_dAdres->setText(Q(d.adres1));
    m_dPlaatsKop->setText(Q(d.plaatsKop));
    m_dPlaats->setText(Q(d.adres2));
    // The e-mail caption and value are hidden together, so no caption is left without a value.
    m_dEmailKop->setVisible(d.toonEmail);
    m_dEmail->setVisible(d.toonEmail);

    const EtappeDetail& e = m_regels.Etappe();
    m_eAfko->setText(Q(e.afkorting));
    m_eOms->setText(Q(e.omschrijving));
    m_eDatum->setText(Q(e.datum));

    const WielrennerDetail& w = m_regels.Wielrenner();
    m_wNaam->setText(Q(w.naam));
    m_wPloeg->setText(Q(w.ploeg));
    m_wRugnr->setText(Q(w.rugnummer));
    m_wNl->setText(Q(w.nederlander));
    m_wUit->setText(Q(w.uitgevallen));
    QStringList items;
    for (const PopiItem& i : w.popiItems) // question texts: an '&' in them is shown
        items << Q(i.tekst).replace(QLatin1Char('&'), QStringLiteral("&&"));
    m_popi->ZetItems(items);
    m_popi->ZetIndex(m_regels.PopiItem());
    GeefAltLetters(this); // the rider's items are new buttons

    const PloegDetail& p = m_regels.Ploeg();
    m_pNaam->setText(Q(p.naam));
    m_pLand->setText(Q(p.land));
    m_pLeider->setText(Q(p.ploegleider));

    for (Rooster r : {Rooster::DWielrenners, Rooster::DEtappes, Rooster::DVragen, Rooster::Etappe,
                      Rooster::WEtappes, Rooster::WPopi, Rooster::Ploeg}) {
        Grid(r)->Vul(m_regels.Inhoud(r));
        // Each detail grid selects its first row, or no row (-1) when it is empty.
        Grid(r)->KiesRij(m_regels.Inhoud(r).Rijen() > 0 ? 0 : -1);
    }
}

void Tfrm_raadplegen::ToonStand() {
    // Set before setCurrentIndex, so the currentChanged it fires does not call KiesTab on the
    // rules.
    m_bijwerken = true;
    m_tabs->setCurrentIndex(static_cast<int>(m_regels.OpenTab()));
    for (int t = 0; t < AantalTabs; ++t) {
        const auto tab = static_cast<Tab>(t);
        if (IsLijstTab(tab))
            Grid(LijstVan(tab))->KiesRij(m_regels.GekozenRij(tab));
    }
    ToonDetails();
    m_bijwerken = false;
}

void Tfrm_raadplegen::pgc_kijkenChange(int index) {
    // Export is possible on the list and detail tabs, not on the chart.
    m_export->setEnabled(index < AantalTabs);
    // The index is -1 when there is no tab; that case and the chart tab are never passed to the
    // rules.
    if (!m_bijwerken && index >= 0 && index < AantalTabs)
        m_regels.KiesTab(static_cast<Tab>(index));
}

void Tfrm_raadplegen::Navigeren(NavKnop knop) {
    // On the chart tab the buttons and the keys do nothing.
    if (m_tabs->currentIndex() >= AantalTabs)
        return;
    m_regels.Navigeren(knop);
    ToonStand();
}

void Tfrm_raadplegen::edt_zoekenChange() {
    const ZoekKnopStand stand = m_regels.ZoekKnop(NaarPool(m_zoeken->text()));
    m_zoekKnop->setEnabled(stand.aan);
    ZetTekstMetLetter(m_zoekKnop, Q(stand.tekst));
}

void Tfrm_raadplegen::btn_zoekenClick() {
    const std::string melding = m_regels.Zoek(NaarPool(m_zoeken->text()));
    // The button is refreshed after the search and before the view, with any message shown last.
    edt_zoekenChange();
    ToonStand();
    if (!melding.empty())
        dialogen().Melding(this, Q(melding));
}

void Tfrm_raadplegen::Dubbelklik(Rooster r, int rij, int kolom) {
    const auto uitkomst = m_regels.DubbelKlik(r, rij, kolom);
    if (!uitkomst)
        return;
    // The double click fills the search field with the name it looked up; the button and the view
    // then follow the rules' new state.
    m_bijwerken = true;
    m_zoeken->setText(Q(uitkomst->zoektekst));
    m_bijwerken = false;
    edt_zoekenChange();
    ToonStand();
    if (!uitkomst->melding.empty())
        dialogen().Melding(this, Q(uitkomst->melding));
}

void Tfrm_raadplegen::rg_w_popiClick(int item) {
    m_regels.KiesPopiItem(item);
    // Choosing another item only refills the WPopi grid; the rest of the view stays as it is.
    Grid(Rooster::WPopi)->Vul(m_regels.Inhoud(Rooster::WPopi));
}

// Used as the page title's name; the list tabs have no single name and give an empty one.
std::string Tfrm_raadplegen::GetoondeNaam(Tab t) const {
    switch (t) {
    case Tab::Deelnemer:
        return m_regels.Deelnemer().naam;
    case Tab::Etappe:
        return m_regels.Etappe().omschrijving;
    case Tab::Wielrenner:
        return m_regels.Wielrenner().naam;
    case Tab::Ploeg:
        return m_regels.Ploeg().naam;
    default:
        return {};
    }
}

void Tfrm_raadplegen::btn_exportClick() {
    // Disabled while the save dialog and the writing run, so a second click cannot start another
    // export.
    m_export->setEnabled(false);
    // The first export proposes the pool's working folder.
    if (m_exportMap.isEmpty())
        m_exportMap = QString::fromStdString(m_pool.WerkMap.string());
    const Tab tab = m_regels.OpenTab();
    const std::vector<TabPagina> paginas = TabPaginas(tab, GetoondeNaam(tab));
    // One question for all pages of a tab: the first page's name, in the folder chosen; the
    // other pages go beside it under their own names.
    if (!paginas.empty() &&
        ExporteerPagina(this, Q(paginas.front().bestand), m_exportMap, m_pool.Systeem,
                        paginas.front().titel,
                        m_regels.Inhoud(paginas.front().rooster)) == Export::Geschreven)
        for (std::size_t i = 1; i < paginas.size(); ++i) {
            const TabPagina& p = paginas[i];
            if (!GeenFout(this,
                          SchrijfRasterPagina(NaarPad(m_exportMap) / p.bestand, m_pool.Systeem,
                                              p.titel, m_regels.Inhoud(p.rooster), Vandaag())))
                break;
        }
    // Re-enabled whatever the outcome, including a cancelled dialog.
    m_export->setEnabled(true);
}

} // namespace koersgok
