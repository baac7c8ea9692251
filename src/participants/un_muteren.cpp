#include "participants/un_muteren.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/dialogen.h"
#include "platform/help.h"
#include "platform/tekst_qt.h"
#include "preparation/navigatorbalk.h"
#include "preparation/ploegen_regels.h"

namespace koersgok {

namespace {

// The widths of the question and answer columns of stg_extra.
constexpr int VraagBreedte = 140;
constexpr int AntwoordBreedte = 150;

QLineEdit* Veld(QWidget* ouder, const char* naam, std::size_t capaciteit) {
    auto* veld = new QLineEdit(ouder);
    veld->setObjectName(QString::fromLatin1(naam));
    veld->setMaxLength(static_cast<int>(capaciteit));
    ZetBreedteInTekens(veld, static_cast<int>(std::min<std::size_t>(capaciteit, 32)));
    return veld;
}

QLabel* Label(QWidget* ouder, const char* naam, const QString& tekst, QWidget* buddy = nullptr) {
    auto* l = new QLabel(tekst, ouder);
    l->setObjectName(QString::fromLatin1(naam));
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

// The bin a chosen rider is dragged onto to remove him.
QLabel* Prullenbak(QWidget* ouder, const char* naam) {
    constexpr int z = 32;
    QPixmap beeld(z * 2, z * 2);
    beeld.setDevicePixelRatio(2.0);
    beeld.fill(Qt::transparent);
    QPainter p(&beeld);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor kleur = ouder->palette().color(QPalette::WindowText);
    p.setPen(QPen(kleur, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(6, 8), QPointF(26, 8)); // lid
    p.drawRect(QRectF(13, 5, 6, 3));           // handle
    QPainterPath bak;
    bak.moveTo(8, 10);
    bak.lineTo(10, 28);
    bak.lineTo(22, 28);
    bak.lineTo(24, 10);
    p.drawPath(bak);
    for (double x : {13.0, 16.0, 19.0})
        p.drawLine(QPointF(x, 13), QPointF(x, 25));
    p.end();
    auto* l = new QLabel(ouder);
    l->setObjectName(QString::fromLatin1(naam));
    l->setPixmap(beeld);
    l->setToolTip(QStringLiteral("Gekozen renners hierrr"));
    l->setAcceptDrops(true);
    l->setFixedSize(z + 8, z + 8);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// A list of chosen riders: a drag source (onto its bin) and a drop target (from the picker).
QListWidget* KeuzeLijst(QWidget* ouder, const char* naam) {
    auto* l = new QListWidget(ouder);
    l->setObjectName(QString::fromLatin1(naam));
    l->setToolTip(
        QStringLiteral("Verwijder een renner d.m.v.  <Delete>, \ndubbelklik of drag and drop."));
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setDragEnabled(true);
    l->setAcceptDrops(true);
    l->viewport()->setAcceptDrops(true);
    l->setDragDropMode(QAbstractItemView::DragDrop);
    l->setDefaultDropAction(Qt::MoveAction);
    return l;
}

QStringList NaarQtLijst(const std::vector<std::string>& teksten) {
    QStringList uit;
    uit.reserve(static_cast<qsizetype>(teksten.size()));
    for (const std::string& t : teksten)
        uit << NaarQt(t);
    return uit;
}

} // namespace

Tfrm_muteren::Tfrm_muteren(Poule& pool, QDialog& rennersDialoog, QWidget* parent)
    : QDialog(parent), m_pool(pool) {
    setObjectName(QStringLiteral("Tfrm_muteren"));
    setWindowTitle(QStringLiteral("Deelnemers"));
    ZetHelpContext(this, 35);

    // Upper part: the participant's own fields.
    m_naam = Veld(this, "edt_naam", decltype(TDeelnemer::Naam)::Capaciteit);
    m_adres1 = Veld(this, "edt_adres1", decltype(TDeelnemer::Adres1)::Capaciteit);
    m_adres2 = Veld(this, "edt_adres2", decltype(TDeelnemer::Adres2)::Capaciteit);
    m_email = Veld(this, "edt_email", decltype(TDeelnemer::Email)::Capaciteit);
    m_lblAdres1 = Label(this, "lbl_adres1", QString(), m_adres1);
    m_lblAdres2 = Label(this, "lbl_adres2", QString(), m_adres2);
    // The captions of the address lines are the pool's own texts: never markup.
    m_lblAdres1->setTextFormat(Qt::PlainText);
    m_lblAdres2->setTextFormat(Qt::PlainText);
    m_lblEmail = Label(this, "lbl_email", QStringLiteral("E-mail"), m_email);

    // Left part: the rider picker, or for a team or text question its own chooser.
    m_kiezer = new RennerKiezer(
        pool, [this](const std::string& keuze, KeuzeWijze wijze) { Kies(keuze, wijze); },
        RennerKiezer::RennersKnop{&rennersDialoog, [this] { SlaWielrennersop(); },
                                  [this] {
                                      VulPloegen();
                                      HaalWielrennersop();
                                  }},
        this);
    m_ploegen = new QListWidget(this);
    m_ploegen->setObjectName(QStringLiteral("lib_ploegen"));
    m_ploegen->setToolTip(
        QStringLiteral("Kies een ploeg d.m.v. <Enter>, \ndubbelklik of drag and drop."));
    m_ploegen->setSelectionMode(QAbstractItemView::SingleSelection);
    m_ploegen->setDragEnabled(true);
    m_ploegen->setDragDropMode(QAbstractItemView::DragOnly);
    m_ploegen->hide();
    m_antwoord = Veld(this, "edt_antwoord", decltype(TExtraVraag::Antwoord)::Capaciteit);
    m_lblAntwoord =
        Label(this, "lbl_antwoord", QStringLiteral("Geef hier het antwoord  in:"), m_antwoord);
    m_antwoord->hide();
    m_lblAntwoord->hide();

    // Right part: the three pages.
    m_pgc = new QTabWidget(this);
    m_pgc->setObjectName(QStringLiteral("pgc_invoer"));
    auto pagina = [&](const char* naam, const QString& titel, int help) {
        auto* w = new QWidget;
        w->setObjectName(QString::fromLatin1(naam));
        if (help > 0)
            ZetHelpContext(w, help);
        m_pgc->addTab(w, titel);
        return w;
    };
    // The pages carry a mnemonic, so Alt+W, Alt+R and Alt+E switch them from the keyboard.
    QWidget* tsRenners = pagina("ts_wielrenners", QStringLiteral("&Wielrenners"), 36);
    QWidget* tsReserves = pagina("ts_reserves", QStringLiteral("&Reserves"), 0);
    QWidget* tsExtra = pagina("ts_extra", QStringLiteral("&Extra vragen"), 37);
    auto keuzePagina = [&](QWidget* blad, const char* teller, QLabel*& tel, const char* lijst,
                           QListWidget*& l, const char* bak, QLabel*& b) {
        tel = Label(blad, teller, QStringLiteral("0"));
        QFont vet = tel->font();
        vet.setBold(true);
        tel->setFont(vet);
        l = KeuzeLijst(blad, lijst);
        b = Prullenbak(blad, bak);
        auto* kop = new QHBoxLayout;
        kop->addWidget(new QLabel(QStringLiteral("Gekozen wielrenners"), blad));
        kop->addWidget(tel);
        kop->addStretch(1);
        auto* rij = new QHBoxLayout;
        rij->addWidget(l, 1);
        rij->addWidget(b, 0, Qt::AlignBottom);
        auto* v = new QVBoxLayout(blad);
        v->addLayout(kop);
        v->addLayout(rij, 1);
    };
    keuzePagina(tsRenners, "lbl_telgekozen", m_telGekozen, "lib_gekozen", m_gekozen, "img_dreksbak",
                m_dreksbak);
    keuzePagina(tsReserves, "lbl_reservetel", m_reserveTel, "lib_reserves", m_reserves,
                "img_resdreks", m_resDreks);
    m_extra = new QTableWidget(0, 2, tsExtra);
    m_extra->setObjectName(QStringLiteral("stg_extra"));
    m_extra->setToolTip(
        QStringLiteral("Selecteer eerst een vraag en dan\nde renner, ploeg of vrije "
                       "tekst."));
    m_extra->setHorizontalHeaderLabels({QStringLiteral("Vraag"), QStringLiteral("Antwoord")});
    m_extra->verticalHeader()->hide();
    m_extra->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_extra->horizontalHeader()->setStretchLastSection(true);
    m_extra->setColumnWidth(0, VraagBreedte);
    m_extra->setColumnWidth(1, AntwoordBreedte);
    m_extra->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_extra->setSelectionMode(QAbstractItemView::SingleSelection);
    m_extra->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_extra->setAcceptDrops(true);
    m_extra->viewport()->setAcceptDrops(true);
    (new QVBoxLayout(tsExtra))->addWidget(m_extra);
    // The page tabs never scroll and both answer columns fit, so the dialog opens wide enough.
    m_pgc->tabBar()->setUsesScrollButtons(false);
    m_extra->setMinimumWidth(VraagBreedte + AntwoordBreedte + 2 * m_extra->frameWidth() +
                             style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4);

    m_controle = new QLabel(this);
    m_controle->setObjectName(QStringLiteral("lbl_controle"));
    m_controle->setWordWrap(true);
    m_controle->setTextFormat(Qt::PlainText); // names of riders and participants, never markup
    m_controle->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_controle->setStyleSheet(QStringLiteral("QLabel { color: #a03000; }"));

    // Along the bottom: the navigator, the search by name and OK.
    m_zoeken = new QGroupBox(QStringLiteral("Zoek deelnemer"), this);
    m_zoeken->setObjectName(QStringLiteral("grb_zoeken"));
    m_zoekVeld = Veld(m_zoeken, "edt_zoeken", decltype(TDeelnemer::Naam)::Capaciteit);
    m_zoekVeld->setMinimumWidth(0);
    m_zoekVeld->setMaximumWidth(QWIDGETSIZE_MAX);
    m_zoekKnop = new QPushButton(QStringLiteral("Zoeken"), m_zoeken);
    m_zoekKnop->setObjectName(QStringLiteral("btn_zoeken"));
    m_zoekKnop->setAutoDefault(false);
    auto* zoekRij = new QHBoxLayout(m_zoeken);
    zoekRij->addWidget(m_zoekVeld, 1);
    zoekRij->addWidget(m_zoekKnop);

    NavigatorInstelling instelling;
    instelling.wisVraag = DeelnemerWisVraag;
    instelling.ongedaanHint = DeelnemerOngedaanHint;
    m_navigator =
        new NavigatorBalk(std::make_unique<PouleTabel<TDeelnemer, MaxDeelnemers>>(pool.Deelnemers),
                          instelling, *this, this);
    m_navigator->setObjectName(QStringLiteral("pan_navigator"));
    m_navigator->KoppelZoeken(m_zoekVeld, m_zoekKnop);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("btn_ok"));
    m_ok->setAutoDefault(false);

    // Layout.
    auto* velden = new QGridLayout;
    velden->addWidget(Label(this, "lbl_naam", QStringLiteral("Naam"), m_naam), 0, 0);
    velden->addWidget(m_naam, 0, 1, Qt::AlignLeft);
    velden->addWidget(m_lblAdres1, 1, 0);
    velden->addWidget(m_adres1, 1, 1, Qt::AlignLeft);
    velden->addWidget(m_lblAdres2, 2, 0);
    velden->addWidget(m_adres2, 2, 1, Qt::AlignLeft);
    velden->addWidget(m_lblEmail, 3, 0);
    velden->addWidget(m_email, 3, 1, Qt::AlignLeft);
    velden->setColumnStretch(2, 1);

    auto* links = new QVBoxLayout;
    links->addWidget(m_kiezer, 1);
    links->addWidget(m_ploegen, 1);
    links->addWidget(m_lblAntwoord);
    links->addWidget(m_antwoord);
    links->addStretch(0);

    auto* rechts = new QVBoxLayout;
    rechts->addWidget(m_pgc, 1);
    rechts->addWidget(m_controle);

    auto* midden = new QHBoxLayout;
    midden->addLayout(links, 1);
    midden->addSpacing(8);
    midden->addLayout(rechts, 1);

    auto* onder = new QHBoxLayout;
    onder->addWidget(m_navigator);
    onder->addSpacing(12);
    onder->addWidget(m_zoeken, 1);
    onder->addSpacing(12);
    onder->addWidget(m_ok, 0, Qt::AlignBottom);

    auto* geheel = new QVBoxLayout(this);
    geheel->addLayout(velden);
    geheel->addLayout(midden, 1);
    geheel->addLayout(onder);

    // The tab order follows the form: the participant, the picker, the pages, the search.
    // The page control itself is no stop (its tabs are), so Tab from OK goes round to the
    // name; Tab leaves the questions grid instead of walking its cells.
    m_pgc->setFocusPolicy(Qt::NoFocus);
    m_pgc->tabBar()->setFocusPolicy(Qt::TabFocus);
    m_extra->setTabKeyNavigation(false);
    setTabOrder(m_naam, m_adres1);
    setTabOrder(m_adres1, m_adres2);
    setTabOrder(m_adres2, m_email);
    setTabOrder(m_email, m_kiezer->EersteVeld());
    setTabOrder(m_kiezer->LaatsteVeld(), m_ploegen);
    setTabOrder(m_ploegen, m_antwoord);
    setTabOrder(m_antwoord, m_pgc->tabBar());
    setTabOrder(m_pgc->tabBar(), m_gekozen);
    setTabOrder(m_gekozen, m_reserves);
    setTabOrder(m_reserves, m_extra);
    setTabOrder(m_extra, m_zoekVeld);
    setTabOrder(m_zoekVeld, m_zoekKnop);
    setTabOrder(m_zoekKnop, m_ok);

    // Edits go straight into the current participant; filling the controls is no edit.
    connect(m_naam, &QLineEdit::textEdited, this, [this](const QString& t) {
        Huidige().Naam = NaarPool(t);
        WerkControlesBij();
    });
    connect(m_adres1, &QLineEdit::textEdited, this,
            [this](const QString& t) { Huidige().Adres1 = NaarPool(t); });
    connect(m_adres2, &QLineEdit::textEdited, this,
            [this](const QString& t) { Huidige().Adres2 = NaarPool(t); });
    connect(m_email, &QLineEdit::textEdited, this,
            [this](const QString& t) { Huidige().Email = NaarPool(t); });
    connect(m_pgc, &QTabWidget::currentChanged, this, &Tfrm_muteren::PaginaGetoond);
    connect(m_gekozen, &QListWidget::itemDoubleClicked, this, [this] { Verwijder(false); });
    connect(m_reserves, &QListWidget::itemDoubleClicked, this, [this] { Verwijder(true); });
    connect(m_extra, &QTableWidget::cellClicked, this, [this](int rij) { KiesRij(rij); });
    connect(m_extra, &QTableWidget::currentCellChanged, this, [this](int rij, int, int vorige) {
        if (!m_tonen && rij != vorige)
            KiesRij(rij);
    });
    connect(m_ploegen, &QListWidget::itemDoubleClicked, this, [this] { KiesPloeg(true); });
    connect(m_antwoord, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (const int rij = HuidigeRij(); rij >= 0 && SoortVanRij(rij) == soort::Tekst)
            ZetCel(rij, NaarPool(t));
    });
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    for (QObject* o :
         {static_cast<QObject*>(m_gekozen->viewport()),
          static_cast<QObject*>(m_reserves->viewport()), static_cast<QObject*>(m_extra->viewport()),
          static_cast<QObject*>(m_dreksbak), static_cast<QObject*>(m_resDreks),
          static_cast<QObject*>(m_gekozen), static_cast<QObject*>(m_reserves),
          static_cast<QObject*>(m_extra), static_cast<QObject*>(m_ploegen)})
        o->installEventFilter(this);
}

TDeelnemer& Tfrm_muteren::Huidige() {
    return m_pool.Deelnemers[m_navigator->Huidig()];
}

void Tfrm_muteren::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!e->spontaneous())
        FormActivate();
}

void Tfrm_muteren::FormActivate() {
    const TSysteem& s = m_pool.Systeem;
    m_lblAdres1->setText(NaarQt(s.Adresregel1.sv()));
    m_lblAdres2->setText(NaarQt(s.Adresregel2.sv()));
    m_lblEmail->setVisible(s.EmailInvullen != 0);
    m_email->setVisible(s.EmailInvullen != 0);

    m_tonen = true;
    m_rijen = ExtraVraagRijen(s);
    m_extra->clearContents();
    m_extra->setRowCount(static_cast<int>(m_rijen.size()));
    for (int r = 0; r < static_cast<int>(m_rijen.size()); ++r) {
        auto* vraag = new QTableWidgetItem(NaarQt(m_rijen[static_cast<std::size_t>(r)].tekst));
        vraag->setBackground(palette().brush(QPalette::Button));
        m_extra->setItem(r, 0, vraag);
        m_extra->setItem(r, 1, new QTableWidgetItem);
    }
    m_extra->setColumnWidth(0, VraagBreedte);
    m_extra->setColumnWidth(1, AntwoordBreedte);
    m_extra->setCurrentCell(-1, -1);
    m_tonen = false;

    m_pgc->setCurrentIndex(Wielrenners);
    PaginaGetoond(Wielrenners);
    VulPloegen();
    m_kiezer->Activeer();
    m_navigator->Activeer(); // resets the participant search, shows the first participant
}

void Tfrm_muteren::VulPloegen() {
    m_ploegen->clear();
    for (const LijstRegel& r : PloegenOverzicht(m_pool))
        m_ploegen->addItem(NaarQt(r.tekst));
}

void Tfrm_muteren::Toon() {
    const TDeelnemer& d = Huidige();
    m_tonen = true;
    m_naam->setText(NaarQt(d.Naam.sv()));
    m_adres1->setText(NaarQt(d.Adres1.sv()));
    m_adres2->setText(NaarQt(d.Adres2.sv()));
    m_email->setText(NaarQt(d.Email.sv()));
    // Each participant starts without a chosen question, so that the keys start at the first.
    m_extra->setCurrentCell(-1, -1);
    m_tonen = false;
    HaalWielrennersop();
    m_naam->setFocus();
}

void Tfrm_muteren::HaalWielrennersop() {
    m_keuzes = koersgok::HaalWielrennersop(m_pool, m_navigator->Huidig(), m_rijen);
    ToonLijsten();
    ToonAntwoorden();
    if (const int rij = HuidigeRij(); rij >= 0 && SoortVanRij(rij) == soort::Tekst)
        m_antwoord->setText(NaarQt(m_keuzes.antwoorden[static_cast<std::size_t>(rij)]));
    WerkControlesBij();
}

void Tfrm_muteren::SlaWielrennersop() {
    koersgok::SlaWielrennersop(m_pool, m_navigator->Huidig(), m_keuzes, m_rijen);
}

void Tfrm_muteren::ToonLijsten() {
    auto vul = [](QListWidget* lijst, QLabel* teller, const std::vector<std::string>& teksten) {
        const int rij = lijst->currentRow();
        lijst->clear();
        lijst->addItems(NaarQtLijst(teksten));
        if (lijst->count() > 0 && rij >= 0)
            lijst->setCurrentRow(std::min(rij, lijst->count() - 1));
        teller->setText(QString::number(lijst->count()));
    };
    vul(m_gekozen, m_telGekozen, m_keuzes.gekozen);
    vul(m_reserves, m_reserveTel, m_keuzes.reserves);
}

void Tfrm_muteren::ToonAntwoorden() {
    for (int r = 0; r < m_extra->rowCount(); ++r)
        m_extra->item(r, 1)->setText(NaarQt(m_keuzes.antwoorden[static_cast<std::size_t>(r)]));
}

void Tfrm_muteren::WerkControlesBij() {
    QStringList regels;
    for (const std::string& r : Invoercontroles(m_pool, m_navigator->Huidig(), m_keuzes))
        regels << NaarQt(r);
    m_controle->setText(regels.join(QLatin1Char('\n')));
}

void Tfrm_muteren::Onderhoudgekozen(const std::string& keuze) {
    for (std::string_view melding :
         koersgok::Onderhoudgekozen(m_keuzes, keuze, Grenzen(m_pool.Systeem)))
        dialogen().Melding(this, NaarQt(melding), MeldingSoort::Informatie);
    ToonLijsten();
    const auto pos = std::find(m_keuzes.gekozen.begin(), m_keuzes.gekozen.end(), keuze);
    if (pos != m_keuzes.gekozen.end())
        m_gekozen->setCurrentRow(static_cast<int>(pos - m_keuzes.gekozen.begin()));
    WerkControlesBij();
}

void Tfrm_muteren::Onderhoudreserves(const std::string& keuze) {
    for (std::string_view melding :
         koersgok::Onderhoudreserves(m_keuzes, keuze, Grenzen(m_pool.Systeem)))
        dialogen().Melding(this, NaarQt(melding), MeldingSoort::Informatie);
    ToonLijsten();
    WerkControlesBij();
}

// A choice of the picker goes to the page shown: the picks, the reserves, or the answer of
// the current question when it asks for a rider (and the next question becomes current).
void Tfrm_muteren::Kies(const std::string& keuze, KeuzeWijze wijze) {
    switch (m_pgc->currentIndex()) {
    case Wielrenners:
        Onderhoudgekozen(keuze);
        break;
    case Reserves:
        Onderhoudreserves(keuze);
        break;
    case Extra:
        if (const int rij = HuidigeRij(); rij >= 0 && SoortVanRij(rij) == soort::Renner) {
            ZetCel(rij, keuze);
            NaarVolgendeRij();
        }
        break;
    default:
        break;
    }
    if (wijze == KeuzeWijze::Enter)
        m_kiezer->NaarVolgendeRegel();
}

void Tfrm_muteren::KiesPloeg(bool volgendeRij) {
    const int rij = HuidigeRij();
    QListWidgetItem* item = m_ploegen->currentItem();
    if (rij < 0 || !item || !item->isSelected() || SoortVanRij(rij) != soort::Ploeg)
        return;
    ZetCel(rij, NaarPool(item->text()));
    if (volgendeRij)
        NaarVolgendeRij();
}

void Tfrm_muteren::Verwijder(bool reserves) {
    QListWidget* lijst = reserves ? m_reserves : m_gekozen;
    std::vector<std::string>& teksten = reserves ? m_keuzes.reserves : m_keuzes.gekozen;
    const int rij = lijst->currentRow();
    QListWidgetItem* item = lijst->currentItem();
    if (rij < 0 || !item || !item->isSelected() || rij >= static_cast<int>(teksten.size()))
        return;
    teksten.erase(teksten.begin() + rij);
    ToonLijsten();
    WerkControlesBij();
}

void Tfrm_muteren::PaginaGetoond(int pagina) {
    if (pagina == Extra) {
        // The choosers change only when a question is chosen; the keys are ready for that.
        if (isVisible() && !m_tonen)
            m_extra->setFocus();
        return;
    }
    m_kiezer->show();
    m_ploegen->hide();
    m_lblAntwoord->hide();
    m_antwoord->hide();
}

int Tfrm_muteren::HuidigeRij() const {
    const int rij = m_extra->currentRow();
    return rij >= 0 && rij < static_cast<int>(m_rijen.size()) ? rij : -1;
}

int Tfrm_muteren::SoortVanRij(int rij) const {
    return m_rijen[static_cast<std::size_t>(rij)].soort;
}

// A question chosen in the grid shows the chooser of its kind, with the focus in it.
void Tfrm_muteren::KiesRij(int rij) {
    if (rij < 0 || rij >= static_cast<int>(m_rijen.size()))
        return;
    m_kiezer->hide();
    m_ploegen->hide();
    m_lblAntwoord->hide();
    m_antwoord->hide();
    switch (SoortVanRij(rij)) {
    // Typing in a list searches its entries: a new question starts a new search.
    case soort::Renner:
        m_kiezer->show();
        m_kiezer->Lijst()->keyboardSearch(QString());
        m_kiezer->Lijst()->setFocus();
        break;
    case soort::Ploeg:
        m_ploegen->show();
        m_ploegen->keyboardSearch(QString());
        m_ploegen->setFocus();
        break;
    case soort::Tekst:
        m_lblAntwoord->show();
        m_antwoord->show();
        m_antwoord->setText(NaarQt(m_keuzes.antwoorden[static_cast<std::size_t>(rij)]));
        m_antwoord->setFocus();
        break;
    default:
        break;
    }
}

void Tfrm_muteren::ZetCel(int rij, const std::string& tekst) {
    m_keuzes.antwoorden[static_cast<std::size_t>(rij)] = tekst;
    m_extra->item(rij, 1)->setText(NaarQt(tekst));
}

void Tfrm_muteren::NaarVolgendeRij() {
    if (const int rij = HuidigeRij(); rij >= 0 && rij + 1 < m_extra->rowCount())
        m_extra->setCurrentCell(rij + 1, 1); // counts as choosing that question
}

bool Tfrm_muteren::DropOp(QObject* doel, QEvent* event) {
    auto* drop = static_cast<QDropEvent*>(event);
    const QObject* bron = drop->source();
    const std::optional<std::string> renner = RennerKiezer::KeuzeUit(drop->mimeData());
    const int rij = HuidigeRij();
    const int soortRij = rij >= 0 ? SoortVanRij(rij) : -1;

    // What the target takes, and what a drop there does.
    std::function<void()> actie;
    if (doel == m_gekozen->viewport() && renner)
        actie = [this, k = *renner] { Onderhoudgekozen(k); };
    else if (doel == m_reserves->viewport() && renner)
        actie = [this, k = *renner] { Onderhoudreserves(k); };
    else if (doel == m_extra->viewport() && renner && soortRij == soort::Renner)
        actie = [this, rij, k = *renner] {
            ZetCel(rij, k);
        }; // the current row, not the one below the mouse
    else if (doel == m_extra->viewport() && bron == m_ploegen && soortRij == soort::Ploeg)
        actie = [this] { KiesPloeg(false); };
    else if (doel == m_dreksbak && bron == m_gekozen)
        actie = [this] { Verwijder(false); };
    else if (doel == m_resDreks && bron == m_reserves)
        actie = [this] { Verwijder(true); };

    if (!actie) {
        drop->ignore();
        return true;
    }
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (event->type() == QEvent::Drop)
        actie();
    return true;
}

bool Tfrm_muteren::eventFilter(QObject* object, QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return DropOp(object, event);
    case QEvent::KeyPress: {
        const auto* toets = static_cast<QKeyEvent*>(event);
        if (toets->modifiers() != Qt::NoModifier && toets->modifiers() != Qt::KeypadModifier)
            break;
        const bool enter = toets->key() == Qt::Key_Return || toets->key() == Qt::Key_Enter;
        if (toets->key() == Qt::Key_Delete && (object == m_gekozen || object == m_reserves)) {
            Verwijder(object == m_reserves);
            return true;
        }
        if (toets->key() == Qt::Key_Delete && object == m_extra) {
            if (const int rij = HuidigeRij(); rij >= 0) {
                ZetCel(rij, std::string());
                if (SoortVanRij(rij) == soort::Tekst)
                    m_antwoord->clear();
            }
            return true;
        }
        // Enter chooses the team and stays on the question (a double-click goes on to the
        // next one); Tab, Tab, Down reach the next question from the keyboard.
        if (enter && object == m_ploegen) {
            KiesPloeg(false);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(object, event);
}

void Tfrm_muteren::done(int r) {
    // OK, Escape and the window's close button all end here: the picks, reserves and answers
    // shown go into the record, then the participants file is written.
    GeenFout(this, m_navigator->regels().Sluit());
    QDialog::done(r);
}

// Any participant may be deleted.
std::optional<std::string> Tfrm_muteren::Weigering(int) {
    return std::nullopt;
}

void Tfrm_muteren::WisRecord(int slot) {
    WisDeelnemer(m_pool, slot);
}

void Tfrm_muteren::BewaarWachtend() {
    SlaWielrennersop();
}

void Tfrm_muteren::ToonRecord() {
    Toon();
}

MogelijkeFout Tfrm_muteren::SchrijfTabel() {
    return SchrijfDeelnemers(m_pool);
}

} // namespace koersgok
