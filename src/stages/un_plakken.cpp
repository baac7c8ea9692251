/*
 * A dialog that turns a pasted results text into a finishing order and lets the user correct it
 * place by place. Begin sets the number of places and the text, and every later text edit runs
 * Lees. Lees parses the text into m_gelezen and drops all corrections. Toon rebuilds the table
 * from m_gelezen and m_correcties. Plaatsen merges the parsed places with the corrections. Picks
 * from the rider picker arrive in Kies, which corrects the current row's place. The event filter
 * turns Del and Backspace into an emptying correction and passes other keys on to the picker's
 * bib-number entry.
 */
#include "stages/un_plakken.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/altletters.h"
#include "platform/bediening.h"
#include "platform/dialogen.h"
#include "platform/tekst_qt.h"
#include "pool/rennernaam.h"
#include "stages/etappeuitslag_regels.h"

namespace koersgok {

namespace {

// Column indices in the order of the header labels set in the constructor.
enum Kolom { KolomPlaats = 0, KolomRegel = 1, KolomRenner = 2 };

// Every cell is selectable but has no ItemIsEditable flag, so edits go only through the picker and
// Del, never by typing in the table.
QTableWidgetItem* VasteCel(const QString& tekst) {
    auto* cel = new QTableWidgetItem(tekst);
    cel->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return cel;
}

} // namespace

Tfrm_plakken::Tfrm_plakken(const Poule& pool, QWidget* parent) : QDialog(parent), m_pool(pool) {
    setObjectName(QStringLiteral("Tfrm_plakken"));
    setWindowTitle(QStringLiteral("Uitslag plakken"));

    m_uitleg = new QLabel(
        QStringLiteral("Plak de uitslag hieronder (Ctrl+V): elke regel is een plaats, met een "
                       "rugnummer of (een deel van) de naam; een plaatsnummer ervoor en andere "
                       "kolommen erna mogen blijven staan. Een plaats verbeteren: kies de regel "
                       "en dan een renner; Del maakt hem leeg."),
        this);
    m_uitleg->setObjectName(QStringLiteral("lbl_uitleg"));
    m_uitleg->setWordWrap(true);

    m_tekst = new QPlainTextEdit(this);
    m_tekst->setObjectName(QStringLiteral("mem_uitslag"));
    m_tekst->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_tekst->setTabChangesFocus(true);
    m_tekst->setMinimumSize(420, 140);
    m_uitleg->setBuddy(m_tekst);

    m_tabel = new QTableWidget(0, 3, this);
    m_tabel->setObjectName(QStringLiteral("stg_plaatsen"));
    m_tabel->setHorizontalHeaderLabels(
        {QStringLiteral("Plaats"), QStringLiteral("Regel"), QStringLiteral("Renner")});
    m_tabel->verticalHeader()->hide();
    m_tabel->setColumnWidth(KolomPlaats, 50);
    m_tabel->setColumnWidth(KolomRegel, 220);
    m_tabel->horizontalHeader()->setStretchLastSection(true);
    m_tabel->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tabel->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tabel->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tabel->setTabKeyNavigation(false);
    m_tabel->setMinimumSize(420, 220);

    m_overig = new QLabel(this);
    m_overig->setObjectName(QStringLiteral("lbl_overig"));

    // Whatever way a rider was chosen, the picker's text goes to Kies, which applies it to the
    // currently selected row.
    m_kiezer = new RennerKiezer(
        pool, [this](const std::string& tekst, KeuzeWijze) { Kies(tekst); }, std::nullopt, this);

    m_overnemen = Knop(this, "btn_overnemen", QStringLiteral("&Overnemen"));
    m_overnemen->setToolTip(QStringLiteral("De renners op hun plaatsen zetten (Ctrl+Enter)"));
    // Without auto-default, Enter typed in the text area or the picker never presses this button;
    // only a click or the Ctrl+Enter shortcut does.
    m_overnemen->setAutoDefault(false);
    m_annuleren = KnopZonderEnter(this, "btn_annuleren", QStringLiteral("Annuleren"));

    // Enter itself stays with the text area and the picker; Ctrl+Enter takes the result.
    auto* sneltoets = new QShortcut(this);
    sneltoets->setKeys(
        {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    // The shortcut clicks the button, so it reaches accept by the same path as a mouse click.
    connect(sneltoets, &QShortcut::activated, m_overnemen, &QPushButton::click);
    connect(m_overnemen, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_annuleren, &QPushButton::clicked, this, &QDialog::reject);
    // Each change to the text reparses it, which also discards the corrections made for the old
    // text.
    connect(m_tekst, &QPlainTextEdit::textChanged, this, &Tfrm_plakken::Lees);
    // The filter sees key presses before the table does, so Del, Backspace and bib-number digits
    // are not used up by the table's own navigation.
    m_tabel->installEventFilter(this);

    auto* links = new QVBoxLayout;
    links->addWidget(m_uitleg);
    links->addWidget(m_tekst, 1);
    links->addWidget(m_tabel, 2);
    links->addWidget(m_overig);

    auto* boven = new QHBoxLayout;
    boven->addLayout(links, 1);
    boven->addWidget(m_kiezer);

    auto* knoppen = KnoppenRij({m_overnemen, m_annuleren});

    auto* geheel = new QVBoxLayout(this);
    geheel->addLayout(boven, 1);
    geheel->addLayout(knoppen);

    // Tab moves from the text to the table, through the picker's fields, and then to the two
    // buttons.
    setTabOrder(m_tekst, m_tabel);
    setTabOrder(m_tabel, m_kiezer->EersteVeld());
    setTabOrder(m_kiezer->LaatsteVeld(), m_overnemen);
    setTabOrder(m_overnemen, m_annuleren);
    GeefAltLetters(this);
}

void Tfrm_plakken::Begin(int plaatsen, const QString& tekst) {
    // A negative count becomes 0 and a count above MaxPlaatsen is cut to MaxPlaatsen, so the table
    // and the result never exceed it.
    m_plaatsen = std::clamp(plaatsen, 0, MaxPlaatsen);
    {
        // Signals are blocked so that setPlainText does not run Lees through textChanged; Lees
        // then runs exactly once, after m_plaatsen has its new value.
        const QSignalBlocker stil(m_tekst);
        m_tekst->setPlainText(tekst);
    }
    Lees();
}

void Tfrm_plakken::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, for example when the dialog is
    // restored; only the dialog's own first show resets the picker and the focus.
    if (e->spontaneous())
        return;
    m_kiezer->Activeer();
    // A pasted text replaces what the clipboard gave to start with.
    m_tekst->selectAll();
    m_tekst->setFocus();
}

void Tfrm_plakken::Lees() {
    // The whole text is parsed again against the current place count.
    m_gelezen = LeesGeplakteUitslag(m_pool, NaarPool(m_tekst->toPlainText()), m_plaatsen);
    m_correcties.clear(); // they belong to the places of the text they were made for
    Toon();
}

void Tfrm_plakken::Toon() {
    // The selected row is kept so that a rebuild, such as the one after a correction, does not
    // lose the user's position.
    const int huidig = m_tabel->currentRow();
    m_rijPlaats.clear();
    int laatste = 0;
    // There is one row for each parsed line, with that line's place (0 for a line that fills no
    // place).
    for (const PlakRegel& r : m_gelezen.regels) {
        m_rijPlaats.push_back(r.plaats);
        laatste = std::max(laatste, r.plaats);
    }
    // Places after the highest one read get rows without a line, so they can still be filled by
    // hand. With 5 places and lines up to place 3, rows for places 4 and 5 are added.
    for (int p = laatste + 1; p <= m_plaatsen; ++p)
        m_rijPlaats.push_back(p);

    m_tabel->setRowCount(static_cast<int>(m_rijPlaats.size()));
    const QBrush fout(QColor(0xB0, 0x00, 0x20));
    const QBrush grijs = palette().brush(QPalette::Disabled, QPalette::Text);
    for (int rij = 0; rij < m_tabel->rowCount(); ++rij) {
        const int plaats = m_rijPlaats[static_cast<std::size_t>(rij)];
        // Only the first regels.size() rows belong to a parsed line; the rows added for the
        // remaining places have none.
        const PlakRegel* regel = rij < std::ssize(m_gelezen.regels)
                                     ? &m_gelezen.regels[static_cast<std::size_t>(rij)]
                                     : nullptr;
        QString renner;
        std::optional<QBrush> kleur;
        // A correction for the place takes precedence over the parsed line. A correction of 0
        // means the place was emptied and shows a blank rider.
        if (const auto c = m_correcties.find(plaats); plaats > 0 && c != m_correcties.end()) {
            renner = c->second > 0 ? NaarQt(RennerMetPloeg(m_pool, c->second)) : QString();
        } else if (regel) {
            // Otherwise the parser's note is shown. Lines for riders who did not finish and header
            // lines are grey; any other outcome except Gevonden is shown in the error colour.
            renner = NaarQt(PlakOpmerking(m_pool, *regel));
            if (regel->uitkomst == PlakUitkomst::NietGefinisht ||
                regel->uitkomst == PlakUitkomst::Kopregel)
                kleur = grijs;
            else if (regel->uitkomst != PlakUitkomst::Gevonden)
                kleur = fout;
        }
        auto* plaatsCel = VasteCel(plaats > 0 ? QString::number(plaats) : QString());
        auto* regelCel = VasteCel(regel ? NaarQt(regel->tekst) : QString());
        auto* rennerCel = VasteCel(renner);
        if (kleur)
            for (QTableWidgetItem* cel : {plaatsCel, regelCel, rennerCel})
                cel->setForeground(*kleur);
        m_tabel->setItem(rij, KolomPlaats, plaatsCel);
        m_tabel->setItem(rij, KolomRegel, regelCel);
        m_tabel->setItem(rij, KolomRenner, rennerCel);
    }
    // The old row is selected again only if it still exists after the row count changed.
    if (huidig >= 0 && huidig < m_tabel->rowCount())
        m_tabel->setCurrentCell(huidig, KolomRenner);

    // The count uses the merged result, so corrections and emptied places are included.
    const std::vector<int> plaatsen = Plaatsen();
    const int gevonden = static_cast<int>(
        std::count_if(plaatsen.begin(), plaatsen.end(), [](int r) { return r > 0; }));
    QString tekst = QStringLiteral("%1 van de %2 plaatsen gevonden.").arg(gevonden).arg(m_plaatsen);
    // Lines read beyond the last place are reported but take no place.
    if (m_gelezen.overigeRegels > 0)
        tekst += QStringLiteral(" De %1 regels na plaats %2 worden niet gebruikt.")
                     .arg(m_gelezen.overigeRegels)
                     .arg(m_plaatsen);
    m_overig->setText(tekst);
}

std::vector<int> Tfrm_plakken::Plaatsen() const {
    // Corrections overwrite the parsed rider, 0 included, so an emptied place stays empty. Places
    // outside 1..size are ignored.
    std::vector<int> uit = PlakPlaatsen(m_gelezen, m_plaatsen);
    for (const auto& [plaats, renner] : m_correcties)
        if (plaats >= 1 && plaats <= std::ssize(uit))
            uit[static_cast<std::size_t>(plaats - 1)] = renner;
    return uit;
}

// A row out of range, such as -1 when nothing is selected, gives 0, which callers treat as "not a
// place".
int Tfrm_plakken::PlaatsVanRij(int rij) const {
    return rij >= 0 && rij < std::ssize(m_rijPlaats) ? m_rijPlaats[static_cast<std::size_t>(rij)]
                                                     : 0;
}

void Tfrm_plakken::Kies(const std::string& rennerTekst) {
    const int rij = m_tabel->currentRow();
    const int plaats = PlaatsVanRij(rij);
    const int renner = RennerBijNaam(m_pool, rennerTekst);
    // Nothing happens on a row without a place or on text that names no rider.
    if (plaats == 0 || renner == 0)
        return;
    // A rider who already holds another place, whether parsed or corrected, is refused with a
    // message. His own place is excluded, so picking the same rider again is allowed.
    const std::vector<int> plaatsen = Plaatsen();
    for (int k = 0; k < std::ssize(plaatsen); ++k)
        if (k + 1 != plaats && plaatsen[static_cast<std::size_t>(k)] == renner) {
            dialogen().Melding(this, NaarQt(WielrennerAlGekozen));
            return;
        }
    m_correcties[plaats] = renner;
    Toon();
    // Moving to the next row with a place lets successive picks fill successive places.
    KiesRij(rij + 1);
}

// Selects the first row from `rij` on that is a place (the last row when none is).
void Tfrm_plakken::KiesRij(int rij) {
    // The scan stops at the last row, so that row is chosen even if it has no place.
    while (rij < m_tabel->rowCount() - 1 && PlaatsVanRij(rij) == 0)
        ++rij;
    // After the final row is picked, rij equals rowCount and is brought back to the last row. In
    // an empty table it becomes -1, and nothing is selected.
    if (rij >= m_tabel->rowCount())
        rij = m_tabel->rowCount() - 1;
    if (rij >= 0) {
        m_tabel->setCurrentCell(rij, KolomRenner);
        m_tabel->scrollToItem(m_tabel->item(rij, KolomPlaats));
    }
}

bool Tfrm_plakken::eventFilter(QObject* object, QEvent* event) {
    if (object == m_tabel && event->type() == QEvent::KeyPress) {
        const auto* toets = static_cast<QKeyEvent*>(event);
        // Only an unmodified Delete or Backspace empties a place. It is recorded as a correction
        // of 0 so that it survives until the text changes.
        if ((toets->key() == Qt::Key_Delete || toets->key() == Qt::Key_Backspace) &&
            toets->modifiers() == Qt::NoModifier) {
            if (const int plaats = PlaatsVanRij(m_tabel->currentRow()); plaats > 0) {
                m_correcties[plaats] = 0;
                Toon();
            }
            // The key is used up even on a row without a place, so the table never acts on it.
            return true;
        }
        // Other keys are offered to the picker's bib-number entry; the table does not see a key
        // that the picker takes.
        if (m_kiezer->BeginRugnummer(toets))
            return true;
    }
    return QDialog::eventFilter(object, event);
}

} // namespace koersgok
