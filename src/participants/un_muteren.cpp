#include "participants/un_muteren.h"

#include <QButtonGroup>
#include <QCheckBox>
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
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "invoer/antwoordenraster.h"
#include "invoer/navigatorbalk.h"
#include "platform/dialogen.h"
#include "platform/help.h"
#include "platform/tekst_qt.h"
#include "pool/tekst.h"

namespace koersgok {

namespace {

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
    : NavigatorDialoog(
          {"Tfrm_muteren", QStringLiteral("Deelnemers"), 35,
           NavigatorInstelling{.wisVraag = std::string(DeelnemerWisVraag),
                               .ongedaanHint = std::string(DeelnemerOngedaanHint)}},
          std::make_unique<PouleGroeiTabel<TDeelnemer, BasisDeelnemers, MaxDeelnemers>>(
              pool.Deelnemers),
          parent),
      m_pool(pool) {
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
    m_betaald = new QCheckBox(QStringLiteral("Inleg &betaald"), this);
    m_betaald->setObjectName(QStringLiteral("chk_betaald"));

    // Left part: the rider picker, or for a team or text question its own chooser.
    m_kiezer = new RennerKiezer(
        pool, [this](const std::string& keuze, KeuzeWijze wijze) { Kies(keuze, wijze); },
        RennerKiezer::RennersKnop{&rennersDialoog, [this] { SlaWielrennersop(); },
                                  [this] {
                                      m_raster->VulPloegen();
                                      HaalWielrennersop();
                                  }},
        this);
    m_raster = new Antwoordenraster(pool, *m_kiezer, m_rijen, m_keuzes.antwoorden, this);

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
    m_raster->Grid()->setParent(tsExtra);
    (new QVBoxLayout(tsExtra))->addWidget(m_raster->Grid());
    // The page tabs never scroll, so the dialog opens wide enough for them.
    m_pgc->tabBar()->setUsesScrollButtons(false);

    m_controle = new QLabel(this);
    m_controle->setObjectName(QStringLiteral("lbl_controle"));
    m_controle->setWordWrap(true);
    m_controle->setTextFormat(Qt::PlainText); // names of riders and participants, never markup
    m_controle->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_controle->setStyleSheet(QStringLiteral("QLabel { color: #a03000; }"));

    // Far right: the overview of the participants, by name or as entered, with the count.
    m_sorteren = new QGroupBox(QStringLiteral("Sorteren op"), this);
    m_sorteren->setObjectName(QStringLiteral("rg_sorteren"));
    m_volgorde = new QButtonGroup(this);
    auto* sorteerRij = new QHBoxLayout(m_sorteren);
    const QString volgordes[] = {QStringLiteral("Invoer"), QStringLiteral("Naam")};
    for (int i = 0; i < 2; ++i) {
        auto* knop = new QRadioButton(volgordes[i], m_sorteren);
        knop->setObjectName(QStringLiteral("rg_sorteren_%1").arg(i));
        m_volgorde->addButton(knop, i);
        sorteerRij->addWidget(knop);
    }
    m_volgorde->button(static_cast<int>(DeelnemerVolgorde::Naam))->setChecked(true);
    m_teller = new QLabel(this);
    m_teller->setObjectName(QStringLiteral("lbl_teller"));
    m_overzicht = new QListWidget(this);
    m_overzicht->setObjectName(QStringLiteral("lb_overzicht"));
    m_overzicht->setToolTip(QStringLiteral("Klik om een deelnemer te wijzigen"));
    m_overzicht->setMinimumWidth(180);
    navigator()->KoppelOverzicht(m_overzicht, [this] {
        WerkTellerBij();
        return DeelnemersOverzicht(m_pool, Volgorde());
    });

    // Along the bottom: the navigator, the search by name and OK.
    m_zoeken = MaakZoeken(QStringLiteral("Zoek deelnemer"), "grb_zoeken", "edt_zoeken",
                          decltype(TDeelnemer::Naam)::Capaciteit);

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
    velden->addWidget(m_betaald, 4, 1, Qt::AlignLeft);
    velden->setColumnStretch(2, 1);

    auto* kiezers = new QVBoxLayout;
    kiezers->addWidget(m_raster->Kiezers(), 1);

    auto* paginas = new QVBoxLayout;
    paginas->addWidget(m_pgc, 1);
    paginas->addWidget(m_controle);

    auto* midden = new QHBoxLayout;
    midden->addLayout(kiezers, 1);
    midden->addSpacing(8);
    midden->addLayout(paginas, 1);

    auto* links = new QVBoxLayout;
    links->addLayout(velden);
    links->addLayout(midden, 1);

    auto* rechts = new QVBoxLayout;
    rechts->addWidget(m_sorteren);
    rechts->addWidget(m_teller);
    rechts->addWidget(m_overzicht, 1);

    Indeling(links, rechts, m_zoeken);

    // The tab order follows the form: the participant, the picker, the pages, the overview,
    // the search. The page control itself is no stop (its tabs are), so Tab from OK goes
    // round to the name.
    m_pgc->setFocusPolicy(Qt::NoFocus);
    m_pgc->tabBar()->setFocusPolicy(Qt::TabFocus);
    // Nor does the page control hand Tab on to its tabs out of turn (its focus proxy).
    m_pgc->setFocusProxy(nullptr);
    setTabOrder(m_naam, m_adres1);
    setTabOrder(m_adres1, m_adres2);
    setTabOrder(m_adres2, m_email);
    setTabOrder(m_email, m_betaald);
    setTabOrder(m_betaald, m_kiezer->EersteVeld());
    setTabOrder(m_kiezer->LaatsteVeld(), m_raster->Ploegen());
    setTabOrder(m_raster->Ploegen(), m_raster->Antwoord());
    setTabOrder(m_raster->Antwoord(), m_pgc->tabBar());
    setTabOrder(m_pgc->tabBar(), m_gekozen);
    setTabOrder(m_gekozen, m_reserves);
    setTabOrder(m_reserves, m_raster->Grid());
    setTabOrder(m_raster->Grid(), m_volgorde->button(0));
    setTabOrder(m_volgorde->button(0), m_volgorde->button(1));
    setTabOrder(m_volgorde->button(1), m_overzicht);
    setTabOrder(m_overzicht, ZoekVeld());
    setTabOrder(ZoekVeld(), ZoekKnop());
    setTabOrder(ZoekKnop(), OkKnop());

    // Edits go straight into the current participant; filling the controls is no edit.
    connect(m_naam, &QLineEdit::textEdited, this, [this](const QString& t) {
        Huidige().Naam = NaarPool(t);
        m_naamGewijzigd = true;
        // A tick belongs to the name it was set under: another name has not paid (yet).
        ToonBetaald();
        WerkControlesBij();
        WerkTellerBij();
    });
    // The list follows a new name once the name is left, and after the click that left it,
    // so that the click hits the entry the user aimed at.
    connect(m_naam, &QLineEdit::editingFinished, this, [this] {
        if (!m_naamGewijzigd)
            return;
        m_naamGewijzigd = false;
        QTimer::singleShot(0, this, [this] { navigator()->OnderhoudLijst(); });
    });
    connect(m_adres1, &QLineEdit::textEdited, this,
            [this](const QString& t) { Huidige().Adres1 = NaarPool(t); });
    connect(m_adres2, &QLineEdit::textEdited, this,
            [this](const QString& t) { Huidige().Adres2 = NaarPool(t); });
    connect(m_email, &QLineEdit::textEdited, this,
            [this](const QString& t) { Huidige().Email = NaarPool(t); });
    connect(m_volgorde, &QButtonGroup::idClicked, this, [this] { navigator()->OnderhoudLijst(); });
    connect(m_betaald, &QCheckBox::clicked, this, &Tfrm_muteren::chk_betaaldClick);
    connect(m_pgc, &QTabWidget::currentChanged, this, &Tfrm_muteren::PaginaGetoond);
    connect(m_gekozen, &QListWidget::itemDoubleClicked, this, [this] { Verwijder(false); });
    connect(m_reserves, &QListWidget::itemDoubleClicked, this, [this] { Verwijder(true); });
    for (QObject* o : {static_cast<QObject*>(m_gekozen->viewport()),
                       static_cast<QObject*>(m_reserves->viewport()),
                       static_cast<QObject*>(m_dreksbak), static_cast<QObject*>(m_resDreks),
                       static_cast<QObject*>(m_gekozen), static_cast<QObject*>(m_reserves)})
        o->installEventFilter(this);
}

TDeelnemer& Tfrm_muteren::Huidige() {
    return m_pool.Deelnemers[navigator()->Huidig()];
}

DeelnemerVolgorde Tfrm_muteren::Volgorde() const {
    const int id = m_volgorde->checkedId();
    return id < 0 ? DeelnemerVolgorde::Naam : static_cast<DeelnemerVolgorde>(id);
}

void Tfrm_muteren::FormActivate() {
    const TSysteem& s = m_pool.Systeem;
    // The organiser's own captions: an '&' in them is shown, the dialog gives them a letter.
    const auto opschrift = [](std::string_view t) {
        return NaarQt(t).replace(QLatin1Char('&'), QStringLiteral("&&"));
    };
    m_lblAdres1->setText(opschrift(s.Adresregel1.sv()));
    m_lblAdres2->setText(opschrift(s.Adresregel2.sv()));
    m_lblEmail->setVisible(s.EmailInvullen != 0);
    m_email->setVisible(s.EmailInvullen != 0);

    // Who paid, from the file beside the pool files.
    GelezenBetalingen betalingen = LeesBetalingen(m_pool);
    m_betalingen = std::move(betalingen.betalingen);
    if (betalingen.fout)
        ToonFout(this, *betalingen.fout);

    m_rijen = ExtraVraagRijen(s);
    m_keuzes.antwoorden.assign(m_rijen.size(), std::string());
    m_raster->Herlaad();

    m_pgc->setCurrentIndex(Wielrenners);
    PaginaGetoond(Wielrenners);
    m_raster->VulPloegen();
    m_kiezer->Activeer();
    // Resets the participant search, shows the first participant.
    NavigatorDialoog::FormActivate();
}

void Tfrm_muteren::Toon() {
    const TDeelnemer& d = Huidige();
    m_naam->setText(NaarQt(d.Naam.sv()));
    m_adres1->setText(NaarQt(d.Adres1.sv()));
    m_adres2->setText(NaarQt(d.Adres2.sv()));
    m_email->setText(NaarQt(d.Email.sv()));
    ToonBetaald();
    m_naamGewijzigd = false;
    m_keuzes = koersgok::HaalWielrennersop(m_pool, navigator()->Huidig(), m_rijen);
    // Each participant starts without a chosen question, so that the keys start at the first
    // and no chooser shows an answer of the participant before.
    m_raster->Herlaad();
    if (m_pgc->currentIndex() == Extra)
        m_raster->ToonKiezer();
    ToonLijsten();
    WerkControlesBij();
    WerkTellerBij();
    m_naam->setFocus();
}

// After the riders dialog: the same participant again, with the riders' current names.
void Tfrm_muteren::HaalWielrennersop() {
    m_keuzes = koersgok::HaalWielrennersop(m_pool, navigator()->Huidig(), m_rijen);
    m_raster->CellenGewijzigd();
    ToonLijsten();
    WerkControlesBij();
}

void Tfrm_muteren::SlaWielrennersop() {
    koersgok::SlaWielrennersop(m_pool, navigator()->Huidig(), m_keuzes, m_rijen);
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

void Tfrm_muteren::WerkControlesBij() {
    QStringList regels;
    for (const std::string& r : Invoercontroles(m_pool, navigator()->Huidig(), m_keuzes))
        regels << NaarQt(r);
    m_controle->setText(regels.join(QLatin1Char('\n')));
}

void Tfrm_muteren::WerkTellerBij() {
    m_teller->setText(NaarQt(DeelnemerTeller(m_pool, navigator()->Huidig(), Volgorde())));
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
// the chosen question when it asks for a rider (and the next question becomes chosen).
void Tfrm_muteren::Kies(const std::string& keuze, KeuzeWijze wijze) {
    switch (m_pgc->currentIndex()) {
    case Wielrenners:
        Onderhoudgekozen(keuze);
        break;
    case Reserves:
        Onderhoudreserves(keuze);
        break;
    case Extra:
        m_raster->KiesRenner(keuze);
        break;
    default:
        break;
    }
    if (wijze == KeuzeWijze::Enter)
        m_kiezer->NaarVolgendeRegel();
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
        // The chooser of the chosen question (the picker while none is chosen); the keys are
        // in the grid, ready to walk the questions.
        m_raster->ToonKiezer();
        if (isVisible())
            m_raster->Grid()->setFocus();
        return;
    }
    m_raster->Rust();
}

bool Tfrm_muteren::DropOp(QObject* doel, QEvent* event) {
    auto* drop = static_cast<QDropEvent*>(event);
    const QObject* bron = drop->source();
    const std::optional<std::string> renner = RennerKiezer::KeuzeUit(drop->mimeData());

    // What the target takes, and what a drop there does.
    std::function<void()> actie;
    if (doel == m_gekozen->viewport() && renner)
        actie = [this, k = *renner] { Onderhoudgekozen(k); };
    else if (doel == m_reserves->viewport() && renner)
        actie = [this, k = *renner] { Onderhoudreserves(k); };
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
        if (toets->key() == Qt::Key_Delete && (object == m_gekozen || object == m_reserves)) {
            Verwijder(object == m_reserves);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return NavigatorDialoog::eventFilter(object, event);
}

// Any participant may be deleted.
std::optional<std::string> Tfrm_muteren::Weigering(int) {
    return std::nullopt;
}

void Tfrm_muteren::WisRecord(int slot) {
    // A participant deleted takes his tick along, so that one entered later in the slot under
    // the same name has not paid.
    if (m_betalingen.Betaald(m_pool, slot)) {
        m_betalingen.Zet(m_pool, slot, false);
        GeenFout(this, SchrijfBetalingen(m_pool, m_betalingen));
    }
    WisDeelnemer(m_pool, slot);
}

std::optional<std::string> Tfrm_muteren::OntbrekendeSleutel(int slot) {
    const TDeelnemer& d = m_pool.Deelnemers[slot];
    if (Bezet(d))
        return std::nullopt;
    bool inhoud = !TrimRechts(d.Adres1.sv()).empty() || !TrimRechts(d.Adres2.sv()).empty() ||
                  !TrimRechts(d.Email.sv()).empty();
    for (const std::int32_t renner : d.Renners)
        inhoud = inhoud || renner != 0;
    for (int v = 1; v <= MaxVragen; ++v)
        inhoud = inhoud || !TrimRechts(d.Antwoorden[v].sv()).empty();
    if (!inhoud)
        return std::nullopt;
    return "Deze deelnemer heeft nog geen naam; zonder naam wordt hij niet bewaard.";
}

void Tfrm_muteren::ToonBetaald() {
    const QSignalBlocker stil(m_betaald);
    m_betaald->setChecked(m_betalingen.Betaald(m_pool, navigator()->Huidig()));
}

// The tick is written at once: it is kept apart from the participants file.
void Tfrm_muteren::chk_betaaldClick(bool aan) {
    m_betalingen.Zet(m_pool, navigator()->Huidig(), aan);
    GeenFout(this, SchrijfBetalingen(m_pool, m_betalingen));
    ToonBetaald(); // a slot without a name cannot pay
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
