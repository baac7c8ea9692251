/*
 * Lists the organiser's POP3 mailbox through the mail worker, keeps a per-message state in
 * PostbusGeheugen, and lets the organiser open, delete or batch-enter participation messages.
 * Ophalen sends a PopLijst request. The worker answers with BijLijst for the numbers and uids,
 * BijKop for each header, and BijLijstKlaar at the end; that end waits in m_naVullen until the
 * model reports Gevuld. "Verwerk alle nieuwe" is a chain of callbacks: VolgendeNieuwe fetches a
 * message, BijNieuwBericht checks it, BijBevestigd sends the optional confirmation, and
 * NieuwIngevoerd enters it and loops back until EindeNieuwe sums up. Every callback carries the
 * m_ronde it started in and is dropped once Reset or done has raised it, while ZetBezig keeps two
 * jobs from overlapping.
 */
#include "mailgame/un_emailproces.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>
#include <set>

#include "mailbericht/bericht.h"
#include "mailgame/bevestiging.h"
#include "mailgame/deelname.h"
#include "mailgame/onversleuteld.h"
#include "mailgame/un_em_deelname.h"
#include "platform/bediening.h"
#include "platform/dialogen.h"
#include "platform/mail/mime.h"
#include "platform/reservekopie_vraag.h"
#include "platform/tekst_qt.h"
#include "pool/tekst.h"

namespace koersgok {

namespace {

// Short names for the model's column indices, used with Cel; Kolommen is the column count and
// sizes the width table in the constructor.
constexpr int Nr = PostbusModel::Nr, Afzender = PostbusModel::Afzender,
              Onderwerp = PostbusModel::Onderwerp, Kolommen = PostbusModel::Kolommen;

// Appended both to the status line and to error dialogs whenever the session is found broken.
const QString DrukOphalen = QStringLiteral("Druk op \"Ophalen\" om opnieuw te verbinden.");

// Plain text, so a subject or sender shown here is never read as rich text; word wrap lets the
// long explanations fit the dialog's width.
QLabel* Tekstlabel(QWidget* ouder, const char* naam, const QString& tekst) {
    auto* l = new QLabel(tekst, ouder);
    l->setObjectName(QString::fromLatin1(naam));
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    return l;
}

// A failure for the organiser: a broken connection asks to press Ophalen.
std::string FoutTekst(const MailFout& f) {
    return f.verbroken ? f.tekst + "\n" + DrukOphalen.toStdString() : f.tekst;
}

// "Verwerk alle nieuwe" enters only participants whose name is free: nothing to ask.
class GeenVragen : public InvoerVragen {
public:
    // Answering no and offering no other name means that KiesPlaats cannot place a participant who
    // would need a question; NieuwIngevoerd then ends the batch with NietVerwerktMelding.
    bool Vervangen() override { return false; }
    std::optional<std::string> NieuweNaam(const std::string&) override { return std::nullopt; }
};

} // namespace

// State of one batch run, owned by m_alles only while the run lasts; EindeNieuwe and done take it
// away, which is why every batch callback checks m_alles.
struct Tfrm_emailproces::AllesNieuw {
    std::vector<std::string> uids; // the new participation messages, in the list's order
    // Index of the next uid to take; once a uid is taken it is that message's 1-based position, as
    // shown in "Verwerken: %1 van %2".
    std::size_t volgende = 0;
    // Copied from the message dialog once, when the batch starts, so a later change there does not
    // alter a run under way.
    bool bevestigen = true;
    bool opslaan = true;
    // Counted in NieuwIngevoerd; alVerwerkt counts messages whose kenmerk ZoekVerwerkt already
    // found as processed.
    int verwerkt = 0;
    int alVerwerkt = 0;
    // One line per message left for the organiser, in the form "Nr n, name: reason", listed in the
    // summary.
    QStringList teBeoordelen;
    // Failures to record what was done (the mailbox list file, MerkVerwerkt), shown in the summary
    // under "Niet als verwerkt genoteerd".
    QStringList waarschuwingen;
    // The message under way.
    std::string uid;
    // Kept here because the message outlives the asynchronous confirmation and is needed again in
    // NieuwIngevoerd.
    Bericht bericht;
    TDeelnemer deelnemer{};
    std::vector<std::string> analyse;
    bool nietBewaard = false; // the list of the mailbox could not be written (reported once)
};

Tfrm_emailproces::Tfrm_emailproces(Poule& pool, QWidget* parent) : Dialoog(parent), m_pool(pool) {
    setObjectName(QStringLiteral("Tfrm_emailproces"));
    setWindowTitle(QStringLiteral("Email verwerken"));
    // Made before the rest, since Bezig and the message callbacks consult it.
    m_deelname = new Tfrm_em_deelname(pool, this);

    auto* label1 = Tekstlabel(this, "Label1",
                              QStringLiteral("Deelnemers die per e-mail meedoen, worden hier uit "
                                             "de postbus gelezen en ingevoerd."));
    QFont vet = label1->font();
    vet.setBold(true);
    label1->setFont(vet);
    auto* verbinden = Tekstlabel(
        this, "lbl_verbinden",
        QStringLiteral("\"Ophalen\" opent de postbus van de instellingen en haalt de lijst van de "
                       "berichten op; alleen nieuwe berichten worden opnieuw gelezen. Dubbelklik "
                       "op een bericht om het te bekijken of te verwerken."));
    m_connect = KnopZonderEnter(this, "btn_connect", QStringLiteral("Ophalen"));
    m_afbreken = KnopZonderEnter(this, "btn_afbreken", QStringLiteral("Afbreken"),
                                 QStringLiteral("Het ophalen of verwerken stoppen"));
    // Only usable while work runs; ZetBezig switches it together with the other buttons.
    m_afbreken->setEnabled(false);
    m_bestand = KnopZonderEnter(this, "btn_bestand", QStringLiteral("Bericht openen..."),
                                QStringLiteral("Een opgeslagen bericht (.eml) verwerken"));
    m_wis = KnopZonderEnter(this, "btn_wis", QStringLiteral("Wis bericht"),
                            QStringLiteral("Het gekozen bericht uit de postbus wissen"));
    m_alle = KnopZonderEnter(
        this, "btn_verwerkalle", QStringLiteral("Verwerk alle nieuwe"),
        QStringLiteral("Elk nieuw deelnamebericht verwerken; wat een beslissing vraagt "
                       "blijft staan"));
    auto* overzicht = Tekstlabel(
        this, "lbl_overzicht",
        QStringLiteral("Overzicht van de berichten in de postbus (alleen berichten van Koersgok "
                       "worden gebruikt, de rest wordt genegeerd) Dubbelklik om een bericht te "
                       "verwerken of in te zien:"));

    // The model reads the remembered headers and states from m_geheugen, so changes there reach
    // the view only through Gewijzigd, Opgehaald or Verwijder.
    m_model = new PostbusModel(m_geheugen, this);
    m_overzicht = new QTableView(this);
    m_overzicht->setObjectName(QStringLiteral("asg_overzicht"));
    m_overzicht->setModel(m_model);
    // One width per column; the array's size is Kolommen, so it has to follow the model's columns.
    const int breedtes[Kolommen] = {40, 200, 150, 130, 70, 160};
    for (int k = 0; k < Kolommen; ++k)
        m_overzicht->setColumnWidth(k, breedtes[k]);
    m_overzicht->horizontalHeader()->setStretchLastSection(true);
    m_overzicht->verticalHeader()->hide();
    // Read-only rows chosen as a whole, one at a time: currentIndex().row() in btn_wisClick is
    // then the message the organiser picked.
    m_overzicht->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_overzicht->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_overzicht->setSelectionMode(QAbstractItemView::SingleSelection);
    m_overzicht->setMinimumSize(780, 240);

    m_status = Tekstlabel(this, "lbl_bericht1", QString());
    m_ok = KnopZonderEnter(this, "btn_ok", QStringLiteral("OK"));

    connect(m_connect, &QPushButton::clicked, this, &Tfrm_emailproces::btn_connectClick);
    // Sets the cancel flag of the current job's Afbreker; the worker and VolgendeNieuwe both check
    // it.
    connect(m_afbreken, &QPushButton::clicked, this, [this] { Postwerker().Afbreken(m_afbreker); });
    connect(m_bestand, &QPushButton::clicked, this, [this] { m_deelname->ToonBerichtBestand(); });
    connect(m_wis, &QPushButton::clicked, this, &Tfrm_emailproces::btn_wisClick);
    connect(m_alle, &QPushButton::clicked, this, &Tfrm_emailproces::btn_allesClick);
    connect(m_overzicht, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { asg_overzichtDblClick(i.row()); });
    connect(m_model, &PostbusModel::Gevuld, this, [this] {
        // exchange clears m_naVullen before the call, so the end of a listing runs at most once,
        // and a Reset in between leaves nothing to run.
        if (auto naVullen = std::exchange(m_naVullen, nullptr))
            naVullen();
    });
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* knoppen = new QHBoxLayout;
    knoppen->addWidget(m_connect);
    knoppen->addWidget(m_afbreken);
    knoppen->addWidget(m_bestand);
    knoppen->addStretch(1);
    knoppen->addWidget(m_wis);
    knoppen->addWidget(m_alle);
    auto* onder = new QHBoxLayout;
    onder->addWidget(m_status, 1);
    onder->addWidget(m_ok);
    auto* kolom = new QVBoxLayout(this);
    kolom->addWidget(label1);
    kolom->addWidget(verbinden);
    kolom->addLayout(knoppen);
    kolom->addWidget(overzicht);
    kolom->addWidget(m_overzicht, 1);
    kolom->addLayout(onder);
}

Tfrm_emailproces::~Tfrm_emailproces() = default;

// Also true while the message dialog still has work of its own, such as a confirmation on its way.
bool Tfrm_emailproces::Bezig() const {
    return m_bezig || m_deelname->Bezig();
}

void Tfrm_emailproces::Reset() {
    ++m_ronde; // what is still on its way belongs to the list before
    // A listing end that was waiting for the rows is dropped as well; its callbacks would be
    // ignored anyway.
    m_naVullen = nullptr;
    m_opgehaald = 0;
    m_model->Leeg();
    m_status->clear();
}

// Disables every action button except OK while busy. Each busy period gets a fresh Afbreker, so a
// cancelled earlier job does not leave the new one cancelled.
void Tfrm_emailproces::ZetBezig(bool bezig) {
    m_bezig = bezig;
    for (QPushButton* k : {m_connect, m_bestand, m_wis, m_alle})
        k->setEnabled(!bezig);
    m_afbreken->setEnabled(bezig);
    if (bezig) {
        m_afbreker = NieuweAfbreker();
        // Focus moves to Afbreken because the button that started the work has just been disabled.
        m_afbreken->setFocus();
    }
}

void Tfrm_emailproces::Meld(const std::string& fout) {
    dialogen().Melding(this, QString::fromStdString(fout), MeldingSoort::Fout,
                       QStringLiteral("Fout"));
}

// On a broken session the window is marked unconnected, so opening, deleting and the batch refuse
// until Ophalen; otherwise it is only an error dialog.
void Tfrm_emailproces::MeldVerbroken(const std::string& fout, bool verbroken) {
    if (!verbroken) {
        Meld(fout);
        return;
    }
    m_verbonden = false;
    m_status->setText(QStringLiteral("De verbinding met de postbus is verbroken. ") + DrukOphalen);
    Meld(fout + "\n" + DrukOphalen.toStdString());
}

void Tfrm_emailproces::SchrijfGeheugen() {
    // A failed write only warns; the file is keyed to the pool by PostbusGeheugen::Bestand.
    if (auto fout = m_geheugen.Schrijf(PostbusGeheugen::Bestand(m_pool)))
        dialogen().Melding(this,
                           QStringLiteral("De lijst van de postbus is niet bewaard; het volgende "
                                          "ophalen haalt alle berichten opnieuw op.\n") +
                               QString::fromStdString(fout->Tekst()),
                           MeldingSoort::Waarschuwing, QStringLiteral("Let op"));
}

// --- Ophalen ---

void Tfrm_emailproces::btn_connectClick() {
    if (m_bezig)
        return;
    // Raising the round first means answers from an earlier listing are ignored from here on.
    Reset();
    m_verbonden = false;
    // A failed load warns but does not stop the listing.
    if (auto fout = m_geheugen.Laad(PostbusGeheugen::Bestand(m_pool)))
        dialogen().Melding(this,
                           QStringLiteral("De bewaarde lijst van de postbus is niet gelezen; alle "
                                          "berichten worden opnieuw opgehaald.\n") +
                               QString::fromStdString(fout->Tekst()),
                           MeldingSoort::Waarschuwing, QStringLiteral("Let op"));
    if (m_geheugen.beschadigd > 0)
        dialogen().Melding(this,
                           QStringLiteral("%1 regel(s) van de bewaarde lijst van de postbus waren "
                                          "beschadigd; die berichten worden opnieuw opgehaald.")
                               .arg(m_geheugen.beschadigd),
                           MeldingSoort::Waarschuwing, QStringLiteral("Let op"));
    // The remembered uids go with the request so the worker can tell them from new messages.
    PopLijst lijst;
    for (const auto& [uid, regel] : m_geheugen.regels)
        lijst.bekend.insert(uid);
    // Messages marked TeWissen go with the request as well, so a deletion the server never
    // confirmed is sent again in this session.
    lijst.teWissen = m_geheugen.TeWissen();
    const TSysteem& s = m_pool.Systeem;
    lijst.host = s.PopHost.sv();
    lijst.login = {s.Gebruikersnaam.str(), s.Wachtwoord.str()};
    // If the connection is refused here, nothing has started and the window is not busy.
    if (!MagVerbinden(this, MailProtocol::Pop3, lijst.host, lijst.login))
        return;
    ZetBezig(true);
    m_status->setText(QStringLiteral("Verbinden met de postbus..."));
    // Each callback captures this round and compares it with m_ronde when its answer arrives.
    const int ronde = m_ronde;
    lijst.bijLijst = [this, ronde](const PopNummers& uidl) { BijLijst(ronde, uidl); };
    lijst.bijKop = [this, ronde](int, const std::string& uid, const std::string& koppen) {
        // Headers are parsed by the same LeesBericht as whole messages, which fills the sender and
        // subject.
        BijKop(ronde, uid, LeesBericht(koppen));
    };
    Postwerker().Vraag(
        this, std::move(lijst),
        [this, ronde](MailUitkomst<Niets> u) { BijLijstKlaar(ronde, u.fout); }, m_afbreker);
}

// Builds the rows from the server's list. For example, with 10 messages, of which 7 are remembered
// and 1 of those is TeWissen, there are 9 rows and the status reads "Ophalen: 6 van 9"; each
// BijKop then raises the 6 until it reaches 9.
void Tfrm_emailproces::BijLijst(int ronde, const std::vector<std::pair<int, std::string>>& uidl) {
    if (ronde != m_ronde)
        return;
    std::vector<std::string> aanwezig;
    std::vector<PostbusModel::Rij> rijen;
    m_opgehaald = 0;
    for (const auto& [nummer, uid] : uidl) {
        // Added before the TeWissen skip, so Houd keeps the deletion mark of a message that is
        // still on the server.
        aanwezig.push_back(uid);
        const auto regel = m_geheugen.regels.find(uid);
        const bool bekend = regel != m_geheugen.regels.end();
        if (bekend && regel->second.staat == PostStaat::TeWissen)
            continue; // deleted: the server is told again in this session
        rijen.push_back({nummer, uid, bekend});
        // Remembered rows count as already fetched, since their headers are in m_geheugen.
        m_opgehaald += bekend;
    }
    // What is no longer in the mailbox is forgotten.
    m_geheugen.Houd(aanwezig);
    // The list shows its rows in steps: a long one never holds up the window.
    m_model->Zet(std::move(rijen));
    m_status->setText(QStringLiteral("Ophalen: %1 van %2").arg(m_opgehaald).arg(m_model->Aantal()));
}

void Tfrm_emailproces::BijKop(int ronde, const std::string& uid, const Bericht& kop) {
    if (ronde != m_ronde)
        return;
    // A uid with no row in the list is ignored.
    const int rij = RijVan(uid);
    if (rij < 0)
        return;
    // Stores the sender and subject, and Opgehaald sets the row's opgehaald flag, on which both
    // the cancelled listing and btn_allesClick rely.
    m_geheugen.NeemKopOp(uid, kop.afzender, kop.onderwerp);
    m_model->Opgehaald(rij);
    ++m_opgehaald;
    m_status->setText(QStringLiteral("Ophalen: %1 van %2").arg(m_opgehaald).arg(m_model->Aantal()));
}

void Tfrm_emailproces::BijLijstKlaar(int ronde, const std::optional<MailFout>& fout) {
    if (ronde != m_ronde)
        return;
    // The listing ends when the list shows every row (Reset forgets it).
    if (!m_model->Volledig()) {
        // The error is copied into the closure; Reset or done clears it if the rows never
        // complete.
        m_naVullen = [this, fout] { LijstKlaar(fout); };
        return;
    }
    LijstKlaar(fout);
}

// Has three outcomes: success, a cancel after some rows were shown, and a failure that empties the
// list.
void Tfrm_emailproces::LijstKlaar(const std::optional<MailFout>& fout) {
    ZetBezig(false);
    SchrijfGeheugen();
    if (!fout) {
        m_verbonden = true;
        m_status->setText(m_model->Aantal() == 0
                              ? QStringLiteral("Er zijn op dit moment geen berichten in de postbus")
                              : QStringLiteral("Er zijn in totaal %1 berichten aanwezig.")
                                    .arg(m_model->Aantal()));
        Q_EMIT Klaar();
        return;
    }
    if (fout->afgebroken && m_model->Aantal() > 0) {
        // Cancelled: what was fetched stays listed (and remembered); the rest comes with the
        // next Ophalen.
        const int totaal = m_model->Aantal();
        // Walks backwards so removing a row does not move the rows not yet checked. With rows 0 to
        // 4, where 1 and 3 lack headers, row 3 goes first and then row 1.
        for (int rij = totaal - 1; rij >= 0; --rij)
            if (!m_model->Rijen()[rij].opgehaald)
                m_model->Verwijder(rij);
        m_status->setText(QStringLiteral("Afgebroken: %1 van %2 berichten opgehaald. Druk op "
                                         "\"Ophalen\" om verder te gaan.")
                              .arg(m_opgehaald)
                              .arg(totaal));
        Q_EMIT Klaar();
        return;
    }
    // The list would no longer match the mailbox: it starts again empty.
    Reset();
    // A cancel with an empty list ends up here too, and is then reported as a plain error, not as
    // a broken connection.
    MeldVerbroken(fout->tekst, fout->verbroken && !fout->afgebroken);
    Q_EMIT Klaar();
}

// --- one message ---

void Tfrm_emailproces::asg_overzichtDblClick(int rij) {
    // Set before the busy check, so even a refused double-click echoes the row number and subject.
    m_status->setText(QString::number(rij + 1) + QLatin1Char('=') + m_model->Cel(rij, Onderwerp));
    if (m_bezig || rij >= m_model->Aantal())
        return;
    if (!m_verbonden) {
        MeldVerbroken("Er is geen verbinding met de postbus.", true);
        return;
    }
    // The uid is captured rather than the row, because rows can shift before the reply; BijGeopend
    // finds the row again by uid.
    const std::string uid = m_model->Rijen()[rij].uid;
    const int ronde = m_ronde;
    ZetBezig(true);
    Postwerker().Vraag(
        this, PopHaal{m_model->Rijen()[rij].nummer},
        [this, ronde, uid](MailUitkomst<std::string> u) {
            if (ronde != m_ronde)
                return;
            if (u.fout) {
                // On error the busy state ends here; on success BijGeopend ends it.
                ZetBezig(false);
                MeldVerbroken(u.fout->tekst, u.fout->verbroken);
                Q_EMIT Klaar();
                return;
            }
            BijGeopend(ronde, uid, u.waarde);
        },
        m_afbreker);
}

void Tfrm_emailproces::BijGeopend(int ronde, const std::string& uid, const std::string& ruw) {
    if (ronde != m_ronde)
        return;
    ZetBezig(false);
    const int rij = RijVan(uid);
    // A message whose row has gone since the request is dropped, after the window stopped being
    // busy.
    if (rij < 0)
        return;
    const Bericht bericht = LeesBericht(ruw);
    // Only messages whose subject marks them as participation messages are offered for entry;
    // others are only displayed.
    if (!IsDeelnameBericht(bericht.onderwerp)) {
        // Other mail is only shown, so the organiser sees what arrived.
        Tfrm_bericht tonen(bericht, this);
        tonen.exec();
        Q_EMIT Klaar();
        return;
    }
    {
        // operator[] creates the entry if it is missing; name and email from the form let the list
        // and the batch summary show who sent it.
        PostRegel& regel = m_geheugen.regels[uid];
        const FormulierTekst velden(bericht);
        regel.naam = velden.Veld("naam");
        regel.email = velden.Veld("email");
        m_model->Gewijzigd(rij);
        SchrijfGeheugen();
    }
    // What becomes of the message reaches the list when it happens, also after the message
    // dialog closed: its confirmation travels through the mail worker.
    m_deelname->ToonPostbusBericht(
        bericht, [this, uid] { Wis(uid, false); },
        [this, uid](Tfrm_em_deelname::Afloop a) { BijAfloop(uid, a); });
    // Checked again afterwards: the row must still be there and the round unchanged. Only a Nieuw
    // state is upgraded, so a state set by BijAfloop, such as AdresOngeldig, is not overwritten.
    if (const int nu = RijVan(uid); nu >= 0 && ronde == m_ronde &&
                                    IsVerwerkt(m_pool, bericht.kenmerk) &&
                                    m_geheugen.regels[uid].staat == PostStaat::Nieuw) {
        m_geheugen.regels[uid].staat = PostStaat::Verwerkt;
        m_model->Gewijzigd(nu);
        SchrijfGeheugen();
    }
    Q_EMIT Klaar();
}

void Tfrm_emailproces::BijAfloop(const std::string& uid, Tfrm_em_deelname::Afloop afloop) {
    // An outcome for a message the memory has forgotten is ignored.
    const auto regel = m_geheugen.regels.find(uid);
    if (regel == m_geheugen.regels.end())
        return;
    // A message without a valid address is marked AdresOngeldig; any other outcome is marked
    // Verwerkt.
    regel->second.staat = afloop == Tfrm_em_deelname::Afloop::ZonderAdres ? PostStaat::AdresOngeldig
                                                                          : PostStaat::Verwerkt;
    m_model->Gewijzigd(RijVan(uid));
    SchrijfGeheugen();
}

// --- Wis bericht ---

void Tfrm_emailproces::btn_wisClick() {
    // The row is read before the busy check; without a current index it is -1 and the organiser is
    // asked to pick one.
    const int rij = m_overzicht->currentIndex().isValid() ? m_overzicht->currentIndex().row() : -1;
    if (m_bezig)
        return;
    if (rij < 0 || rij >= m_model->Aantal()) {
        m_status->setText(QStringLiteral("Kies eerst het bericht dat gewist moet worden."));
        return;
    }
    if (!m_verbonden) {
        MeldVerbroken("Er is geen verbinding met de postbus.", true);
        return;
    }
    const auto cel = [this, rij](int k) { return m_model->Cel(rij, k); };
    // The question defaults to no, and declining changes nothing.
    if (!dialogen().VraagStandaardNee(
            this,
            QStringLiteral("Bericht %1 (\"%2\" van %3) uit de postbus wissen?")
                .arg(cel(Nr), cel(Onderwerp), cel(Afzender)),
            QStringLiteral("Bericht wissen")))
        return;
    // gevraagd true: this deletion marks the window busy until the server answers.
    Wis(m_model->Rijen()[rij].uid, true);
}

void Tfrm_emailproces::Wis(const std::string& uid, bool gevraagd) {
    const int rij = RijVan(uid);
    if (rij < 0)
        return;
    // The server's message number is read before Verwijder removes the row it comes from.
    const int nummer = m_model->Rijen()[rij].nummer;
    // Remembered first: when the server never confirms (the window closes, the program ends,
    // the line breaks), the next listing deletes it again.
    m_geheugen.regels[uid].staat = PostStaat::TeWissen;
    SchrijfGeheugen();
    m_model->Verwijder(rij);
    const int ronde = m_ronde;
    // A deletion asked for by the message dialog (gevraagd false) runs without locking the window.
    if (gevraagd)
        ZetBezig(true);
    // Not cancelled by Afbreken or by closing the window: the worker finishes the deletion.
    Postwerker().Vraag(
        this, PopWis{nummer}, [this, ronde, nummer, gevraagd](MailUitkomst<Niets> u) {
            if (ronde != m_ronde)
                return;
            if (gevraagd)
                ZetBezig(false);
            if (u.fout) {
                // The entry stays TeWissen, so the next listing sends the deletion again.
                if (u.fout->verbroken)
                    m_verbonden = false;
                m_status->setText(
                    QStringLiteral("Bericht %1 wordt bij het volgende ophalen gewist.")
                        .arg(nummer));
                Meld("Het bericht is nog niet uit de postbus gewist; dat gebeurt bij het volgende "
                     "ophalen.\n" +
                     FoutTekst(*u.fout));
            } else {
                m_status->setText(QStringLiteral("Bericht %1 is gewist.").arg(nummer));
            }
            Q_EMIT Klaar();
        });
}

// --- Verwerk alle nieuwe ---

void Tfrm_emailproces::btn_allesClick() {
    if (m_bezig)
        return;
    if (!m_verbonden) {
        MeldVerbroken("Er is geen verbinding met de postbus.", true);
        return;
    }
    auto alles = std::make_unique<AllesNieuw>();
    // Takes only rows whose header is fetched, whose entry is remembered and whose subject marks a
    // participation message, and which are still Nieuw; messages already Verwerkt, TeBeoordelen or
    // AdresOngeldig are skipped.
    for (const PostbusModel::Rij& r : m_model->Rijen()) {
        const auto regel = m_geheugen.regels.find(r.uid);
        if (r.opgehaald && regel != m_geheugen.regels.end() &&
            IsDeelnameBericht(regel->second.onderwerp) && regel->second.staat == PostStaat::Nieuw)
            alles->uids.push_back(r.uid);
    }
    if (alles->uids.empty()) {
        dialogen().Melding(this, QStringLiteral("Er zijn geen nieuwe deelnameberichten."),
                           MeldingSoort::Informatie, QStringLiteral("Verwerk alle nieuwe"));
        return;
    }
    // The participants file as it was before the batch, in a backup (or none when the
    // organiser goes on without).
    if (!MaakReservekopieVoor(this, m_pool, Aanleiding::Email))
        return;
    alles->bevestigen = m_deelname->MetBevestiging();
    alles->opslaan = m_deelname->MetOpslaan();
    m_alles = std::move(alles);
    ZetBezig(true);
    // Starts the chain; each step ends by calling VolgendeNieuwe or EindeNieuwe.
    VolgendeNieuwe();
}

void Tfrm_emailproces::VolgendeNieuwe() {
    AllesNieuw& a = *m_alles;
    // What became of the messages so far is kept at once: a kill loses at most the message
    // under way (and that one is never entered twice: see MerkVerwerkt).
    if (auto fout = m_geheugen.Schrijf(PostbusGeheugen::Bestand(m_pool)); fout && !a.nietBewaard) {
        // Only the first write failure is recorded, so the summary does not repeat it once per
        // message.
        a.nietBewaard = true;
        a.waarschuwingen << QString::fromStdString(fout->Tekst());
    }
    // A cancel is seen here between messages; a cancel during a fetch or send comes back through
    // the callback.
    if (m_afbreker->load()) {
        EindeNieuwe("Afgebroken.");
        return;
    }
    int rij = -1;
    // Skips uids whose row has gone. For example, with uids a, b and c where b's row was deleted,
    // the step after a takes b (no row) and then c, leaving volgende at 3: "Verwerken: 3 van 3".
    while (a.volgende < a.uids.size() && rij < 0) {
        a.uid = a.uids[a.volgende++];
        rij = RijVan(a.uid);
    }
    if (rij < 0) {
        EindeNieuwe();
        return;
    }
    m_overzicht->scrollTo(m_model->index(rij, 0));
    m_status->setText(QStringLiteral("Verwerken: %1 van %2").arg(a.volgende).arg(a.uids.size()));
    const int ronde = m_ronde;
    const std::string uid = a.uid;
    Postwerker().Vraag(
        this, PopHaal{m_model->Rijen()[rij].nummer},
        [this, ronde, uid](MailUitkomst<std::string> u) {
            // The batch may have ended (EindeNieuwe, done) while the fetch ran.
            if (ronde != m_ronde || !m_alles)
                return;
            if (!u.fout)
                return BijNieuwBericht(ronde, uid, u.waarde);
            // A cancel does not mark the session as broken.
            if (u.fout->verbroken && !u.fout->afgebroken)
                m_verbonden = false;
            EindeNieuwe(u.fout->afgebroken ? std::string("Afgebroken.") : FoutTekst(*u.fout));
        },
        m_afbreker);
}

void Tfrm_emailproces::BijNieuwBericht(int ronde, const std::string& uid, const std::string& ruw) {
    if (ronde != m_ronde || !m_alles)
        return;
    AllesNieuw& a = *m_alles;
    a.bericht = LeesBericht(ruw);
    a.deelnemer = TDeelnemer{};
    const BerichtAnalyse gelezen = AnalyseerBericht(m_pool, a.bericht, a.deelnemer);
    a.analyse = AnalyseMetOpmerkingen(gelezen.regels, gelezen.opmerkingen);
    PostRegel& regel = m_geheugen.regels[uid];
    const FormulierTekst velden(a.bericht);
    // The form's name and email are stored whatever the outcome, so TeBeoordelen can name the
    // sender.
    regel.naam = velden.Veld("naam");
    regel.email = velden.Veld("email");
    const int rij = RijVan(uid);

    const VerwerktStand al = ZoekVerwerkt(m_pool, a.bericht.kenmerk);
    // A failure to read what was processed stops the batch instead of risking a second entry.
    if (al.fout) {
        EindeNieuwe(al.fout->Tekst());
        return;
    }
    // Already entered earlier, for example before the program was killed, after MerkVerwerkt:
    // counted, marked, and the batch goes on.
    if (al.verwerkt) {
        regel.staat = PostStaat::Verwerkt;
        ++a.alVerwerkt;
        m_model->Gewijzigd(rij);
        VolgendeNieuwe();
        return;
    }
    // A reason for review sets this one message aside; the batch continues.
    if (const std::string reden = TeBeoordelenReden(m_pool, a.deelnemer, gelezen); !reden.empty()) {
        TeBeoordelen(reden);
        return;
    }
    // A participant who cannot be taken in stops the whole batch.
    if (!KanWordenOpgenomen(m_pool, a.deelnemer)) {
        EindeNieuwe(std::string(NietVerwerktMelding));
        return;
    }
    // Without confirmation the participant is entered directly; with it, entry waits until the
    // mail is sent.
    if (!a.bevestigen) {
        NieuwIngevoerd();
        return;
    }
    // The mail is composed before any connection; a composing error stops the batch.
    auto mail = StelMailSamen(BevestigingOpmaak(m_pool, a.deelnemer));
    if (auto* fout = std::get_if<std::string>(&mail)) {
        EindeNieuwe("De bevestiging is niet verstuurd.\n" + *fout);
        return;
    }
    const TSysteem& s = m_pool.Systeem;
    const std::string host(s.SmtpHost.sv());
    const Aanmelding login{s.Gebruikersnaam.str(), s.Wachtwoord.str()};
    // Refusing the connection stops the batch, and nothing about this message has been entered.
    if (!MagVerbinden(this, MailProtocol::Smtp, host, login)) {
        EindeNieuwe("De bevestiging is niet verstuurd: de verbinding met de SMTP host is niet "
                    "versleuteld.");
        return;
    }
    // NieuwIngevoerd runs only from BijBevestigd after the send succeeds, so a participant whose
    // confirmation fails is never entered.
    Postwerker().Vraag(
        this, SmtpBericht{host, login, std::get<UitgaandeMail>(std::move(mail))},
        [this, ronde](MailUitkomst<Niets> u) { BijBevestigd(ronde, u.fout); }, m_afbreker);
}

void Tfrm_emailproces::BijBevestigd(int ronde, const std::optional<MailFout>& fout) {
    if (ronde != m_ronde || !m_alles)
        return;
    if (!fout)
        return NieuwIngevoerd();
    // One address the server refuses for good is that participant's matter: the others go
    // on. A temporary refusal or a failing server stops the batch.
    if (fout->geweigerd && !fout->afgebroken)
        return TeBeoordelen("adres geweigerd door de server");
    if (fout->afgebroken)
        return EindeNieuwe("Afgebroken.");
    EindeNieuwe("De bevestiging is niet verstuurd.\n" + fout->tekst);
}

// The row number falls back to 0 when the row has gone, and the name falls back to the remembered
// sender.
void Tfrm_emailproces::TeBeoordelen(const std::string& reden) {
    AllesNieuw& a = *m_alles;
    PostRegel& regel = m_geheugen.regels[a.uid];
    regel.staat = PostStaat::TeBeoordelen;
    regel.reden = reden;
    const int rij = RijVan(a.uid);
    a.teBeoordelen << QStringLiteral("Nr %1, %2: %3")
                          .arg(rij >= 0 ? m_model->Rijen()[rij].nummer : 0)
                          .arg(NaarQt(regel.naam.empty() ? regel.afzender : regel.naam),
                               QString::fromStdString(reden));
    m_model->Gewijzigd(rij);
    VolgendeNieuwe();
}

void Tfrm_emailproces::NieuwIngevoerd() {
    AllesNieuw& a = *m_alles;
    if (a.opslaan) {
        // The analysis is saved first; a failure stops the batch before the participant is
        // entered.
        if (auto fout = SchrijfAnalyse(m_pool, a.deelnemer.Naam.sv(), a.analyse)) {
            EindeNieuwe(fout->Tekst());
            return;
        }
    }
    GeenVragen vragen;
    const InvoerUitkomst plaats = KiesPlaats(m_pool, a.deelnemer, vragen);
    if (plaats.soort != InvoerUitkomst::Soort::Ingevoerd) {
        EindeNieuwe(std::string(NietVerwerktMelding));
        return;
    }
    // Entry uses the slot chosen by KiesPlaats.
    const InvoerUitkomst uit = ZetOpPlaats(m_pool, a.deelnemer, plaats.slot);
    if (uit.fout) {
        EindeNieuwe(uit.fout->Tekst());
        return;
    }
    // Once the participant is entered, a failure to mark the message only warns; the batch goes
    // on.
    if (auto fout = MerkVerwerkt(m_pool, a.bericht.kenmerk))
        a.waarschuwingen << QString::fromStdString(fout->Tekst());
    // The state is set in memory and written at the start of the next VolgendeNieuwe.
    m_geheugen.regels[a.uid].staat = PostStaat::Verwerkt;
    ++a.verwerkt;
    m_model->Gewijzigd(RijVan(a.uid));
    VolgendeNieuwe();
}

void Tfrm_emailproces::EindeNieuwe(const std::string& fout) {
    // Taking m_alles here makes every later batch callback return at once.
    const std::unique_ptr<AllesNieuw> a = std::move(m_alles);
    ZetBezig(false);
    SchrijfGeheugen();
    // Ends the SMTP session that the confirmations used.
    Postwerker().Stuur(SmtpSluit{});
    QStringList tekst;
    tekst << QStringLiteral("Verwerkt: %1 deelnemer(s).").arg(a->verwerkt);
    if (a->alVerwerkt > 0)
        tekst << QStringLiteral("Al eerder verwerkt: %1 bericht(en).").arg(a->alVerwerkt);
    if (!a->teBeoordelen.isEmpty())
        tekst << QStringLiteral("Te beoordelen (%1, dubbelklik het bericht in de lijst):")
                     .arg(a->teBeoordelen.size())
              << a->teBeoordelen;
    if (!a->waarschuwingen.isEmpty())
        tekst << QStringLiteral("Niet als verwerkt genoteerd:") << a->waarschuwingen;
    if (!fout.empty())
        tekst << QStringLiteral("Gestopt: %1").arg(QString::fromStdString(fout));
    // The status line keeps only the first line. For example, with 3 entered, 1 already processed
    // and 1 to review, it shows "Verwerkt: 3 deelnemer(s)." while the dialog lists all three
    // lines.
    m_status->setText(tekst.front());
    dialogen().Melding(this, tekst.join(QLatin1Char('\n')),
                       fout.empty() ? MeldingSoort::Informatie : MeldingSoort::Fout,
                       QStringLiteral("Verwerk alle nieuwe"));
    Q_EMIT Klaar();
}

void Tfrm_emailproces::done(int r) {
    // Closing never waits for the server: work under way is cancelled (it stops within a
    // second on the worker), and the session ends on the worker, which lets the server
    // carry out the deletions made in it. A deletion it never confirms is done again at the
    // next listing.
    if (m_bezig) {
        Postwerker().Afbreken(m_afbreker);
        // Dropping the batch makes its pending callbacks return without effect.
        m_alles.reset();
        ZetBezig(false);
    }
    SchrijfGeheugen();
    // Answers that arrive after closing, Wis's included, are ignored from here on.
    ++m_ronde;
    m_naVullen = nullptr;
    m_verbonden = false;
    // Closing the POP3 session lets the server carry out the deletions made in it.
    Postwerker().Stuur(PopSluit{});
    QDialog::done(r);
}

} // namespace koersgok
