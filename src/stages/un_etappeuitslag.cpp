#include "stages/un_etappeuitslag.h"

#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

#include "invoer/navigatorbalk.h"
#include "platform/datumveld.h"
#include "platform/dialogen.h"
#include "platform/keuzegroep.h"
#include "platform/reservekopie_vraag.h"
#include "platform/tekst_qt.h"
#include "pool/rennernaam.h"
#include "pool/tekst.h"
#include "stages/uitslagmodel.h"
#include "stages/un_plakken.h"

namespace koersgok {

namespace {

constexpr int KolomPlaats = UitslagModel::KolomPlaats;
constexpr int KolomRenner = UitslagModel::KolomRenner;

// Leaving a field counts when the focus goes to another control of the dialog, not when
// the window loses the focus to a message box or a popup.
bool VeldVerlaten(QEvent* event) {
    if (event->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason reden = static_cast<QFocusEvent*>(event)->reason();
    return reden != Qt::ActiveWindowFocusReason && reden != Qt::PopupFocusReason;
}

} // namespace

Tfrm_etappeuitslag::Tfrm_etappeuitslag(Poule& pool, QDialog& rennersDialoog, QWidget* parent)
    : NavigatorDialoog({"Tfrm_etappeuitslag", QStringLiteral("Etappe-uitslag"), 51,
                        NavigatorInstelling{.startRichting = richting::Eerste,
                                            .terugNaWissen = false,
                                            .wisVraag = std::string(EtappeWisVraag),
                                            .ongedaanHint = std::string(EtappeOngedaanHint)}},
                       std::make_unique<PouleTabel<TEtappe, MaxEtappes>>(pool.Etappes), parent),
      m_pool(pool) {
    m_afko = new QLineEdit(this);
    m_afko->setObjectName(QStringLiteral("edt_afko"));
    m_afko->setMaxLength(decltype(TEtappe::Afkorting)::Capaciteit);
    ZetBreedteInTekens(m_afko, 7);

    m_datum = MaakDatumVeld(this, "dtp_datum", QStringLiteral("Datum"));
    m_datum->setMinimumWidth(
        m_datum->fontMetrics().horizontalAdvance(QStringLiteral("00-00-0000")) + 48);

    m_naam = new QLineEdit(this);
    m_naam->setObjectName(QStringLiteral("edt_naam"));
    m_naam->setMaxLength(decltype(TEtappe::Omschrijving)::Capaciteit);
    ZetBreedteInTekens(m_naam, 36);

    QStringList zwaartes;
    for (std::string_view z : Zwaartes)
        zwaartes << NaarQt(z);
    // Alt+T reaches the weighting; Tab passes it by (see focusNextPrevChild), so that a
    // stray Space cannot make a stage count for nothing.
    m_zwaarte = new KeuzeGroep(QStringLiteral("rg_zwaarte"), QStringLiteral("Punten&telling"),
                               zwaartes, this);

    m_uitslagModel = new UitslagModel(pool, this);
    m_uitslag = new QTableView(this);
    m_uitslag->setObjectName(QStringLiteral("stg_uitslag"));
    m_uitslag->setModel(m_uitslagModel);
    m_uitslag->verticalHeader()->hide();
    m_uitslag->setColumnWidth(KolomPlaats, 50);
    m_uitslag->setColumnWidth(KolomRenner, 150);
    m_uitslag->horizontalHeader()->setStretchLastSection(true);
    m_uitslag->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_uitslag->setSelectionMode(QAbstractItemView::SingleSelection);
    m_uitslag->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_uitslag->setTabKeyNavigation(false);
    m_uitslag->setToolTip(QStringLiteral("Kies een positie en vervolgens een renner.\n"
                                         "Verwijder een wielrenner d.m.v. <DEL>."));
    m_uitslag->viewport()->setAcceptDrops(true);
    m_uitslag->setMinimumSize(260, 300);

    m_plakKnop = new QPushButton(QStringLiteral("&Plakken..."), this);
    m_plakKnop->setObjectName(QStringLiteral("btn_plakken"));
    m_plakKnop->setAutoDefault(false);
    m_plakKnop->setToolTip(QStringLiteral("Een uitslag uit een lijst van een uitslagensite "
                                          "overnemen"));

    m_kiezer = new RennerKiezer(
        pool, [this](const std::string& tekst, KeuzeWijze) { Kies(tekst); },
        RennerKiezer::RennersKnop{&rennersDialoog, [this] { SlaUitslagop(); },
                                  [this] { HaalUitslagop(); }},
        this);

    m_zoeken = MaakZoeken(QStringLiteral("Zoek etappe"), "grb_zoeken", "edt_zoeken",
                          decltype(TEtappe::Omschrijving)::Capaciteit);

    m_plakken = new Tfrm_plakken(pool, this);

    // Edits go straight into the current stage; filling the controls is no edit.
    connect(m_afko, &QLineEdit::textEdited, this,
            [this](const QString& t) { Huidige().Afkorting = NaarPool(t); });
    connect(m_naam, &QLineEdit::textEdited, this,
            [this](const QString& t) { Huidige().Omschrijving = NaarPool(t); });
    connect(m_datum, &QDateEdit::dateChanged, this, [this] {
        if (!m_tonen)
            BewaarDatum();
    });
    connect(m_zwaarte, &KeuzeGroep::gekozen, this, [this] { BewaarZwaarte(); });
    connect(m_plakKnop, &QPushButton::clicked, this, &Tfrm_etappeuitslag::OpenPlakken);
    m_afko->installEventFilter(this);
    m_datum->installEventFilter(this);
    for (int i = 0; i < m_zwaarte->Aantal(); ++i)
        m_zwaarte->Knop(i)->installEventFilter(this);
    m_uitslag->installEventFilter(this);
    m_uitslag->viewport()->installEventFilter(this);

    // Layout: the stage's fields, the grid with "Plakken..." and the stage search on the
    // left; the rider picker on the right; the navigator and OK along the bottom.
    auto* velden = new QGridLayout;
    VeldLabel(velden, 0, "lbl_afko", QStringLiteral("&Afkorting"), m_afko);
    velden->addWidget(m_afko, 0, 1, Qt::AlignLeft);
    VeldLabel(velden, 1, "lbl_datum", QStringLiteral("&Datum"), m_datum);
    velden->addWidget(m_datum, 1, 1, Qt::AlignLeft);
    VeldLabel(velden, 2, "lbl_naam", QStringLiteral("&Omschrijving"), m_naam);
    velden->addWidget(m_naam, 2, 1, Qt::AlignLeft);
    velden->setColumnStretch(1, 1);

    auto* bovenLinks = new QHBoxLayout;
    bovenLinks->addLayout(velden, 1);
    bovenLinks->addWidget(m_zwaarte, 0, Qt::AlignTop);

    auto* plakRij = new QHBoxLayout;
    plakRij->addWidget(m_plakKnop);
    plakRij->addStretch(1);

    auto* links = new QVBoxLayout;
    links->addLayout(bovenLinks);
    links->addWidget(m_uitslag, 1);
    links->addLayout(plakRij);
    links->addWidget(m_zoeken);

    auto* rechts = new QVBoxLayout;
    rechts->addWidget(m_kiezer, 1);

    Indeling(links, rechts);

    // Tab order for entering a stage by keyboard: its fields, then the picker's search
    // field, where a bib number and Enter fill the next place.
    setTabOrder(m_afko, m_datum);
    setTabOrder(m_datum, m_naam);
    setTabOrder(m_naam, m_zwaarte->Knop(0));
    setTabOrder(m_zwaarte->Knop(0), m_kiezer->EersteVeld());
    setTabOrder(m_kiezer->LaatsteVeld(), m_uitslag);
    setTabOrder(m_uitslag, m_plakKnop);
    setTabOrder(m_plakKnop, ZoekVeld());
    setTabOrder(ZoekVeld(), ZoekKnop());
    setTabOrder(ZoekKnop(), OkKnop());
}

TEtappe& Tfrm_etappeuitslag::Huidige() {
    return m_pool.Etappes[navigator()->Huidig()];
}

void Tfrm_etappeuitslag::FormActivate() {
    m_uitslagModel->ZetAantal(AantalPlaatsen(m_pool.Systeem));
    m_kiezer->Activeer();
    NavigatorDialoog::FormActivate(); // the start slot, the stage search reset, the stage shown
}

void Tfrm_etappeuitslag::Toon() {
    const TEtappe& e = Huidige();
    m_tonen = true;
    m_afko->setText(NaarQt(e.Afkorting.sv()));
    m_naam->setText(NaarQt(e.Omschrijving.sv()));
    m_datum->setDate(NaarQDate(VoorgesteldeDatum(m_pool, navigator()->Huidig())));
    m_zwaarte->ZetIndex(
        e.Puntentelling >= 0 && e.Puntentelling < std::ssize(Zwaartes) ? e.Puntentelling : -1);
    HaalUitslagop();
    m_afko->setFocus();
    m_tonen = false;
}

void Tfrm_etappeuitslag::HaalUitslagop() {
    m_uitslagModel->Zet(UitslagRenners(m_pool, navigator()->Huidig(), m_uitslagModel->rowCount()));
    KiesEersteLegePlaats();
}

void Tfrm_etappeuitslag::SlaUitslagop() {
    SlaUitslagOp(m_pool, navigator()->Huidig(), m_uitslagModel->Renners());
}

void Tfrm_etappeuitslag::KiesPlaats(int rij) {
    m_uitslag->setCurrentIndex(m_uitslagModel->index(rij, KolomRenner));
    m_uitslag->scrollTo(m_uitslagModel->index(rij, KolomPlaats));
}

// The place to fill next: the first empty one, else the first.
void Tfrm_etappeuitslag::KiesEersteLegePlaats() {
    if (const int rij = EersteLegePlaats(m_uitslagModel->Renners()); rij >= 0)
        KiesPlaats(rij);
}

// The picker hands the rider text; it names his slot (two riders of the same name: the lower).
void Tfrm_etappeuitslag::Kies(const std::string& rennerTekst) {
    const int rij = m_uitslag->currentIndex().row();
    const int renner = RennerBijNaam(m_pool, rennerTekst);
    if (rij < 0 || renner == 0)
        return;
    if (!m_uitslagModel->Plaats(rij, renner)) {
        dialogen().Melding(this, NaarQt(WielrennerAlGekozen));
        return;
    }
    KiesPlaats(std::min(rij + 1, m_uitslagModel->rowCount() - 1));
}

void Tfrm_etappeuitslag::BewaarDatum() {
    Huidige().Datum = DatumPool(m_datum->date());
}

void Tfrm_etappeuitslag::BewaarZwaarte() {
    // With no weighting chosen (a stored value outside the list) nothing is written.
    if (const int i = m_zwaarte->Index(); i >= 0)
        Huidige().Puntentelling = i;
}

void Tfrm_etappeuitslag::OpenPlakken() {
    const int n = m_uitslagModel->rowCount();
    if (n == 0)
        return;
    m_plakken->Begin(n, QGuiApplication::clipboard()->text());
    if (m_plakken->exec() != QDialog::Accepted)
        return;
    m_uitslagModel->Zet(m_plakken->Plaatsen());
    SlaUitslagop();
    KiesEersteLegePlaats();
    m_uitslag->setFocus();
}

bool Tfrm_etappeuitslag::DropOpGrid(QEvent* event) {
    auto* sleep = static_cast<QDropEvent*>(event);
    if (!RennerKiezer::DraagtRenner(sleep->mimeData())) {
        sleep->ignore();
        return true;
    }
    sleep->setDropAction(Qt::CopyAction);
    sleep->accept();
    // The rider goes to the selected place, whatever row the mouse is over.
    if (event->type() == QEvent::Drop)
        if (const auto tekst = RennerKiezer::KeuzeUit(sleep->mimeData()))
            Kies(*tekst);
    return true;
}

bool Tfrm_etappeuitslag::ToetsInGrid(QKeyEvent* toets) {
    if ((toets->key() == Qt::Key_Delete || toets->key() == Qt::Key_Backspace) &&
        toets->modifiers() == Qt::NoModifier) {
        m_uitslagModel->Leeg(m_uitslag->currentIndex().row());
        return true;
    }
    return m_kiezer->BeginRugnummer(toets);
}

bool Tfrm_etappeuitslag::eventFilter(QObject* object, QEvent* event) {
    if (object == m_uitslag->viewport() &&
        (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove ||
         event->type() == QEvent::Drop))
        return DropOpGrid(event);
    if (object == m_uitslag && event->type() == QEvent::KeyPress &&
        ToetsInGrid(static_cast<QKeyEvent*>(event)))
        return true;
    if (!m_tonen && VeldVerlaten(event)) {
        // Leaving the abbreviation or the date stores the date shown, so that a new stage
        // gets it; leaving the weighting stores the weighting.
        if (object == m_afko || object == m_datum)
            BewaarDatum();
        else if (qobject_cast<QRadioButton*>(object))
            BewaarZwaarte();
    }
    return QDialog::eventFilter(object, event);
}

// OK, Escape and the window's close button: the grid is stored before the stages file is
// written. When places changed, a backup of the file as it was comes first; without one (and
// the organiser not going on) the dialog stays open.
bool Tfrm_etappeuitslag::VoorSluiten() {
    SlaUitslagop();
    return !PlaatsenGewijzigd(m_pool) || MaakReservekopieVoor(this, m_pool, Aanleiding::Etappe);
}

// Tab from the description goes past the weighting to the rider picker, and back; the
// weighting is reached by Alt+T or the mouse, and then shows the focus that Space acts on.
bool Tfrm_etappeuitslag::focusNextPrevChild(bool next) {
    QWidget* f = focusWidget();
    if (next && f == m_naam) {
        m_kiezer->EersteVeld()->setFocus(Qt::TabFocusReason);
        return true;
    }
    if (!next && f == m_kiezer->EersteVeld()) {
        m_naam->setFocus(Qt::BacktabFocusReason);
        return true;
    }
    return QDialog::focusNextPrevChild(next);
}

// Any stage may be deleted.
std::optional<std::string> Tfrm_etappeuitslag::Weigering(int) {
    return std::nullopt;
}

void Tfrm_etappeuitslag::WisRecord(int slot) {
    WisEtappe(m_pool, slot);
}

// Date and weighting alone are no content: a new stage gets them from its neighbour.
std::optional<std::string> Tfrm_etappeuitslag::OntbrekendeSleutel(int slot) {
    const TEtappe& e = m_pool.Etappes[slot];
    if (Bezet(e))
        return std::nullopt;
    bool inhoud = !TrimRechts(e.Omschrijving.sv()).empty();
    for (int k = 1; k <= MaxPlaatsen; ++k)
        inhoud = inhoud || e.Uitslag[k] != 0;
    if (!inhoud)
        return std::nullopt;
    return "Deze etappe heeft nog geen afkorting; zonder afkorting wordt ze niet bewaard.";
}

void Tfrm_etappeuitslag::BewaarWachtend() {
    SlaUitslagop();
}

void Tfrm_etappeuitslag::ToonRecord() {
    Toon();
}

MogelijkeFout Tfrm_etappeuitslag::SchrijfTabel() {
    return SchrijfEtappes(m_pool);
}

} // namespace koersgok
