#include "preparation/un_wielrenners.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "invoer/navigatorbalk.h"
#include "platform/datumveld.h"
#include "platform/dialogen.h"
#include "platform/tekst_qt.h"
#include "pool/tekst.h"
#include "preparation/ploegen_regels.h"

namespace koersgok {

namespace {

// Leaving a field counts when the focus goes to another control of the dialog, not when
// the window loses the focus to a message box or a popup.
bool VeldVerlaten(QEvent* event) {
    if (event->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason reden = static_cast<QFocusEvent*>(event)->reason();
    return reden != Qt::ActiveWindowFocusReason && reden != Qt::PopupFocusReason;
}

} // namespace

Tfrm_wielrenners::Tfrm_wielrenners(Poule& pool, QDialog& ploegenDialoog, QWidget* parent)
    : NavigatorDialoog({"Tfrm_wielrenners", QStringLiteral("Wielrenners"), 30,
                        NavigatorInstelling{.wisVraag = std::string(RennerWisVraag),
                                            .ongedaanHint = std::string(RennerOngedaanHint)}},
                       std::make_unique<PouleTabel<TWielrenner, MaxWielrenners>>(pool.Wielrenners),
                       parent),
      m_pool(pool), m_ploegenDialoog(ploegenDialoog) {
    m_naam = new QLineEdit(this);
    m_naam->setObjectName(QStringLiteral("edt_naam"));
    m_naam->setMaxLength(25);
    ZetBreedteInTekens(m_naam, 25);

    m_ploeg = new QComboBox(this);
    m_ploeg->setObjectName(QStringLiteral("lcb_ploeg"));
    m_ploeg->setEditable(true);
    m_ploeg->setInsertPolicy(QComboBox::NoInsert);
    m_ploeg->setMaxVisibleItems(10);
    // Typing shows the matching team names in a popup instead of completing the text in
    // place: a completed text would choose a team the user did not type.
    m_ploeg->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    m_ploeg->completer()->setCompletionMode(QCompleter::PopupCompletion);
    m_ploeg->lineEdit()->setMaxLength(30);
    ZetBreedteInTekens(m_ploeg, 22);

    m_ploegen = new QToolButton(this);
    m_ploegen->setObjectName(QStringLiteral("btn_ploegen"));
    m_ploegen->setText(QStringLiteral("..."));
    m_ploegen->setToolTip(QStringLiteral("Onderhoud ploegen"));

    m_rugnummer = new QLineEdit(this);
    m_rugnummer->setObjectName(QStringLiteral("edt_rugnummer"));
    m_rugnummer->setMaxLength(4);
    ZetBreedteInTekens(m_rugnummer, 5);

    m_nederland = new QCheckBox(QStringLiteral("Nederlander"), this);
    m_nederland->setObjectName(QStringLiteral("chk_nederland"));
    m_uit = new QCheckBox(QStringLiteral("Uitgevallen"), this);
    m_uit->setObjectName(QStringLiteral("chk_uit"));

    m_uitval = MaakDatumVeld(this, "dtp_uitval", QStringLiteral("Datum uitval"));
    m_uitval->setMinimumWidth(
        m_uitval->fontMetrics().horizontalAdvance(QStringLiteral("00-00-0000")) + 48);

    m_zoeken = MaakZoeken(QStringLiteral("Zoeken naar"), "gb_zoeken", "edt_zoek", 25);

    m_sorteren = new QGroupBox(QStringLiteral("Sorteren op"), this);
    m_sorteren->setObjectName(QStringLiteral("rg_sorteren"));
    m_volgorde = new QButtonGroup(this);
    auto* sorteerRij = new QHBoxLayout(m_sorteren);
    const char* keuzes[] = {"Ploeg", "Naam", "Rugnr"};
    for (int i = 0; i < 3; ++i) {
        auto* knop = new QRadioButton(QString::fromLatin1(keuzes[i]), m_sorteren);
        knop->setObjectName(QStringLiteral("rg_sorteren_%1").arg(i));
        m_volgorde->addButton(knop, i);
        sorteerRij->addWidget(knop);
    }
    m_volgorde->button(static_cast<int>(RennerVolgorde::Naam))->setChecked(true);

    m_overzicht = new QListWidget(this);
    m_overzicht->setObjectName(QStringLiteral("lb_overzicht"));
    m_overzicht->setToolTip(QStringLiteral("Klik om een wielrenner te wijzigen"));
    m_overzicht->setMinimumSize(300, 260);

    navigator()->KoppelOverzicht(m_overzicht,
                                 [this] { return RennersOverzicht(m_pool, Volgorde()); });

    // Edits go straight into the current rider; filling the controls is no edit.
    connect(m_naam, &QLineEdit::textEdited, this, [this](const QString& t) {
        Huidige().Naam = NaarPool(t);
        m_naamGewijzigd = true;
    });
    connect(m_rugnummer, &QLineEdit::textEdited, this,
            [this](const QString& t) { Huidige().Rugnummer = NaarPool(t); });
    connect(m_ploeg, &QComboBox::editTextChanged, this, [this](const QString& t) {
        if (m_tonen)
            return;
        // A text that is no team (or none) leaves the team as it was.
        if (const int slot = ZoekPloeg(m_pool, NaarPool(t)); slot > 0)
            Huidige().Ploeg = slot;
        navigator()->OnderhoudLijst();
    });
    connect(m_nederland, &QCheckBox::clicked, this,
            [this](bool aan) { Huidige().Nederlander = aan ? 1 : 0; });
    connect(m_uit, &QCheckBox::clicked, this, [this](bool aan) {
        ZetUitgevallen(Huidige(), aan, LaatsteEtappeDatum(m_pool));
        m_uitval->setEnabled(aan);
        if (aan)
            ToonUitvalDatum();
    });
    connect(m_uitval, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        if (!m_tonen)
            Huidige().DatumUitval = DatumTekst(VanQDate(d));
    });
    connect(m_volgorde, &QButtonGroup::idClicked, this, [this] {
        ZetLijstLettertype();
        navigator()->OnderhoudLijst();
    });
    connect(m_ploegen, &QToolButton::clicked, this, &Tfrm_wielrenners::OpenPloegen);
    m_naam->installEventFilter(this);
    m_rugnummer->installEventFilter(this);

    // Layout: the fields on the left, the search below them; the order and the overview
    // list on the right; the navigator and OK along the bottom.
    auto* velden = new QGridLayout;
    VeldLabel(velden, 0, "lbl_naam", QStringLiteral("Naam"), m_naam);
    velden->addWidget(m_naam, 0, 1, Qt::AlignLeft);
    VeldLabel(velden, 1, "lbl_ploeg", QStringLiteral("Ploeg"), m_ploeg);
    auto* ploegRij = new QHBoxLayout;
    ploegRij->setSpacing(2);
    ploegRij->addWidget(m_ploeg);
    ploegRij->addWidget(m_ploegen);
    ploegRij->addStretch(1);
    velden->addLayout(ploegRij, 1, 1);
    VeldLabel(velden, 2, "lbl_rugnummer", QStringLiteral("Rugnummer"), m_rugnummer);
    velden->addWidget(m_rugnummer, 2, 1, Qt::AlignLeft);
    velden->addWidget(m_nederland, 3, 1);
    velden->addWidget(m_uit, 4, 1);
    VeldLabel(velden, 5, "lbl_uitval", QStringLiteral("Datum uitval"), m_uitval);
    velden->addWidget(m_uitval, 5, 1, Qt::AlignLeft);
    velden->setColumnStretch(1, 1);

    auto* links = new QVBoxLayout;
    links->addLayout(velden);
    links->addSpacing(8);
    links->addWidget(m_zoeken);
    links->addStretch(1);

    auto* rechts = new QVBoxLayout;
    rechts->addWidget(m_sorteren);
    rechts->addWidget(m_overzicht, 1);

    Indeling(links, rechts);

    setTabOrder(m_naam, m_ploeg);
    setTabOrder(m_ploeg, m_ploegen);
    setTabOrder(m_ploegen, m_rugnummer);
    setTabOrder(m_rugnummer, m_nederland);
    setTabOrder(m_nederland, m_uit);
    setTabOrder(m_uit, m_uitval);
    setTabOrder(m_uitval, ZoekVeld());
    setTabOrder(ZoekVeld(), ZoekKnop());
    setTabOrder(ZoekKnop(), m_volgorde->button(0));
    setTabOrder(m_volgorde->button(0), m_overzicht);
    setTabOrder(m_overzicht, OkKnop());
}

void Tfrm_wielrenners::ZetLijstLettertype() {
    // Bib numbers padded with blanks line up only in a font of fixed pitch.
    m_overzicht->setFont(Volgorde() == RennerVolgorde::Rugnr
                             ? QFontDatabase::systemFont(QFontDatabase::FixedFont)
                             : font());
}

TWielrenner& Tfrm_wielrenners::Huidige() {
    return m_pool.Wielrenners[navigator()->Huidig()];
}

RennerVolgorde Tfrm_wielrenners::Volgorde() const {
    const int id = m_volgorde->checkedId();
    return id < 0 ? RennerVolgorde::Naam : static_cast<RennerVolgorde>(id);
}

void Tfrm_wielrenners::FormActivate() {
    // The drop-out controls start unchecked and at today; no rider is changed by this.
    m_tonen = true;
    m_uit->setChecked(false);
    m_uitval->setEnabled(false);
    m_uitval->setDate(NaarQDate(Vandaag()));
    m_tonen = false;
    VulPloegen();
    NavigatorDialoog::FormActivate(); // also empties the search field
}

void Tfrm_wielrenners::VulPloegen() {
    m_tonen = true;
    m_ploeg->clear();
    for (const LijstRegel& r : PloegenOverzicht(m_pool))
        m_ploeg->addItem(NaarQt(r.tekst));
    m_tonen = false;
}

void Tfrm_wielrenners::ToonPloegVanRenner() {
    const bool was = m_tonen;
    m_tonen = true;
    const QString naam = NaarQt(PloegNaam(m_pool, Huidige().Ploeg));
    const int i = m_ploeg->findText(naam, Qt::MatchExactly | Qt::MatchCaseSensitive);
    m_ploeg->setCurrentIndex(i);
    if (i < 0)
        m_ploeg->setEditText(naam);
    m_tonen = was;
}

void Tfrm_wielrenners::ToonUitvalDatum() {
    const bool was = m_tonen;
    m_tonen = true;
    m_uitval->setDate(
        NaarQDate(UitvalDatumVoorKiezer(Huidige().DatumUitval.str(), LaatsteEtappeDatum(m_pool))));
    m_tonen = was;
}

void Tfrm_wielrenners::Toon() {
    const TWielrenner& r = Huidige();
    m_tonen = true;
    m_naam->setText(NaarQt(r.Naam.str()));
    m_nederland->setChecked(r.Nederlander != 0);
    ToonPloegVanRenner();
    m_rugnummer->setText(NaarQt(r.Rugnummer.str()));
    m_uit->setChecked(r.Uitgevallen != 0);
    m_uitval->setEnabled(r.Uitgevallen != 0);
    ToonUitvalDatum();
    m_naamGewijzigd = false;
    m_naam->setFocus();
    m_tonen = false;
}

void Tfrm_wielrenners::OpenPloegen() {
    m_ploegenDialoog.exec();
    // Teams may have been added, renamed or deleted.
    VulPloegen();
    ToonPloegVanRenner();
    navigator()->OnderhoudLijst();
}

bool Tfrm_wielrenners::eventFilter(QObject* object, QEvent* event) {
    // The mouse let go after the click that left the bib number: the check follows once that
    // release has reached its widget.
    if (m_rugnummerWacht > 0 && event->type() == QEvent::MouseButtonRelease &&
        QApplication::mouseButtons() == Qt::NoButton) {
        const int slot = m_rugnummerWacht;
        StopWachten();
        QTimer::singleShot(0, this, [this, slot] { ControleerRugnummer(slot); });
    }
    if (!m_tonen && VeldVerlaten(event)) {
        if (object == m_naam && m_naamGewijzigd) {
            m_naamGewijzigd = false;
            // Rebuilt once the focus has moved, so a click on the list hits the entry the
            // user aimed at.
            QTimer::singleShot(0, this, [this] { navigator()->OnderhoudLijst(); });
        } else if (object == m_rugnummer) {
            const int slot = navigator()->Huidig();
            m_pool.Wielrenners[slot].Rugnummer = NaarPool(m_rugnummer->text());
            QTimer::singleShot(0, this, [this, slot] { ControleerRugnummer(slot); });
        }
    }
    return QDialog::eventFilter(object, event);
}

void Tfrm_wielrenners::ControleerRugnummer(int slot) {
    // The warning waits until the click that moved the focus is complete, and is not
    // shown once the dialog has closed.
    if (!isVisible())
        return;
    if (QApplication::mouseButtons() != Qt::NoButton) {
        // Still pressed: wait for the release, wherever in the program it goes.
        if (m_rugnummerWacht == 0)
            qApp->installEventFilter(this);
        m_rugnummerWacht = slot;
        return;
    }
    if (RugnummerKomtVoor(m_pool, slot))
        dialogen().Melding(this, NaarQt(RugnummerDubbel), MeldingSoort::Waarschuwing);
}

void Tfrm_wielrenners::StopWachten() {
    if (m_rugnummerWacht > 0)
        qApp->removeEventFilter(this);
    m_rugnummerWacht = 0;
}

// OK, Escape and the window's close button: a pending bib check is dropped, then the
// navigator writes the riders file.
bool Tfrm_wielrenners::VoorSluiten() {
    StopWachten();
    return true;
}

std::optional<std::string> Tfrm_wielrenners::Weigering(int slot) {
    return WaaromRennerNietWissen(m_pool, slot);
}

void Tfrm_wielrenners::WisRecord(int slot) {
    WisRenner(m_pool, slot, Vandaag());
}

// The team alone is no content: a new rider may start in the team shown.
std::optional<std::string> Tfrm_wielrenners::OntbrekendeSleutel(int slot) {
    const TWielrenner& r = m_pool.Wielrenners[slot];
    if (Bezet(r) || (TrimRechts(r.Rugnummer.sv()).empty() && !r.Nederlander && !r.Uitgevallen))
        return std::nullopt;
    return "Deze wielrenner heeft nog geen naam; zonder naam wordt hij niet bewaard.";
}

// Every field edits the record directly: nothing waits outside it.
void Tfrm_wielrenners::BewaarWachtend() {}

void Tfrm_wielrenners::ToonRecord() {
    Toon();
}

MogelijkeFout Tfrm_wielrenners::SchrijfTabel() {
    return SchrijfWielrenners(m_pool);
}

} // namespace koersgok
