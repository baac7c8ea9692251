/*
 * Builds and runs the parameters dialog: seven visible tabs plus a hidden LAN page, filled from
 * and written back to the pool's settings record through ParameterInvoer. On each show that the
 * program causes, FormActivate copies Systeem to m_kopie and fills the controls, the publishing
 * fields and the question texts. OK checks every text, copies the form into Systeem with NeemOver
 * and writes it; Annuleren puts m_kopie back. The extra questions differ: their texts and details
 * go into Systeem as they are typed, and m_vullen is raised while code fills controls, so that
 * those handlers do not write back. The three grids edit the texts held in m_invoer.
 */
#include "preparation/un_parameters.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableView>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>
#include <span>

#include "invoer/roostermodel.h"
#include "platform/altletters.h"
#include "platform/bediening.h"
#include "platform/datumveld.h"
#include "platform/dialogen.h"
#include "platform/help.h"
#include "platform/tekst_qt.h"
#include "pool/tekst.h"

namespace koersgok {

namespace {

// Widths in average characters of the font.
constexpr int BreedteGetal = 8;
constexpr int BreedteTekst50 = 42;
constexpr int BreedteMap = 56;

// Pixels for n average characters plus a fixed 12; for example, with a 7-pixel average, 8
// characters give 56 + 12 = 68.
int Tekens(const QWidget* w, int n) {
    return w->fontMetrics().averageCharWidth() * n + 12;
}

// A max of 0 keeps Qt's own length limit. The number fields use it and are checked on OK instead.
QLineEdit* Veld(QWidget* ouder, const char* naam, int max, int breedte) {
    auto* e = new QLineEdit(ouder);
    e->setObjectName(QString::fromLatin1(naam));
    if (max > 0)
        e->setMaxLength(max);
    e->setFixedWidth(Tekens(e, breedte));
    return e;
}

// The label gets the field's parent, so both sit on the same tab, and the field as buddy, so a
// mnemonic on the label moves focus to the field.
QLabel* Label(const QString& tekst, QWidget* buddy) {
    auto* l = new QLabel(tekst, buddy->parentWidget());
    l->setBuddy(buddy);
    return l;
}

// A grid of rows "label | field", labels aligned left, the field column as wide as it needs.
class Rijen {
public:
    // Column 2 takes all the extra width, so columns 0 and 1 stay as wide as their widgets need.
    Rijen() : m_grid(new QGridLayout) {
        m_grid->setColumnStretch(2, 1);
        m_grid->setHorizontalSpacing(12);
    }
    QGridLayout* grid() const { return m_grid; }
    int rij() const { return m_rij; }
    // Adds one row and moves on; extra goes in column 2, beside the field.
    void Veld(const QString& label, QWidget* veld, QWidget* extra = nullptr) {
        m_grid->addWidget(Label(label, veld), m_rij, 0);
        m_grid->addWidget(veld, m_rij, 1, Qt::AlignLeft);
        if (extra)
            m_grid->addWidget(extra, m_rij, 2, Qt::AlignLeft);
        ++m_rij;
    }
    // A field over columns 1 and 2, so that column 1 keeps the width of the narrow fields.
    void VeldBreed(const QString& label, QWidget* veld) {
        m_grid->addWidget(Label(label, veld), m_rij, 0);
        m_grid->addWidget(veld, m_rij, 1, 1, 2, Qt::AlignLeft);
        ++m_rij;
    }
    // A widget without a label, over columns 1 and 2, under the fields above it.
    void Los(QWidget* w) {
        m_grid->addWidget(w, m_rij, 1, 1, 2, Qt::AlignLeft);
        ++m_rij;
    }
    // Skips a row that the caller fills itself through grid() and rij().
    void Volgende() { ++m_rij; }

private:
    QGridLayout* m_grid;
    int m_rij = 0;
};

// The stretch below the grid keeps the rows at the top when the tab is taller than they are.
QVBoxLayout* Pagina(QWidget* tab, Rijen& rijen) {
    auto* v = new QVBoxLayout(tab);
    v->addLayout(rijen.grid());
    v->addStretch(1);
    return v;
}

QLabel* Notitie(QWidget* ouder, const QString& tekst) {
    auto* l = new QLabel(tekst, ouder);
    l->setWordWrap(true);
    return l;
}

// The time is shown with seconds, matching the seconds since midnight held in ParameterInvoer.
QTimeEdit* TijdKiezer(QWidget* ouder, const char* naam) {
    auto* t = new QTimeEdit(ouder);
    t->setObjectName(QString::fromLatin1(naam));
    t->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    return t;
}

// A grid "place | value" over texts of the form: column 0 the fixed place names, column 1
// editable.
QTableView* Rooster(QWidget* ouder, const char* naam, const QString& kop,
                    const QStringList& plaatsen, std::span<std::string> teksten) {
    // The model works on the strings in the span, so that storage (members of m_invoer) must live
    // as long as the grid; VulControls refreshes it through TekstenGewijzigd.
    auto* g = new QTableView(ouder);
    g->setObjectName(QString::fromLatin1(naam));
    g->setModel(new RoosterModel(QStringLiteral("Plaats"), kop, plaatsen, teksten, g));
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const QFontMetrics kopMaat(g->horizontalHeader()->font());
    // Each column is at least 11 or 10 characters wide, wider when its header text plus 24 pixels
    // needs more.
    g->setColumnWidth(
        0, std::max(Tekens(g, 11), kopMaat.horizontalAdvance(QStringLiteral("Plaats")) + 24));
    g->setColumnWidth(1, std::max(Tekens(g, 10), kopMaat.horizontalAdvance(kop) + 24));
    // Fixed width: both columns, the vertical scrollbar that always shows, and the frame on both
    // sides, so nothing needs horizontal scrolling.
    g->setFixedWidth(g->columnWidth(0) + g->columnWidth(1) +
                     g->verticalScrollBar()->sizeHint().width() + 2 * g->frameWidth());
    // At least the header and twelve rows are visible.
    g->setMinimumHeight(g->horizontalHeader()->sizeHint().height() +
                        12 * g->verticalHeader()->defaultSectionSize() + 2 * g->frameWidth());
    return g;
}

// The grid's texts were replaced; its rows stay the same.
void TekstenGewijzigd(QTableView* g) {
    // The cast holds because Rooster gives every grid a RoosterModel.
    static_cast<RoosterModel*>(g->model())->Gewijzigd();
}

// Place names 1..n, plus two last-place rows when laatsten is set; for example, n = 3 with
// laatsten gives "1", "2", "3", "voorlaatste", "laatste".
QStringList Plaatsen(int n, bool laatsten) {
    QStringList uit;
    for (int p = 1; p <= n; ++p)
        uit << QString::number(p);
    if (laatsten)
        uit << QStringLiteral("voorlaatste") << QStringLiteral("laatste");
    return uit;
}

} // namespace

// The order of the tabs array is the order of the tabs. Each Maak* call creates the member
// controls of its page before the page is added.
Tfrm_parameters::Tfrm_parameters(Poule& poule, QWidget* parent) : QDialog(parent), m_poule(poule) {
    ZetKop(this, "frm_parameters", QStringLiteral("Parameters"), 21);

    m_pgc = new QTabWidget(this);
    m_pgc->setObjectName(QStringLiteral("pgc_parameters"));
    m_pgc->setUsesScrollButtons(false); // all tabs in view
    const struct {
        QWidget* pagina;
        const char* naam;
        QString tekst;
        int help;
    } tabs[] = {
        {MaakAlgemeen(), "ts_algemeen", QStringLiteral("&Algemeen"), 22},
        {MaakWan(), "ts_wan", QStringLiteral("E&mail-instellingen"), 24},
        {MaakDeelnemers(), "ts_deelnemers", QStringLiteral("&Deelnemers"), 25},
        {MaakExtra(), "ts_extra", QStringLiteral("&Extra vragen"), 26},
        {MaakPunten(), "ts_punten", QStringLiteral("Punten&telling"), 27},
        {MaakVerdeling(), "ts_verdeling", QStringLiteral("Prijzen&geld"), 28},
        {MaakPubliceren(), "ts_publiceren", QStringLiteral("&Publiceren"), 21},
    };
    for (const auto& t : tabs) {
        t.pagina->setObjectName(QString::fromLatin1(t.naam));
        ZetHelpContext(t.pagina, t.help);
        m_pgc->addTab(t.pagina, t.tekst);
    }
    // Index 3 has to stay the extra questions page: pgc_parametersChange and focusNextPrevChild
    // compare against m_tsExtra.
    m_tsExtra = tabs[3].pagina;
    // The LAN settings have no function: their page is not shown, its fields keep carrying
    // the stored values through every OK.
    QWidget* lan = MaakLan();
    lan->setObjectName(QStringLiteral("ts_lan"));
    // Owned by the dialog and found by findChild, but never added to the tab widget; VulControls
    // and LeesControls still fill and read its fields.
    lan->setParent(this);
    lan->hide();
    connect(m_pgc, &QTabWidget::currentChanged, this, &Tfrm_parameters::pgc_parametersChange);

    m_ok = Knop(this, "btn_ok", QStringLiteral("OK"));
    m_ok->setDefault(true);
    m_annuleren = KnopZonderEnter(this, "btn_annuleren", QStringLiteral("Annuleren"));
    connect(m_ok, &QPushButton::clicked, this, &Tfrm_parameters::btn_okClick);
    connect(m_annuleren, &QPushButton::clicked, this, &Tfrm_parameters::btn_annulerenClick);

    auto* knoppen = KnoppenRij({m_ok, m_annuleren});
    auto* hoofd = new QVBoxLayout(this);
    hoofd->addWidget(m_pgc);
    hoofd->addLayout(knoppen);
    // Every field and button reachable with Alt, on every tab.
    GeefAltLetters(this);
    // One fixed size for every tab: the tabs with wrapped notes would otherwise resize the
    // dialog to their height for its width each time they are shown.
    for (QWidget* w : findChildren<QWidget*>())
        w->ensurePolished();
    // The size is fixed once every widget is polished, so the hint already counts the styled sizes
    // of all pages.
    setFixedSize(sizeHint());
}

QWidget* Tfrm_parameters::MaakAlgemeen() {
    auto* tab = new QWidget;
    Rijen r;
    // Text fields take their maximum length from the size of the matching settings member
    // (Lengte), so typed text fits what is stored; number fields get no limit.
    m_titel = Veld(tab, "edt_titel", Lengte(&TSysteem::Titel), BreedteTekst50);
    m_organisatie = Veld(tab, "edt_organisatie", Lengte(&TSysteem::Organisatie), BreedteTekst50);
    m_inleg = Veld(tab, "edt_inleg", 0, BreedteGetal);
    m_afronden = Vinkje(tab, "chk_afronden", QStringLiteral("Afronden"));
    m_valuta = Veld(tab, "edt_valuta", Lengte(&TSysteem::Valuta), 2);
    m_etappes = Veld(tab, "edt_etappes", 0, BreedteGetal);
    m_etappewinnaars = Veld(tab, "edt_etappewinnaars", 0, BreedteGetal);
    m_infomap = Veld(tab, "edt_infomap", Lengte(&TSysteem::InfoMap), BreedteMap);
    m_datamap = Veld(tab, "edt_datamap", Lengte(&TSysteem::DataMap), BreedteMap);

    r.Veld(QStringLiteral("Titel poulspel"), m_titel);
    r.Veld(QStringLiteral("Naam organisatie"), m_organisatie);
    m_inlegUitleg = new QLabel(tab);
    m_inlegUitleg->setObjectName(QStringLiteral("lbl_inleg"));
    // Both texts feed the explanation beside the fee, so a change in either one redraws it.
    connect(m_inleg, &QLineEdit::textChanged, this, [this] { ToonInleg(); });
    connect(m_valuta, &QLineEdit::textChanged, this, [this] { ToonInleg(); });
    // The explanation sits in column 2 of the fee's row.
    r.Veld(QStringLiteral("Inleg in centen"), m_inleg, m_inlegUitleg);
    r.Los(m_afronden);
    r.Veld(QStringLiteral("Valutasymbool"), m_valuta);
    r.Veld(QStringLiteral("Aantal meetellende etappes"), m_etappes);
    r.Veld(QStringLiteral("Aantal etappewinnaars"), m_etappewinnaars);
    auto* maxWinnaars = Notitie(tab, NaarQt(EtappewinnaarsNotitie));
    maxWinnaars->setObjectName(QStringLiteral("lbl_maxwinnaars"));
    maxWinnaars->setWordWrap(false); // two lines fit; a wrapped label in the grid gets clipped
    r.Los(maxWinnaars);
    r.Veld(QStringLiteral("Map infobestand"), m_infomap);
    r.Veld(QStringLiteral("Map databestanden"), m_datamap);
    Pagina(tab, r);
    return tab;
}

// Built, filled and read like the other pages, although the constructor never shows it.
QWidget* Tfrm_parameters::MaakLan() {
    auto* tab = new QWidget;
    auto* attentie =
        new QLabel(QStringLiteral("Let op:\nDeze opties hebben nog geen functie.\nInteresse? Laat "
                                  "het dan weten.\nZie menukeuze: Help, Over"),
                   tab);
    attentie->setObjectName(QStringLiteral("lbl_attentie1"));
    attentie->setStyleSheet(QStringLiteral("QLabel { background-color: #ffff80; color: black; "
                                           "border: 1px solid #c0c000; padding: 6px; }"));

    Rijen r;
    m_lanactief = Vinkje(tab, "chk_lanactief", QStringLiteral("Invullen over LAN toegestaan"));
    m_formsmap = Veld(tab, "edt_formsmap", Lengte(&TSysteem::FormsMap), BreedteMap);
    m_verwerktmap = Veld(tab, "edt_verwerktmap", Lengte(&TSysteem::VerwerktMap), BreedteMap);
    m_deelnrmap = Veld(tab, "edt_deelnrmap", Lengte(&TSysteem::DeelnemerMap), BreedteMap);
    r.Los(m_lanactief);
    r.Veld(QStringLiteral("Map formulieren"), m_formsmap);
    r.Veld(QStringLiteral("Map verwerkte formulieren"), m_verwerktmap);
    r.Veld(QStringLiteral("Map deelnemerprogramma"), m_deelnrmap);

    auto* v = Pagina(tab, r);
    // The notice goes above the grid, with 8 pixels of space under it.
    v->insertWidget(0, attentie, 0, Qt::AlignLeft);
    v->insertSpacing(1, 8);
    return tab;
}

QWidget* Tfrm_parameters::MaakWan() {
    auto* tab = new QWidget;
    Rijen r;
    m_wanactief = Vinkje(tab, "chk_wanactief", QStringLiteral("Email toegestaan?"));
    m_pophost = Veld(tab, "edt_w_pophost", Lengte(&TSysteem::PopHost), BreedteTekst50);
    m_smtphost = Veld(tab, "edt_w_smtphost", Lengte(&TSysteem::SmtpHost), BreedteTekst50);
    m_username = Veld(tab, "edt_w_username", Lengte(&TSysteem::Gebruikersnaam), BreedteTekst50);
    m_password = Veld(tab, "edt_w_password", Lengte(&TSysteem::Wachtwoord), BreedteTekst50);
    // The password shows only mask characters and cannot be copied out of the field.
    m_password->setEchoMode(QLineEdit::Password);
    m_emailadres = Veld(tab, "edt_emailadres", Lengte(&TSysteem::Emailadres), BreedteTekst50);
    m_wverwerkt = Veld(tab, "edt_w_verwerkt", Lengte(&TSysteem::EmailVerwerktMap), BreedteMap);
    r.Los(m_wanactief);
    r.Veld(QStringLiteral("POP host (inkomende post)"), m_pophost);
    r.Veld(QStringLiteral("SMTP host (uitgaande post)"), m_smtphost);
    r.Veld(QStringLiteral("Gebruikersnaam"), m_username);
    r.Veld(QStringLiteral("Wachtwoord"), m_password);
    r.Veld(QStringLiteral("Emailadres"), m_emailadres);
    r.Veld(QStringLiteral("Map verwerkte formulieren"), m_wverwerkt);
    auto* v = Pagina(tab, r);
    // How the mail servers are written: the mail clients read the host fields this way.
    auto* hosts = Notitie(
        tab,
        QStringLiteral(
            "Een host is een servernaam (mail.example.nl, eventueel met :poort) of een adres met "
            "protocol. De verbinding is altijd versleuteld (TLS) en het certificaat wordt altijd "
            "gecontroleerd: een servernaam gebruikt voor POP poort 995 en voor SMTP poort 587 "
            "met STARTTLS; pop3s:// en smtps:// zijn versleuteld vanaf het begin; pop3:// en "
            "smtp:// vragen de server om STARTTLS en verbinden niet als hij dat niet biedt. "
            "Alleen pop3+plain:// of smtp+plain:// verbindt zonder versleuteling: het wachtwoord "
            "en alle post gaan dan leesbaar over het netwerk. Gebruik dat alleen voor een server "
            "op je eigen computer of netwerk; het programma waarschuwt voordat het wachtwoord zo "
            "verstuurd wordt."));
    hosts->setObjectName(QStringLiteral("lbl_hosts"));
    // count() - 1 is the stretch that Pagina added last, so the note goes right under the fields
    // and above the stretch.
    v->insertWidget(v->count() - 1, hosts);
    return tab;
}

QWidget* Tfrm_parameters::MaakDeelnemers() {
    auto* tab = new QWidget;
    Rijen r;
    m_wielrenners = Veld(tab, "edt_wielrenners", 0, BreedteGetal);
    m_reserves = Veld(tab, "edt_reserves", 0, BreedteGetal);
    // Leaving either count field applies the limit on picks and reserves (see eventFilter).
    m_wielrenners->installEventFilter(this);
    m_reserves->installEventFilter(this);
    m_adres1 = Veld(tab, "edt_adres1", Lengte(&TSysteem::Adresregel1), 20);
    m_adres2 = Veld(tab, "edt_adres2", Lengte(&TSysteem::Adresregel2), 20);
    m_email = Vinkje(tab, "chk_email", QStringLiteral("E-mailadres invullen?"));
    m_deelvandatum =
        MaakDatumVeld(tab, "dtp_deelvandatum", QStringLiteral("Deelname mogelijk van"));
    m_deelvantijd = TijdKiezer(tab, "dtp_deelvantijd");
    m_deeltotdatum =
        MaakDatumVeld(tab, "dtp_deeltotdatum", QStringLiteral("Deelname mogelijk tot"));
    m_deeltottijd = TijdKiezer(tab, "dtp_deeltottijd");
    m_raadpvan = MaakDatumVeld(tab, "dtp_raadpvan", QStringLiteral("Raadplegen van"));
    m_raadptot = MaakDatumVeld(tab, "dtp_raadptot", QStringLiteral("Raadplegen tot"));

    auto* maximum = new QLabel(QStringLiteral("Deze mogen samen maximaal 50 zijn."), tab);
    maximum->setObjectName(QStringLiteral("lbl_maximum"));
    r.Veld(QStringLiteral("Wielrenners per deelnemer"), m_wielrenners);
    r.Veld(QStringLiteral("Aantal reserve-renners"), m_reserves);
    // The maximum note spans rows 0 and 1 of column 2, beside both count fields that the two Veld
    // calls just put in those rows.
    r.grid()->addWidget(maximum, 0, 2, 2, 1, Qt::AlignLeft | Qt::AlignVCenter);
    // What the limit on picks and reserves cut from the numbers typed.
    m_begrensd = new QLabel(tab);
    m_begrensd->setObjectName(QStringLiteral("lbl_begrensd"));
    m_begrensd->setStyleSheet(QStringLiteral("QLabel { color: #a00000; }"));
    // The red note stays empty until the limit cuts something, and FormActivate clears it on each
    // opening.
    r.Los(m_begrensd);
    r.VeldBreed(QStringLiteral("Omschrijving adresregel 1"), m_adres1);
    r.VeldBreed(QStringLiteral("Omschrijving adresregel 2"), m_adres2);
    r.Los(m_email);

    // Date and time side by side on one row.
    const auto datumTijd = [&](const QString& label, QDateEdit* d, QTimeEdit* t) {
        auto* paar = new QWidget(tab);
        auto* h = new QHBoxLayout(paar);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(d);
        h->addWidget(t);
        auto* l = new QLabel(label, tab);
        l->setBuddy(d);
        r.grid()->addWidget(l, r.rij(), 0);
        r.grid()->addWidget(paar, r.rij(), 1, 1, 2, Qt::AlignLeft);
        r.Volgende();
    };
    datumTijd(QStringLiteral("Deelname mogelijk van"), m_deelvandatum, m_deelvantijd);
    datumTijd(QStringLiteral("Deelname mogelijk tot"), m_deeltotdatum, m_deeltottijd);
    r.VeldBreed(QStringLiteral("Raadplegen van"), m_raadpvan);
    r.VeldBreed(QStringLiteral("Raadplegen tot"), m_raadptot);
    Pagina(tab, r);
    return tab;
}

QWidget* Tfrm_parameters::MaakExtra() {
    auto* tab = new QWidget;
    auto* links = new QGridLayout;
    links->setHorizontalSpacing(12);
    links->addWidget(new QLabel(QStringLiteral("Omschrijving:"), tab), 0, 1);
    // Questions 1..MaxVragen go in grid rows 1..MaxVragen, under the heading in row 0. Focus on a
    // field chooses its question (eventFilter), and each text change writes the text to Systeem
    // (VraagGewijzigd).
    for (int k = 1; k <= MaxVragen; ++k) {
        auto* e = new QLineEdit(tab);
        e->setObjectName(QStringLiteral("edt_vraag%1").arg(k));
        e->setMaxLength(Lengte(&TExtraVraag::Omschrijving));
        e->setFixedWidth(Tekens(e, 28));
        e->installEventFilter(this);
        connect(e, &QLineEdit::textChanged, this, [this, k] { VraagGewijzigd(k); });
        // The widget array starts at 0, while ExtraVragen is indexed by question number from 1.
        m_vragen[static_cast<std::size_t>(k - 1)] = e;
        links->addWidget(Label(QStringLiteral("Vraag %1").arg(k), e), k, 0);
        links->addWidget(e, k, 1);
    }

    m_details = new QGroupBox(QStringLiteral("Details van vraag 1"), tab);
    m_details->setObjectName(QStringLiteral("gb_details"));
    m_punten1 = Veld(m_details, "edt_x_punten1", 0, BreedteGetal);
    m_punten2 = Veld(m_details, "edt_x_punten2", 0, BreedteGetal);
    auto* soort = new QGroupBox(QStringLiteral("Soort invoer"), m_details);
    soort->setObjectName(QStringLiteral("rdg_x_soort"));
    m_soort = new QButtonGroup(soort);
    auto* soortLayout = new QVBoxLayout(soort);
    const QString soorten[] = {QStringLiteral("Wielrenner"), QStringLiteral("Ploeg"),
                               QStringLiteral("Tekst (antwoord max. 25 tekens)")};
    // The button ids 0..2 are the stored Soort values; KiesVraag checks the button whose id equals
    // the question's Soort.
    for (int i = 0; i < 3; ++i) {
        auto* knop = new QRadioButton(soorten[i], soort);
        knop->setObjectName(QStringLiteral("rdb_x_soort%1").arg(i));
        m_soort->addButton(knop, i);
        soortLayout->addWidget(knop);
    }
    m_reserve = Vinkje(m_details, "chk_x_reserve", QStringLiteral("Reserve-invoer toestaan"));
    m_reserve->hide(); // stored only; nothing uses it yet

    auto* d = new QGridLayout(m_details);
    d->setHorizontalSpacing(12);
    d->addWidget(Label(QStringLiteral("Aantal punten"), m_punten1), 0, 0);
    d->addWidget(m_punten1, 0, 1, Qt::AlignLeft);
    m_lblPunten2 = Label(QStringLiteral("Wel goed, op foute plaats"), m_punten2);
    m_lblPunten2->setObjectName(QStringLiteral("lbl_x_punten2"));
    d->addWidget(m_lblPunten2, 1, 0);
    d->addWidget(m_punten2, 1, 1, Qt::AlignLeft);
    d->addWidget(soort, 2, 0, 1, 2);
    d->addWidget(m_reserve, 3, 0, 1, 2);
    d->setRowStretch(4, 1);

    // The points go into the question at once, so only a whole number can be typed there:
    // a letter would otherwise be stored as 0 when another question is chosen.
    for (QLineEdit* punten : {m_punten1, m_punten2})
        punten->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral(" *-?[0-9]{0,9} *")), punten));

    // Each detail goes into the current question at once.
    connect(m_punten1, &QLineEdit::textChanged, this, [this](const QString& t) {
        // While KiesVraag shows another question, m_vullen is set, so showing its values does not
        // write them into the question that was current before.
        if (!m_vullen)
            HuidigeVraagRecord().Punten = LeesGetypteGetal(NaarPool(t), 0);
    });
    connect(m_punten2, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!m_vullen)
            HuidigeVraagRecord().PuntenFoutePlaats = LeesGetypteGetal(NaarPool(t), 0);
    });
    // idToggled also fires for the button that is turned off; only the one turned on sets the
    // kind.
    connect(m_soort, &QButtonGroup::idToggled, this, [this](int id, bool aan) {
        if (aan && !m_vullen)
            HuidigeVraagRecord().Soort = id;
    });
    connect(m_reserve, &QCheckBox::toggled, this, [this](bool aan) {
        if (!m_vullen)
            HuidigeVraagRecord().ReserveToegestaan = aan;
    });

    // The static order: the ten questions, then the details. Tab itself goes per question:
    // its text, its points, its kind, then the next question (focusNextPrevChild).
    QWidget* vorige = m_vragen[0];
    // Links each widget after the one before it, starting at question 1.
    auto volgende = [&](QWidget* w) {
        QWidget::setTabOrder(vorige, w);
        vorige = w;
    };
    for (int k = 2; k <= MaxVragen; ++k)
        volgende(m_vragen[static_cast<std::size_t>(k - 1)]);
    volgende(m_punten1);
    volgende(m_punten2);
    for (QAbstractButton* knop : m_soort->buttons())
        volgende(knop);
    volgende(m_reserve);

    auto* h = new QHBoxLayout(tab);
    h->addLayout(links);
    h->addSpacing(12);
    h->addWidget(m_details, 0, Qt::AlignTop);
    h->addStretch(1);
    // The questions start at the top like the other tabs.
    links->setRowStretch(MaxVragen + 1, 1);
    return tab;
}

QWidget* Tfrm_parameters::MaakPunten() {
    auto* tab = new QWidget;
    auto* v = new QVBoxLayout(tab);
    auto* notitie = Notitie(tab, QStringLiteral("Hoeveel punten  worden er toegekend aan "
                                                "wielrenners voor het behalen van een plaats in "
                                                "een etappe?"));
    v->addWidget(notitie);
    // The grid edits m_invoer.punten in place: UitslagPlaatsen rows, without the last-place rows.
    m_stgPunten = Rooster(tab, "stg_punten", QStringLiteral("Punten"),
                          Plaatsen(UitslagPlaatsen, false), m_invoer.punten);
    v->addWidget(m_stgPunten, 1, Qt::AlignLeft);
    return tab;
}

QWidget* Tfrm_parameters::MaakVerdeling() {
    auto* tab = new QWidget;
    auto* v = new QVBoxLayout(tab);
    v->addWidget(Notitie(tab, QStringLiteral("Hoe wordt de inleg verdeeld over de etappes en de "
                                             "eindstand? Sluit de percentages af met het "
                                             "'%'-teken.")));
    auto* h = new QHBoxLayout;
    // Builds one column: a header line with its live total, and a grid over the given texts that
    // has the two last-place rows added.
    const auto kolom = [&](const QString& kop, const char* totaalNaam, QLabel*& totaal,
                           const char* roosterNaam, std::span<std::string> teksten,
                           QTableView*& rooster) {
        auto* k = new QVBoxLayout;
        auto* regel = new QHBoxLayout;
        regel->addWidget(new QLabel(kop, tab));
        totaal = new QLabel(tab);
        totaal->setObjectName(QString::fromLatin1(totaalNaam));
        totaal->setMinimumWidth(Tekens(totaal, 7));
        totaal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        regel->addWidget(totaal);
        regel->addStretch(1);
        k->addLayout(regel);
        rooster = Rooster(tab, roosterNaam, QStringLiteral("Percentage"),
                          Plaatsen(UitslagPlaatsen, true), teksten);
        // An edit in either grid recomputes both totals. This is skipped while m_vullen is set,
        // and FormActivate computes the totals after filling.
        connect(rooster->model(), &QAbstractItemModel::dataChanged, this, [this] {
            if (!m_vullen)
                BerekenTotalen();
        });
        k->addWidget(rooster, 1);
        h->addLayout(k);
    };
    kolom(QStringLiteral("Totaal etappes"), "lbl_teletappes", m_teletappes, "stg_geldetappes",
          m_invoer.geldetappes, m_stgGeldEtappes);
    h->addSpacing(24);
    kolom(QStringLiteral("Totaal eindstand"), "lbl_teleind", m_teleind, "stg_geldeind",
          m_invoer.geldeind, m_stgGeldEind);
    h->addStretch(1);
    v->addLayout(h, 1);
    return tab;
}

QWidget* Tfrm_parameters::MaakPubliceren() {
    auto* tab = new QWidget;
    Rijen r;
    // These three fields are not part of ParameterInvoer: VulPubliceren fills them, and OK saves
    // them apart from Systeem.
    m_padres = Veld(tab, "edt_p_adres", 0, BreedteMap);
    m_pwachtwoord = Veld(tab, "edt_p_wachtwoord", 0, BreedteTekst50);
    m_pwachtwoord->setEchoMode(QLineEdit::Password);
    m_pwebadres = Veld(tab, "edt_p_webadres", 0, BreedteMap);
    r.Veld(QStringLiteral("Adres op de &webhost"), m_padres);
    r.Veld(QStringLiteral("Wachtwoord of &sleutelzin"), m_pwachtwoord);
    r.Veld(QStringLiteral("&Internetadres van de site"), m_pwebadres);
    auto* v = Pagina(tab, r);
    // Inserted at 1, after the grid and before the stretch.
    v->insertWidget(
        1,
        Notitie(tab,
                QStringLiteral(
                    "\"Publiceren\" zet de infosite op uw webhost; alleen wat veranderd is wordt "
                    "verstuurd. Het adres is sftp://[gebruiker@]host[:poort]/map/ (SFTP, met uw "
                    "eigen SSH-sleutel uit ~/.ssh of met een wachtwoord) of ftps://... (FTP met "
                    "verplichte versleuteling). Bij sftp:// is een map vanaf uw thuismap "
                    "/~/map/. Een onbekende sleutel van de host wordt pas vertrouwd als u dat "
                    "bevestigt; een veranderde sleutel wordt geweigerd. ftp:// zonder "
                    "versleuteling kan alleen na een vraag. Het wachtwoord (of de sleutelzin van "
                    "uw SSH-sleutel) wordt bewaard zoals het wachtwoord van de post.\n\nHet "
                    "internetadres (https://...) is waar deelnemers de site vinden; \"Stand "
                    "mailen\" zet het in elke mail.")));
    return tab;
}

void Tfrm_parameters::VulPubliceren() {
    // The stored values are kept so that PubliceerenGewijzigd can compare the fields with them;
    // the password is fetched apart from the other settings.
    m_publiceren = LeesPubliceerInstellingen(m_poule).instellingen;
    m_publiceerWachtwoord = PubliceerWachtwoord(m_poule, m_publiceren);
    m_padres->setText(QString::fromStdString(m_publiceren.adres));
    m_pwebadres->setText(QString::fromStdString(m_publiceren.webadres));
    m_pwachtwoord->setText(QString::fromStdString(m_publiceerWachtwoord));
}

bool Tfrm_parameters::PubliceerenGewijzigd() const {
    // Compared without trimming, while NeemPublicerenOver and OK use trimmed texts, so a blank
    // added around a value counts as a change.
    return m_padres->text().toStdString() != m_publiceren.adres ||
           m_pwebadres->text().toStdString() != m_publiceren.webadres ||
           m_pwachtwoord->text().toStdString() != m_publiceerWachtwoord;
}

bool Tfrm_parameters::NeemPublicerenOver() {
    // An empty address is accepted without parsing, while the web address always goes through
    // WebadresFout, even when empty.
    const std::string adres = m_padres->text().trimmed().toStdString();
    const std::string webadres = m_pwebadres->text().trimmed().toStdString();
    if (!adres.empty())
        if (const auto gelezen = LeesPubliceerAdres(adres);
            std::holds_alternative<std::string>(gelezen)) {
            WeigerVeld(m_padres->objectName(), 0,
                       QString::fromStdString(std::get<std::string>(gelezen)));
            return false;
        }
    if (const auto fout = WebadresFout(webadres)) {
        WeigerVeld(m_pwebadres->objectName(), 0, QString::fromStdString(*fout));
        return false;
    }
    return true;
}

// FormActivate runs before the base handler, and only for shows the program causes; a show caused
// by the window system keeps what was typed.
void Tfrm_parameters::showEvent(QShowEvent* e) {
    if (!e->spontaneous())
        FormActivate();
    QDialog::showEvent(e);
}

void Tfrm_parameters::FormActivate() {
    // m_kopie is the point that Annuleren returns to, taken before any live edit of the questions.
    m_kopie = m_poule.Systeem;
    m_begrensd->clear();
    // Every opening starts on the first tab.
    m_pgc->setCurrentIndex(0);
    VulControls(InvoerVan(m_poule.Systeem));
    VulPubliceren();
    BerekenTotalen();
    // The question texts are set with m_vullen raised, so VraagGewijzigd does not write them
    // straight back into Systeem.
    m_vullen = true;
    for (int k = 1; k <= MaxVragen; ++k)
        m_vragen[static_cast<std::size_t>(k - 1)]->setText(
            NaarQt(m_poule.Systeem.ExtraVragen[k].Omschrijving.str()));
    m_vullen = false;
    // Then the details of question 1, and focus on the title.
    KiesVraag(1);
    m_titel->setFocus();
}

void Tfrm_parameters::VulControls(const ParameterInvoer& in) {
    // Raised for the whole fill, so the grid and question-detail handlers ignore the values being
    // set.
    m_vullen = true;
    m_titel->setText(NaarQt(in.titel));
    m_organisatie->setText(NaarQt(in.organisatie));
    m_inleg->setText(NaarQt(in.inleg));
    m_afronden->setChecked(in.afronden);
    m_valuta->setText(NaarQt(in.valuta));
    m_etappes->setText(NaarQt(in.etappes));
    m_etappewinnaars->setText(NaarQt(in.etappewinnaars));
    m_infomap->setText(NaarQt(in.infomap));
    m_datamap->setText(NaarQt(in.datamap));

    m_lanactief->setChecked(in.lanactief);
    m_formsmap->setText(NaarQt(in.formsmap));
    m_verwerktmap->setText(NaarQt(in.verwerktmap));
    m_deelnrmap->setText(NaarQt(in.deelnrmap));

    m_wanactief->setChecked(in.wanactief);
    m_pophost->setText(NaarQt(in.pophost));
    m_smtphost->setText(NaarQt(in.smtphost));
    m_username->setText(NaarQt(in.username));
    m_password->setText(NaarQt(in.password));
    m_emailadres->setText(NaarQt(in.emailadres));
    m_wverwerkt->setText(NaarQt(in.wverwerkt));

    m_wielrenners->setText(NaarQt(in.wielrenners));
    m_reserves->setText(NaarQt(in.reserves));
    m_adres1->setText(NaarQt(in.adres1));
    m_adres2->setText(NaarQt(in.adres2));
    m_email->setChecked(in.email);
    m_deelvandatum->setDate(NaarQDate(in.deelvandatum));
    // Seconds become milliseconds; for example, 13:30:00 is 48600 s, which is 48600000 ms.
    m_deelvantijd->setTime(QTime::fromMSecsSinceStartOfDay(in.deelvantijd * 1000));
    m_deeltotdatum->setDate(NaarQDate(in.deeltotdatum));
    m_deeltottijd->setTime(QTime::fromMSecsSinceStartOfDay(in.deeltottijd * 1000));
    m_raadpvan->setDate(NaarQDate(in.raadpvan));
    m_raadptot->setDate(NaarQDate(in.raadptot));

    // The grids show the form's texts.
    m_invoer.punten = in.punten;
    m_invoer.geldetappes = in.geldetappes;
    m_invoer.geldeind = in.geldeind;
    for (QTableView* rooster : {m_stgPunten, m_stgGeldEtappes, m_stgGeldEind})
        TekstenGewijzigd(rooster);
    m_vullen = false;
}

// The reverse of VulControls. Used by OK, and by Annuleren to test whether anything changed.
ParameterInvoer Tfrm_parameters::LeesControls() const {
    ParameterInvoer in = m_invoer; // the grids' texts; the rest from the controls
    in.titel = NaarPool(m_titel->text());
    in.organisatie = NaarPool(m_organisatie->text());
    in.inleg = NaarPool(m_inleg->text());
    in.afronden = m_afronden->isChecked();
    in.valuta = NaarPool(m_valuta->text());
    in.etappes = NaarPool(m_etappes->text());
    in.etappewinnaars = NaarPool(m_etappewinnaars->text());
    in.infomap = NaarPool(m_infomap->text());
    in.datamap = NaarPool(m_datamap->text());

    in.lanactief = m_lanactief->isChecked();
    in.formsmap = NaarPool(m_formsmap->text());
    in.verwerktmap = NaarPool(m_verwerktmap->text());
    in.deelnrmap = NaarPool(m_deelnrmap->text());

    in.wanactief = m_wanactief->isChecked();
    in.pophost = NaarPool(m_pophost->text());
    in.smtphost = NaarPool(m_smtphost->text());
    in.username = NaarPool(m_username->text());
    in.password = NaarPool(m_password->text());
    in.emailadres = NaarPool(m_emailadres->text());
    in.wverwerkt = NaarPool(m_wverwerkt->text());

    in.wielrenners = NaarPool(m_wielrenners->text());
    in.reserves = NaarPool(m_reserves->text());
    in.adres1 = NaarPool(m_adres1->text());
    in.adres2 = NaarPool(m_adres2->text());
    in.email = m_email->isChecked();
    in.deelvandatum = VanQDate(m_deelvandatum->date());
    // Milliseconds back to whole seconds; the picker shows seconds, so nothing is lost.
    in.deelvantijd = m_deelvantijd->time().msecsSinceStartOfDay() / 1000;
    in.deeltotdatum = VanQDate(m_deeltotdatum->date());
    in.deeltottijd = m_deeltottijd->time().msecsSinceStartOfDay() / 1000;
    in.raadpvan = VanQDate(m_raadpvan->date());
    in.raadptot = VanQDate(m_raadptot->date());
    return in;
}

// The checks come before any change to the pool: first the numbers and amounts of the form, then
// the detail fields of the current question that are showing, then the publishing addresses. A
// refusal goes to the field and leaves Systeem as it was, apart from the live question edits.
void Tfrm_parameters::btn_okClick() {
    const ParameterInvoer invoer = LeesControls();
    if (const auto fout = OnleesbaarVeld(invoer)) {
        WeigerVeld(QString::fromLatin1(fout->control.c_str()), fout->rij, NaarQt(fout->melding));
        return;
    }
    // A hidden second points field is not checked; KiesVraag decides which fields show for the
    // chosen question.
    for (QLineEdit* veld : {m_punten1, m_punten2})
        if (veld->isVisibleTo(m_details))
            if (const auto fout = OnleesbaarPuntenVeld(
                    veld == m_punten1 ? "Aantal punten" : "Wel goed, op foute plaats", m_vraag,
                    NaarPool(veld->text()))) {
                WeigerVeld(veld->objectName(), 0, NaarQt(*fout));
                return;
            }
    if (!NeemPublicerenOver())
        return;
    // Decides below whether the publishing settings are written at all.
    const bool publicerenGewijzigd = PubliceerenGewijzigd();
    // NeemOver returns one note for each value a limit cut, and all notes are shown together in
    // one message.
    const std::vector<std::string> opmerkingen = NeemOver(invoer, m_poule);
    if (!opmerkingen.empty()) {
        QStringList regels;
        for (const std::string& o : opmerkingen)
            regels << NaarQt(o);
        dialogen().Melding(this, regels.join(QLatin1Char('\n')));
    }
    // Asked before SchrijfSysteem, so a key made here already exists when the settings are
    // written.
    VraagNieuweSleutel();
    // Folders typed here are set on this computer: they are used without a question.
    OnthoudMappen(m_poule);
    // On an error the values stay in Systeem; the next save writes them.
    GeenFout(this, SchrijfSysteem(m_poule));
    ToonWachtwoordMelding(this, m_poule.WachtwoordMelding);
    if (publicerenGewijzigd) {
        // Beside the pool's files, in the data folder these settings name.
        PubliceerInstellingen i = m_publiceren;
        i.adres = m_padres->text().trimmed().toStdString();
        i.webadres = m_pwebadres->text().trimmed().toStdString();
        MogelijkeFout fout;
        // The password is stored only when it differs from the one fetched, and the settings are
        // written only if that step gave no error.
        if (m_pwachtwoord->text().toStdString() != m_publiceerWachtwoord)
            fout = ZetPubliceerWachtwoord(m_poule, i, m_pwachtwoord->text().toStdString());
        if (!fout)
            fout = SchrijfPubliceerInstellingen(m_poule, i);
        // An error is shown, but the dialog still closes; Systeem has been written above.
        GeenFout(this, fout);
    }
    accept();
}

void Tfrm_parameters::VraagNieuweSleutel() {
    // Without a keyring the password is kept protected with the user's key; an unreadable
    // key would leave it out of Koersgok.Sys.
    WachtwoordKluis* kluis = Kluis();
    // No question when there is no password, when a keyring is available, or when the key file is
    // anything but unreadable.
    if (m_poule.Systeem.Wachtwoord.lengte() == 0 || (kluis && kluis->Beschikbaar()) ||
        StaatVanSleutel(m_poule.SleutelBestand) != SleutelStaat::Onleesbaar)
        return;
    const QString vraag =
        QStringLiteral("De sleutel waarmee het wachtwoord wordt beschermd (%1) is onleesbaar; "
                       "zonder sleutel wordt het wachtwoord niet bewaard.\n\nEen nieuwe sleutel "
                       "maken? Een wachtwoord dat met de oude sleutel is bewaard, ook in andere "
                       "poules, is daarna niet meer te lezen: vul het daar opnieuw in.")
            .arg(QString::fromStdString(m_poule.SleutelBestand.string()));
    if (!dialogen().Vraag(this, vraag, QStringLiteral("Sleutel van het wachtwoord")))
        return;
    // An error in making the key is shown; VreemdWachtwoord is reset in either case.
    const SleutelOfFout nieuw = VervangSleutel(m_poule.SleutelBestand);
    if (nieuw.fout)
        GeenFout(this, nieuw.fout);
    m_poule.VreemdWachtwoord.reset();
}

void Tfrm_parameters::btn_annulerenClick() {
    // Nothing changed: nothing to undo, and no question.
    const bool gewijzigd = std::memcmp(&m_poule.Systeem, &m_kopie, sizeof(TSysteem)) != 0 ||
                           !(LeesControls() == InvoerVan(m_kopie)) || PubliceerenGewijzigd();
    if (gewijzigd && !dialogen().Vraag(this, QStringLiteral("ALLE wijzigingen ongedaan maken?")))
        return;
    m_poule.Systeem = m_kopie; // undoes the live question edits too
    QDialog::reject();
}

// Escape means "Annuleren" with its question. The window's close button goes through
// reject() and keeps Systeem as it is, live question edits included.
void Tfrm_parameters::keyPressEvent(QKeyEvent* e) {
    // Only Escape without modifiers; Escape with any modifier goes to the base handler.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        btn_annulerenClick();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool Tfrm_parameters::eventFilter(QObject* o, QEvent* e) {
    // Focus entering a question field shows that question's details.
    if (e->type() == QEvent::FocusIn) {
        for (int k = 1; k <= MaxVragen; ++k)
            if (o == m_vragen[static_cast<std::size_t>(k - 1)])
                KiesVraag(k);
    } else if (e->type() == QEvent::FocusOut && (o == m_wielrenners || o == m_reserves)) {
        BegrensKeuzesBijVerlaten();
    }
    return QDialog::eventFilter(o, e);
}

void Tfrm_parameters::pgc_parametersChange(int tab) {
    // Only the extra questions tab reacts: each time it is chosen, it starts on question 1 with
    // that text focused.
    if (m_pgc->widget(tab) != m_tsExtra)
        return;
    m_vragen[0]->setFocus();
    KiesVraag(1);
}

void Tfrm_parameters::KiesVraag(int k) {
    // m_vraag picks the record that the detail handlers write to (HuidigeVraagRecord).
    m_vraag = k;
    const TExtraVraag& v = m_poule.Systeem.ExtraVragen[k];
    m_vullen = true;
    m_punten1->setText(QString::number(v.Punten));
    m_punten2->setText(QString::number(v.PuntenFoutePlaats));
    // A kind outside 0..2 checks no item.
    m_soort->setExclusive(false);
    // An exclusive group cannot have every button unchecked, so exclusivity is off while the
    // checks are set.
    for (QAbstractButton* knop : m_soort->buttons())
        knop->setChecked(m_soort->id(knop) == v.Soort);
    m_soort->setExclusive(true);
    m_reserve->setChecked(v.ReserveToegestaan != 0);
    m_vullen = false;
    // The second points field shows only when HeeftFoutePlaats is true for the question; while
    // hidden, OK does not check it.
    const bool plaats = HeeftFoutePlaats(k);
    m_punten2->setVisible(plaats);
    m_lblPunten2->setVisible(plaats);
    m_details->setTitle(QStringLiteral("Details van vraag ") + QString::number(k));
}

void Tfrm_parameters::VraagGewijzigd(int k) {
    if (m_vullen)
        return;
    // Each keystroke writes the question text into Systeem; only Annuleren undoes it.
    m_poule.Systeem.ExtraVragen[k].Omschrijving =
        NaarPool(m_vragen[static_cast<std::size_t>(k - 1)]->text());
}

TExtraVraag& Tfrm_parameters::HuidigeVraagRecord() {
    // KiesVraag sets m_vraag, and FormActivate calls it with 1 on each opening, before any detail
    // can be edited.
    return m_poule.Systeem.ExtraVragen[m_vraag];
}

void Tfrm_parameters::BerekenTotalen() {
    // Adds the percentage cells of one grid; for example, "10%", "5%" and "7" give 15, which
    // TotaalTekst shows as "15 %".
    const auto totaal = [](std::span<const std::string> teksten) {
        return NaarQt(TotaalTekst(ProcentTotaal({teksten.begin(), teksten.end()})));
    };
    m_teletappes->setText(totaal(m_invoer.geldetappes));
    m_teleind->setText(totaal(m_invoer.geldeind));
}

void Tfrm_parameters::BegrensKeuzesBijVerlaten() {
    // Nothing happens while the two numbers fit. Otherwise both fields get the cut texts, and the
    // note says what was cut.
    const auto grens = BegrensKeuzes(NaarPool(m_wielrenners->text()), NaarPool(m_reserves->text()));
    if (!grens)
        return;
    m_wielrenners->setText(NaarQt(grens->wielrenners));
    m_reserves->setText(NaarQt(grens->reserves));
    m_begrensd->setText(NaarQt(grens->opmerking));
}

void Tfrm_parameters::ToonInleg() {
    // Redrawn on every change of the fee field or the currency field.
    m_inlegUitleg->setText(
        NaarQt(InlegUitleg(NaarPool(m_inleg->text()), NaarPool(m_valuta->text()))));
}

void Tfrm_parameters::WeigerVeld(const QString& control, int rij, const QString& melding) {
    // Found by object name anywhere in the dialog, the hidden LAN page included; for that page no
    // tab matches, and only the message and the focus follow.
    auto* veld = findChild<QWidget*>(control);
    // The tab that holds the field, then the field (a grid: its cell).
    for (int i = 0; veld && i < m_pgc->count(); ++i)
        if (m_pgc->widget(i)->isAncestorOf(veld))
            m_pgc->setCurrentIndex(i);
    dialogen().Melding(this, melding);
    // Grid rows are counted from 1 in the refusal, so row 1 is model row 0, in the text column; a
    // row of 0 means an edit field.
    if (auto* rooster = qobject_cast<QTableView*>(veld); rooster && rij > 0)
        rooster->setCurrentIndex(rooster->model()->index(rij - 1, RoosterModel::KolomTekst));
    if (veld)
        veld->setFocus();
}

// Tab in the extra questions goes per question: its text, its points, its kind, then the
// text of the next question; Shift+Tab the same way back. The details belong to the
// current question, so they come after each question's text.
bool Tfrm_parameters::focusNextPrevChild(bool next) {
    // Handled here only on the extra questions tab; every other case falls through to the static
    // tab order.
    QWidget* f = focusWidget();
    const auto vraagVan = [this](QWidget* w) {
        for (int k = 1; k <= MaxVragen; ++k)
            if (w == m_vragen[static_cast<std::size_t>(k - 1)])
                return k;
        return 0;
    };
    // The kind's checked button, or the first button when no kind is checked (a Soort outside
    // 0..2).
    const auto laatsteDetail = [this]() -> QWidget* {
        if (QAbstractButton* knop = m_soort->checkedButton())
            return knop;
        return m_soort->buttons().first();
    };
    const bool inSoort = f && m_soort->buttons().contains(qobject_cast<QAbstractButton*>(f));
    if (m_pgc->currentWidget() == m_tsExtra && f) {
        // From a question text, forward goes to its points. Backward goes to the previous
        // question's last detail, after that question is shown. Backward from question 1 uses the
        // static order.
        if (const int k = vraagVan(f); k > 0) {
            if (next) {
                m_punten1->setFocus(Qt::TabFocusReason);
                return true;
            }
            if (k > 1) {
                KiesVraag(k - 1);
                laatsteDetail()->setFocus(Qt::BacktabFocusReason);
                return true;
            }
        } else if (inSoort && next && m_vraag < MaxVragen) {
            m_vragen[static_cast<std::size_t>(m_vraag)]->setFocus(Qt::TabFocusReason);
            return true;
        } else if (inSoort && !next) {
            (m_punten2->isVisibleTo(m_details) ? m_punten2 : m_punten1)
                ->setFocus(Qt::BacktabFocusReason);
            return true;
        } else if (f == m_punten1 && !next) {
            m_vragen[static_cast<std::size_t>(m_vraag - 1)]->setFocus(Qt::BacktabFocusReason);
            return true;
        } else if ((f == m_punten1 || f == m_punten2) && next) {
            // The kind's chosen item, as an exclusive group is entered.
            QWidget* naar =
                f == m_punten1 && m_punten2->isVisibleTo(m_details) ? m_punten2 : laatsteDetail();
            naar->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    // Every case not handled above, the hidden reserve box included.
    return QDialog::focusNextPrevChild(next);
}

} // namespace koersgok
