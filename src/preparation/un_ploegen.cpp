/*
 * A dialog that edits the teams of the pool one record at a time, on top of the navigator base
 * dialog. Its three text fields write each keystroke straight into the team at the navigator's
 * current slot. The overrides are the base dialog's hooks: showing a record, refusing or doing a
 * delete, spotting a nameless record with content, and writing the table. State is shared only
 * through the pool and the navigator's current slot, so Huidige always follows the record being
 * browsed.
 */
#include "preparation/un_ploegen.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "invoer/navigatorbalk.h"
#include "platform/tekst_qt.h"
#include "pool/tekst.h"
#include "preparation/ploegen_regels.h"

namespace koersgok {

namespace {

// A field's maximum length and its visible width are the same number of characters, so what fits
// in the record is also what the user sees.
QLineEdit* Veld(QWidget* ouder, const char* naam, int capaciteit) {
    auto* veld = new QLineEdit(ouder);
    veld->setObjectName(QString::fromLatin1(naam));
    veld->setMaxLength(capaciteit);
    ZetBreedteInTekens(veld, capaciteit);
    return veld;
}

} // namespace

Tfrm_ploegen::Tfrm_ploegen(Poule& pool, QWidget* parent)
    : NavigatorDialoog({"Tfrm_ploegen", QStringLiteral("Ploegen"), 29,
                        NavigatorInstelling{.wisVraag = std::string(PloegWisVraag),
                                            .ongedaanHint = std::string(PloegOngedaanHint)}},
                       std::make_unique<PouleTabel<TPloeg, MaxPloegen>>(pool.Ploegen), parent),
      m_pool(pool) {
    m_naam = Veld(this, "edt_naam", 30);
    m_land = Veld(this, "edt_land", 30);
    m_ploegleider = Veld(this, "edt_ploegleider", 30);

    m_overzicht = new QListWidget(this);
    m_overzicht->setObjectName(QStringLiteral("lb_overzicht"));
    m_overzicht->setToolTip(QStringLiteral("Klik om een ploeg te wijzigen"));
    m_overzicht->setMinimumSize(220, 200);

    // The navigator gets a function rather than a list, so it can rebuild the overview from the
    // pool as it stands at each rebuild.
    navigator()->KoppelOverzicht(m_overzicht, [this] { return PloegenOverzicht(m_pool); });

    // Every change goes straight into the current team.
    connect(m_naam, &QLineEdit::textEdited, this,
            [this](const QString& t) { Huidige().Naam = NaarPool(t); });
    // textEdited is emitted only for user edits, not for setText, so Toon filling the fields never
    // writes back into the record.
    connect(m_land, &QLineEdit::textEdited, this,
            [this](const QString& t) { Huidige().Land = NaarPool(t); });
    connect(m_ploegleider, &QLineEdit::textEdited, this,
            [this](const QString& t) { Huidige().Ploegleider = NaarPool(t); });

    auto* velden = new QGridLayout;
    VeldLabel(velden, 0, "lbl_naam", QStringLiteral("Naam"), m_naam);
    velden->addWidget(m_naam, 0, 1);
    VeldLabel(velden, 1, "lbl_land", QStringLiteral("Land"), m_land);
    velden->addWidget(m_land, 1, 1);
    VeldLabel(velden, 2, "lbl_ploegleider", QStringLiteral("Ploegleider"), m_ploegleider);
    velden->addWidget(m_ploegleider, 2, 1);
    // The empty row 3 and column 2 take up the spare space, which keeps the fields packed at the
    // top left.
    velden->setRowStretch(3, 1);
    velden->setColumnStretch(2, 1);

    auto* rechts = new QVBoxLayout;
    rechts->addWidget(m_overzicht);
    Indeling(velden, rechts);

    // Tab order runs through the fields, then the overview, then OK.
    setTabOrder(m_naam, m_land);
    setTabOrder(m_land, m_ploegleider);
    setTabOrder(m_ploegleider, m_overzicht);
    setTabOrder(m_overzicht, OkKnop());
}

// Returns a reference into the pool, so any write through it changes the stored team directly.
TPloeg& Tfrm_ploegen::Huidige() {
    return m_pool.Ploegen[navigator()->Huidig()];
}

void Tfrm_ploegen::Toon() {
    const TPloeg& p = Huidige();
    m_naam->setText(NaarQt(p.Naam.str()));
    m_land->setText(NaarQt(p.Land.str()));
    m_ploegleider->setText(NaarQt(p.Ploegleider.str()));
    m_naam->setFocus();
}

// nullopt lets the delete go ahead; otherwise the refusal text is shown instead.
std::optional<std::string> Tfrm_ploegen::Weigering(int slot) {
    if (MagPloegWissen(m_pool, slot))
        return std::nullopt;
    return std::string(PloegWeigering);
}

void Tfrm_ploegen::WisRecord(int slot) {
    WisPloeg(m_pool, slot);
}

// A record that is Bezet, or that also has a blank land and team manager after trailing spaces are
// trimmed, passes. For example, a record that is not Bezet but has Land "BEL" gets the message.
std::optional<std::string> Tfrm_ploegen::OntbrekendeSleutel(int slot) {
    const TPloeg& t = m_pool.Ploegen[slot];
    if (Bezet(t) || (TrimRechts(t.Land.sv()).empty() && TrimRechts(t.Ploegleider.sv()).empty()))
        return std::nullopt;
    return "Deze ploeg heeft nog geen naam; zonder naam wordt ze niet bewaard.";
}

// Every field edits the record directly: nothing waits outside it.
void Tfrm_ploegen::BewaarWachtend() {}

// Toon also puts the focus back in the name field after each move.
void Tfrm_ploegen::ToonRecord() {
    Toon();
}

MogelijkeFout Tfrm_ploegen::SchrijfTabel() {
    return SchrijfPloegen(m_pool);
}

} // namespace koersgok
