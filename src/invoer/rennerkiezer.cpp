/*
 * Builds the picker's controls once and then keeps the list and m_regels in step: every refill
 * goes through VulRennersLijst, which rebuilds m_regels from KiezerRegels and gives each list item
 * its rider's slot and rider text. Every choice ends in m_kies with the text from RennerMetPloeg,
 * whether it comes from a double-click, from Enter in the list or from a bib number typed in the
 * search field. A drag carries the same text as MIME data. The search button's state comes from
 * m_zoeken and is refreshed on each text change and search. The riders button reloads the teams
 * and the list between the host's two steps around its dialog.
 */
#include "invoer/rennerkiezer.h"

#include <QComboBox>
#include <QDialog>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/altletters.h"
#include "platform/bediening.h"
#include "platform/dialogen.h"
#include "platform/keuzegroep.h"
#include "platform/tekst_qt.h"
#include "pool/ontrafelen.h"
#include "pool/rennernaam.h"

namespace koersgok {

namespace {

// DraagtRenner and KeuzeUit recognise a rider drag by this format alone.
const QString RennerMime = QStringLiteral("application/x-koersgok-renner");
// RolSlot holds the rider's slot, read by GeselecteerdeRenner. RolKeuze holds the rider text as
// raw bytes, so that mimeData hands over the pool text unchanged.
constexpr int RolSlot = Qt::UserRole;
constexpr int RolKeuze = Qt::UserRole + 1; // the rider text, pool bytes

// The list of riders as a drag source: a dragged entry carries its rider text.
class KiezerLijst : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    QStringList mimeTypes() const override { return {RennerMime}; }
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override {
        // Only the first item is carried, which suits the single selection set in the constructor;
        // with no items there is no data.
        if (items.isEmpty())
            return nullptr;
        auto* data = new QMimeData;
        data->setData(RennerMime, items.first()->data(RolKeuze).toByteArray());
        return data;
    }
};

// Enter in the list is a choice (a list would otherwise only "activate" the entry).
class EnterFilter : public QObject {
public:
    EnterFilter(QObject* ouder, std::function<void()> enter)
        : QObject(ouder), m_enter(std::move(enter)) {}

protected:
    // Returning true eats the key, so the list does not also handle Enter itself; every other
    // event goes on to the default filter.
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int toets = static_cast<QKeyEvent*>(event)->key();
            if (toets == Qt::Key_Return || toets == Qt::Key_Enter) {
                m_enter();
                return true;
            }
        }
        return QObject::eventFilter(object, event);
    }

private:
    std::function<void()> m_enter;
};

} // namespace

RennerKiezer::RennerKiezer(const Poule& pool, Kies kies, std::optional<RennersKnop> renners,
                           QWidget* parent)
    : QWidget(parent), m_pool(pool), m_kies(std::move(kies)), m_renners(std::move(renners)) {
    // Both assertions hold only in debug builds: a picker without m_kies, or a riders button
    // missing a step, is a programming error.
    Q_ASSERT_X(m_kies, "RennerKiezer", "the host decides what a choice does");
    Q_ASSERT_X(!m_renners ||
                   (m_renners->dialoog && m_renners->bewaarWachtend && m_renners->toonWachtend),
               "RennerKiezer", "the riders button needs its dialog and both steps");
    setObjectName(QStringLiteral("rennerkiezer"));

    m_zoekGroep = new QGroupBox(QStringLiteral("Zoek wielrenner"), this);
    m_zoekGroep->setObjectName(QStringLiteral("grb_zoekrenner"));
    m_zoekVeld = new QLineEdit(m_zoekGroep);
    m_zoekVeld->setObjectName(QStringLiteral("edt_zoekrenner"));
    // The search text never gets longer than a rider name can be.
    m_zoekVeld->setMaxLength(decltype(TWielrenner::Naam)::Capaciteit);
    m_zoekVeld->setToolTip(QStringLiteral("Een rugnummer en Enter kiest die renner"));
    m_zoekKnop = KnopZonderEnter(m_zoekGroep, "btn_zoekrenner", QStringLiteral("Zoeken"));
    auto* zoekRij = new QHBoxLayout(m_zoekGroep);
    zoekRij->addWidget(m_zoekVeld, 1);
    zoekRij->addWidget(m_zoekKnop);

    m_lijst = new KiezerLijst(this);
    m_lijst->setObjectName(QStringLiteral("lib_beschikbaar"));
    m_lijst->setToolTip(QStringLiteral("Kies een renner d.m.v. <Enter>, \ndubbelklik of drag and "
                                       "drop."));
    m_lijst->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lijst->setDragEnabled(true);
    m_lijst->setDragDropMode(QAbstractItemView::DragOnly);
    m_lijst->setDefaultDropAction(Qt::CopyAction);
    m_lijst->setUniformItemSizes(true);
    m_lijst->setMinimumSize(240, 240);

    m_weergave = new KeuzeGroep(
        QStringLiteral("rgp_weergeven"), QStringLiteral("Weergeven renners"),
        {QStringLiteral("per ploeg"), QStringLiteral("op naam"), QStringLiteral("op rugnummer")},
        this);
    m_ploeg = new QComboBox(this);
    m_ploeg->setObjectName(QStringLiteral("cbb_ploeg"));
    m_ploeg->setMaxVisibleItems(20);
    // Together with the next line, this keeps the box about 20 characters wide, whatever the
    // lengths of the team names.
    m_ploeg->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_ploeg->setMinimumContentsLength(20);

    auto* kolom = new QVBoxLayout(this);
    kolom->setContentsMargins(0, 0, 0, 0);
    kolom->addWidget(m_zoekGroep);
    kolom->addWidget(m_lijst, 1);
    kolom->addWidget(m_weergave);
    kolom->addWidget(m_ploeg);
    if (m_renners) {
        m_rennersKnop = KnopZonderEnter(this, "btn_wielrenners", QStringLiteral("Wielrenners..."));
        kolom->addWidget(m_rennersKnop, 0, Qt::AlignLeft);
        connect(m_rennersKnop, &QPushButton::clicked, this, &RennerKiezer::OpenRenners);
    }

    // The tab order follows the visual column. LaatsteVeld relies on the riders button coming last
    // when it exists.
    setTabOrder(m_zoekVeld, m_zoekKnop);
    setTabOrder(m_zoekKnop, m_lijst);
    setTabOrder(m_lijst, m_weergave); // the group with its buttons
    setTabOrder(m_weergave, m_ploeg);
    if (m_rennersKnop)
        setTabOrder(m_ploeg, m_rennersKnop);

    connect(m_lijst, &QListWidget::itemDoubleClicked, this,
            [this] { KiesGeselecteerde(KeuzeWijze::Dubbelklik); });
    // The filter has the picker as its parent, so it lives exactly as long as the picker.
    m_lijst->installEventFilter(
        new EnterFilter(this, [this] { KiesGeselecteerde(KeuzeWijze::Enter); }));
    // A change of mode and a change of team both rebuild the list. In a mode other than per ploeg,
    // the team text does not affect the entries.
    connect(m_weergave, &KeuzeGroep::gekozen, this, [this] { VulRennersLijst(); });
    connect(m_ploeg, &QComboBox::currentIndexChanged, this, [this] { VulRennersLijst(); });
    connect(m_zoekVeld, &QLineEdit::textChanged, this, &RennerKiezer::WerkZoekKnopBij);
    connect(m_zoekVeld, &QLineEdit::returnPressed, this, &RennerKiezer::ZoekOfKiesRugnummer);
    connect(m_zoekKnop, &QPushButton::clicked, this, &RennerKiezer::Zoek);
    // Sets the button's state for the empty field before the first showing.
    WerkZoekKnopBij();
}

void RennerKiezer::Activeer() {
    // The field is emptied before m_zoeken is reset, so that the button state computed next starts
    // from a fresh search.
    m_zoekVeld->clear();
    m_zoeken.Reset();
    WerkZoekKnopBij();
    VulPloegen();
    {
        // The blocker stops the index change from refilling the list early; the list is filled
        // once, at the end.
        const QSignalBlocker stil(m_ploeg);
        m_ploeg->setCurrentIndex(m_ploeg->count() > 0 ? 0 : -1);
    }
    m_weergave->ZetIndex(static_cast<int>(Weergave::OpNaam));
    VulRennersLijst();
}

void RennerKiezer::VulPloegen() {
    // The old text is read before clearing. The blocker lasts for the whole function, so clearing
    // and refilling never calls VulRennersLijst; the caller refills the list itself.
    const QString was = m_ploeg->currentText();
    const QSignalBlocker stil(m_ploeg);
    m_ploeg->clear();
    for (int s = 1; s <= MaxPloegen; ++s)
        if (Bezet(m_pool.Ploegen[s]))
            m_ploeg->addItem(NaarQt(m_pool.Ploegen[s].Naam.sv()));
    // A chosen team stays chosen while it is still a team; otherwise the first. With none
    // chosen before, none is chosen now.
    int index = -1;
    // Example: "Ploeg A" was chosen and is now deleted, so findText gives -1 and the index becomes
    // 0. If nothing was chosen, the index stays -1 even when there are teams.
    if (!was.isEmpty() && m_ploeg->count() > 0) {
        index = m_ploeg->findText(was, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index < 0)
            index = 0;
    }
    m_ploeg->setCurrentIndex(index);
}

Weergave RennerKiezer::Modus() const {
    const int i = m_weergave->Index();
    // With no radio button checked, the mode reads as OpNaam. Otherwise the index maps straight
    // onto Weergave, whose values follow the order of the buttons.
    return i < 0 ? Weergave::OpNaam : static_cast<Weergave>(i);
}

void RennerKiezer::ZetModus(Weergave modus) {
    m_weergave->ZetIndex(static_cast<int>(modus));
    VulRennersLijst();
}

QString RennerKiezer::PloegFilter() const {
    return m_ploeg->currentText();
}

void RennerKiezer::VulRennersLijst() {
    const Weergave modus = Modus();
    // The current team text is passed in every mode, but KiezerRegels uses it only for PerPloeg.
    m_regels = KiezerRegels(m_pool, modus, NaarPool(PloegFilter()));
    // Bib numbers padded with blanks line up only in a font of fixed pitch.
    m_lijst->setFont(
        modus == Weergave::OpNaam ? font() : QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Repaints are switched off while the list is rebuilt, so it is not redrawn once per added
    // item.
    m_lijst->setUpdatesEnabled(false);
    m_lijst->clear();
    for (const LijstRegel& r : m_regels) {
        auto* item = new QListWidgetItem(NaarQt(r.tekst), m_lijst);
        item->setData(RolSlot, r.slot);
        // Each item keeps its own rider text, so a drag needs neither m_regels nor the pool.
        const std::string keuze = RennerMetPloeg(m_pool, r.slot);
        item->setData(RolKeuze, QByteArray(keuze.data(), static_cast<qsizetype>(keuze.size())));
    }
    m_lijst->setUpdatesEnabled(true);
    // The team box is shown only where it filters.
    m_ploeg->setVisible(modus == Weergave::PerPloeg);
}

QWidget* RennerKiezer::EersteVeld() const {
    return m_zoekVeld;
}

QWidget* RennerKiezer::LaatsteVeld() const {
    // This matches the end of the tab order set in the constructor.
    return m_rennersKnop ? static_cast<QWidget*>(m_rennersKnop) : m_ploeg;
}

int RennerKiezer::GeselecteerdeRenner() const {
    const auto gekozen = m_lijst->selectedItems();
    // 0 cannot be a rider, since rider slots start at 1.
    return gekozen.isEmpty() ? 0 : gekozen.first()->data(RolSlot).toInt();
}

void RennerKiezer::NaarVolgendeRegel() {
    const auto gekozen = m_lijst->selectedItems();
    if (gekozen.isEmpty())
        return;
    const int rij = m_lijst->row(gekozen.first());
    // On the last row the selection stays put; with no selection nothing happens.
    if (rij + 1 < m_lijst->count())
        m_lijst->setCurrentRow(rij + 1);
}

// Only a single digit without Ctrl, Alt or Meta is taken. Shift is not checked. The digit replaces
// the field's contents, so a new bib number starts, and textChanged updates the button.
bool RennerKiezer::BeginRugnummer(const QKeyEvent* toets) {
    const QString tekst = toets->text();
    if (tekst.size() != 1 || !tekst.front().isDigit() ||
        (toets->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    m_zoekVeld->setFocus(Qt::OtherFocusReason);
    m_zoekVeld->setText(tekst);
    return true;
}

bool RennerKiezer::DraagtRenner(const QMimeData* data) {
    return data && data->hasFormat(RennerMime);
}

// The bytes are copied into a std::string. Null data, or data without the rider format, gives
// nullopt.
std::optional<std::string> RennerKiezer::KeuzeUit(const QMimeData* data) {
    if (!DraagtRenner(data))
        return std::nullopt;
    const QByteArray bytes = data->data(RennerMime);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void RennerKiezer::KiesGeselecteerde(KeuzeWijze wijze) {
    // With nothing selected, no choice reaches the host.
    if (const int slot = GeselecteerdeRenner(); slot > 0)
        m_kies(RennerMetPloeg(m_pool, slot), wijze);
}

void RennerKiezer::WerkZoekKnopBij() {
    // m_zoeken decides from the field text whether the button is enabled and what its caption is.
    const ZoekKnopStand stand = m_zoeken.Knop(NaarPool(m_zoekVeld->text()));
    m_zoekKnop->setEnabled(stand.aan);
    ZetTekstMetLetter(m_zoekKnop, NaarQt(stand.tekst));
}

void RennerKiezer::Zoek() {
    // The search always runs over all riders.
    if (Modus() == Weergave::PerPloeg)
        ZetModus(Weergave::OpNaam);
    // The mode switch above changes m_regels, so the search below runs over the full list.
    const std::string veld = NaarPool(m_zoekVeld->text());
    int van = 0;
    // When Begin reports a new search, the search runs from row 0. Otherwise it goes on after the
    // selection: with row 4 selected it starts at row 5; with no selection it starts at 0.
    if (!m_zoeken.Begin(veld)) {
        const auto gekozen = m_lijst->selectedItems();
        van = gekozen.isEmpty() ? 0 : m_lijst->row(gekozen.first()) + 1;
    }
    // The button is refreshed after Begin, so it shows the state of the search just started or
    // continued.
    WerkZoekKnopBij();
    const int rij = ZoekKiezerRegel(m_regels, veld, van);
    // ZoekKiezerRegel does not wrap around, so after the last match a repeated search ends in this
    // message.
    if (rij < 0) {
        dialogen().Melding(window(), NaarQt(NietGevonden));
        return;
    }
    m_lijst->setCurrentRow(rij);
    m_lijst->scrollToItem(m_lijst->item(rij));
    m_lijst->setFocus();
}

// Enter in the search field: a bib number chooses its rider at once, and the field is
// emptied for the next one; any other text is searched for.
void RennerKiezer::ZoekOfKiesRugnummer() {
    // A slot of 0 means the text is not the bib number of any rider.
    const int slot = RennerOpRugnummer(m_pool, NaarPool(m_zoekVeld->text()));
    if (slot == 0) {
        // Other text is searched only while the button is enabled, so Enter does nothing in a
        // state where the button would refuse.
        if (m_zoekKnop->isEnabled())
            Zoek();
        return;
    }
    auto rijVan = [this](int s) {
        for (std::size_t i = 0; i < m_regels.size(); ++i)
            if (m_regels[i].slot == s)
                return static_cast<int>(i);
        return -1;
    };
    int rij = rijVan(slot);
    // In per ploeg mode a rider of another team is not in the list, so the list switches to all
    // riders to show him. If the rider is still not found, the choice is made without moving the
    // selection.
    if (rij < 0 && Modus() == Weergave::PerPloeg) {
        ZetModus(Weergave::OpNaam);
        rij = rijVan(slot);
    }
    if (rij >= 0) {
        m_lijst->setCurrentRow(rij);
        m_lijst->scrollToItem(m_lijst->item(rij));
    }
    // Clearing the field readies it for the next bib number, and through textChanged it also
    // resets the button.
    m_zoekVeld->clear();
    m_kies(RennerMetPloeg(m_pool, slot), KeuzeWijze::Rugnummer);
}

void RennerKiezer::OpenRenners() {
    // Reached only when m_renners is set, because the button exists only then. Pending choices go
    // into the record before the dialog can change riders or teams. VulPloegen runs before
    // VulRennersLijst because the per ploeg filter reads the team box. toonWachtend runs last, so
    // it sees the riders' new names.
    m_renners->bewaarWachtend();
    m_renners->dialoog->exec();
    VulPloegen();
    VulRennersLijst();
    m_renners->toonWachtend();
}

} // namespace koersgok
