/*
 * Runs the dialog that mails chosen files with a covering text to participants picked from the
 * pool's addresses. Two AdresLijst lists trade entries through the arrow buttons, double-clicks
 * and drag and drop, each move going through Verplaats. The connect and send buttons hand SMTP
 * requests to the Postwerker under one Afbreker. m_bezig blocks new requests while one runs, and
 * m_verbonden decides whether the connect button connects or disconnects and whether sending may
 * start. The client's step reports come back through BijStap as log lines, and done cancels what
 * runs and queues a close before the dialog ends.
 */
#include "mailgame/un_sendemail.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "mailbericht/mailopmaak.h"
#include "mailgame/onversleuteld.h"
#include "mailgame/verzending.h"
#include "platform/altletters.h"
#include "platform/bediening.h"
#include "platform/dialogen.h"
#include "platform/tekst_qt.h"

namespace koersgok {

namespace {

// A child label of ouder that carries the object name naam and has the widget it describes as its
// buddy, so Qt gives that widget focus when the label's shortcut is used.
QLabel* Label(QWidget* ouder, const char* naam, const QString& tekst, QWidget* buddy) {
    auto* l = new QLabel(tekst, ouder);
    l->setObjectName(QString::fromLatin1(naam));
    l->setBuddy(buddy);
    return l;
}

// Moves the entry of row rij to the end of the other list.
void Verplaats(QListWidget* van, int rij, QListWidget* naar) {
    // A negative row moves nothing, and neither does a row past the end; currentRow gives -1 when
    // the list has no current item.
    if (rij < 0 || rij >= van->count())
        return;
    // takeItem removes the item from van without deleting it, and addItem gives it to naar, so the
    // same item object moves with its text.
    naar->addItem(van->takeItem(rij));
}

} // namespace

// Dragging and dropping are both switched on, with move as the default action; which drops are
// taken is decided by the handlers below, against m_partner.
AdresLijst::AdresLijst(QWidget* parent) : QListWidget(parent) {
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
}

void AdresLijst::dragEnterEvent(QDragEnterEvent* e) {
    // Only a drag that started in the partner list is accepted. A drag from this list itself, from
    // another widget or from outside is ignored, and so is any drag while no partner is set, so
    // the list can neither reorder itself nor take foreign data.
    if (e->source() == m_partner && m_partner)
        e->acceptProposedAction();
    else
        e->ignore();
}

void AdresLijst::dragMoveEvent(QDragMoveEvent* e) {
    // Qt asks again as the cursor moves over the list, so the same test is repeated here, or a
    // refused drag could still be dropped.
    if (e->source() == m_partner && m_partner)
        e->acceptProposedAction();
    else
        e->ignore();
}

void AdresLijst::dropEvent(QDropEvent* e) {
    // The drop itself is checked once more against the partner, because enter and move acceptance
    // alone do not stop a drop from arriving.
    if (e->source() != m_partner || !m_partner) {
        e->ignore();
        return;
    }
    // The dragged entry moves to the end of this list; nothing else is taken from the drop.
    Verplaats(m_partner, m_partner->currentRow(), this);
    // Verplaats has already taken the item out of the partner, which is the current row there
    // during a drag. IgnoreAction keeps the source view from treating the drag as a move and
    // removing rows of its own.
    e->setDropAction(Qt::IgnoreAction);
    e->accept();
}

Tfrm_sendemail::Tfrm_sendemail(Poule& pool, QWidget* parent) : Dialoog(parent), m_pool(pool) {
    setObjectName(QStringLiteral("Tfrm_sendemail"));
    setWindowTitle(QStringLiteral("Versturen (be)stand(en) via email"));

    m_beschikbaar = new AdresLijst(this);
    m_beschikbaar->setObjectName(QStringLiteral("lb_beschikbaar"));
    m_selected = new AdresLijst(this);
    m_selected->setObjectName(QStringLiteral("lb_selected"));
    // Each list names the other as its partner; while m_partner is null, every drop onto that list
    // is refused.
    m_beschikbaar->ZetPartner(m_selected);
    m_selected->ZetPartner(m_beschikbaar);
    m_add =
        KnopZonderEnter(this, "btn_add", QStringLiteral(">"), QStringLiteral("Voeg deelnemer toe"));
    m_alle = KnopZonderEnter(this, "btn_alle", QStringLiteral(">>"),
                             QStringLiteral("Voeg alle deelnemers toe"));
    m_remove = KnopZonderEnter(this, "btn_remove", QStringLiteral("<"),
                               QStringLiteral("Verwijder uit lijst"));
    m_none = KnopZonderEnter(this, "btn_none", QStringLiteral("<<"),
                             QStringLiteral("Verwijder iedereen"));
    // The covering text of the message, capped at 90 pixels high so the lists above keep most of
    // the room.
    m_onderwerp = new QPlainTextEdit(this);
    m_onderwerp->setObjectName(QStringLiteral("mem_onderwerp"));
    m_onderwerp->setMaximumHeight(90);
    m_bijlagen = new QListWidget(this);
    m_bijlagen->setObjectName(QStringLiteral("lb_bijlagen"));
    m_bladeren = new QToolButton(this);
    m_bladeren->setObjectName(QStringLiteral("btn_bijlagen"));
    m_bladeren->setText(QStringLiteral("..."));
    m_bladeren->setToolTip(QStringLiteral("Kies te verzenden bestand(en)"));
    m_connect = KnopZonderEnter(this, "btn_connect", QStringLiteral("Verbinden"));
    m_send = KnopZonderEnter(this, "btn_send", QStringLiteral("Versturen"));
    m_annuleren = KnopZonderEnter(this, "btn_annuleren", QStringLiteral("Annuleren"));
    m_details = new QPlainTextEdit(this);
    m_details->setObjectName(QStringLiteral("mem_details"));
    // Read-only: only Log writes to it, and FormActivate empties it.
    m_details->setReadOnly(true);
    m_details->setFixedWidth(280); // the log column: the window grows by it, nothing else moves
    m_lblStatus =
        Label(this, "lbl_status", QStringLiteral("Overzicht statusberichten:"), m_details);

    // The buttons act on the current row of their list, while a double-click acts on the row of
    // the clicked item.
    connect(m_add, &QPushButton::clicked, this,
            [this] { Verplaats(m_beschikbaar, m_beschikbaar->currentRow(), m_selected); });
    connect(m_remove, &QPushButton::clicked, this,
            [this] { Verplaats(m_selected, m_selected->currentRow(), m_beschikbaar); });
    connect(m_alle, &QPushButton::clicked, this, [this] {
        // Taking row 0 again and again empties the list: each take shifts the rest up, and the
        // entries arrive at the end of the other list in their own order. For example, [a,b,c]
        // added to [x] gives [x,a,b,c].
        while (m_beschikbaar->count() > 0)
            Verplaats(m_beschikbaar, 0, m_selected);
    });
    connect(m_none, &QPushButton::clicked, this, [this] {
        while (m_selected->count() > 0)
            Verplaats(m_selected, 0, m_beschikbaar);
    });
    connect(m_beschikbaar, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* i) {
        Verplaats(m_beschikbaar, m_beschikbaar->row(i), m_selected);
    });
    connect(m_selected, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* i) {
        Verplaats(m_selected, m_selected->row(i), m_beschikbaar);
    });
    connect(m_bladeren, &QToolButton::clicked, this, &Tfrm_sendemail::Bladeren);
    connect(m_connect, &QPushButton::clicked, this, &Tfrm_sendemail::btn_connectClick);
    connect(m_send, &QPushButton::clicked, this, &Tfrm_sendemail::btn_sendClick);
    // Annuleren rejects, which ends in done() below, so cancelling also aborts running work and
    // closes the connection.
    connect(m_annuleren, &QPushButton::clicked, this, &QDialog::reject);

    auto* pijlen = new QVBoxLayout;
    pijlen->addStretch(1);
    // The four arrow buttons sit between two equal stretches, so they stay centred between the
    // lists.
    for (QPushButton* k : {m_add, m_alle, m_remove, m_none})
        pijlen->addWidget(k);
    pijlen->addStretch(1);
    auto* lijsten = new QGridLayout;
    lijsten->addWidget(
        Label(this, "lbl_beschikbaar", QStringLiteral("Deelnemers met e-mail:"), m_beschikbaar), 0,
        0);
    lijsten->addWidget(
        Label(this, "lbl_selected", QStringLiteral("Verstuur bericht aan:"), m_selected), 0, 2);
    lijsten->addWidget(m_beschikbaar, 1, 0);
    lijsten->addLayout(pijlen, 1, 1);
    lijsten->addWidget(m_selected, 1, 2);
    auto* bijlagen = new QHBoxLayout;
    bijlagen->addWidget(m_bijlagen, 1);
    bijlagen->addWidget(m_bladeren, 0, Qt::AlignTop);
    auto* knoppen = KnoppenRij({m_connect, m_send, m_annuleren});
    // m_linksVak holds everything but the log, so that ToonLog can freeze its width while the log
    // column comes or goes.
    m_linksVak = new QWidget(this);
    m_linksVak->setObjectName(QStringLiteral("pnl_links"));
    auto* links = new QVBoxLayout(m_linksVak);
    links->setContentsMargins(0, 0, 0, 0);
    links->addLayout(lijsten);
    links->addWidget(
        Label(this, "lbl_onderwerp", QStringLiteral("Begeleidende tekst:"), m_onderwerp));
    links->addWidget(m_onderwerp);
    links->addWidget(
        Label(this, "lbl_bijlagen", QStringLiteral("Te verzenden bestanden:"), m_bijlagen));
    links->addLayout(bijlagen);
    links->addLayout(knoppen);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(m_lblStatus);
    rechts->addWidget(m_details, 1);
    auto* rij = new QHBoxLayout(this);
    // The left panel takes all extra width (stretch 1), while the log column keeps the fixed width
    // set above.
    rij->addWidget(m_linksVak, 1);
    rij->addLayout(rechts);
    // The log comes with the first sending: the first opening is as wide as every later one,
    // so the width the user gave the dialog is not lost to a log that is hidden right away.
    m_lblStatus->setVisible(false);
    m_details->setVisible(false);
}

Tfrm_sendemail::~Tfrm_sendemail() = default;

// Resets the dialog: the log is hidden and emptied, the button text goes back to "Verbinden", both
// lists and the attachments are cleared, the text returns to the default, and the addresses are
// offered afresh from the pool.
void Tfrm_sendemail::FormActivate() {
    ToonLog(false);
    ZetTekstMetLetter(m_connect, QStringLiteral("Verbinden"));
    m_beschikbaar->clear();
    m_selected->clear();
    m_details->clear();
    m_bijlagen->clear();
    m_onderwerp->setPlainText(NaarQt(VerzendStandaardTekst));
    // Only participants with both a name and an e-mail are offered, in slot order, and all of them
    // start on the left.
    for (const std::string& adres : VerzendAdressen(m_pool))
        m_beschikbaar->addItem(NaarQt(adres));
}

void Tfrm_sendemail::ToonLog(bool zichtbaar) {
    // Nothing is done when the log already has the asked visibility while the window is on screen.
    // Before the window is shown the call always goes on, so adjustSize below still runs.
    if (m_details->isVisible() == zichtbaar && isVisible())
        return;
    // Only the log column comes or goes: the window grows or shrinks by its width, and the
    // lists, text and buttons keep their place and size (their width taken before showing the
    // log lays the window out anew).
    const int breedte = m_linksVak->width();
    m_lblStatus->setVisible(zichtbaar);
    m_details->setVisible(zichtbaar);
    // While hidden, there is no width given by the user to keep, so the window is simply fitted to
    // its contents.
    if (!isVisible()) {
        adjustSize();
        return;
    }
    // The panel is frozen at its measured width, the layout is recomputed, and the window takes
    // the layout's width hint at its current height. For example, with the panel at 500 wide,
    // showing the log widens the window by the 280 of the log plus the layout spacing, and hiding
    // it gives that width back.
    m_linksVak->setFixedWidth(breedte);
    layout()->activate();
    resize(layout()->sizeHint().width(), height());
    // Lifting the freeze again lets the user resize the panel with the window afterwards.
    m_linksVak->setMinimumWidth(0);
    m_linksVak->setMaximumWidth(QWIDGETSIZE_MAX);
}

void Tfrm_sendemail::Log(const QString& regel) {
    m_details->appendPlainText(regel);
}

// Opens a multi-file chooser in the pool's working folder, with HTML first among the filters. Each
// chosen path is appended as it is, with no check against paths already listed.
void Tfrm_sendemail::Bladeren() {
    BestandKeuze keuze;
    keuze.titel = QStringLiteral("Kies te verzenden bestand(en)");
    keuze.filter = QStringLiteral("HTML-bestanden (*.html *.htm);;CSV-bestanden (*.csv);;"
                                  "TXT-bestand (*.txt);;alle bestanden (*)");
    keuze.standaardExtensie = QStringLiteral("html");
    keuze.map = QString::fromStdString(m_pool.WerkMap.string());
    keuze.meerdere = true;
    for (const QString& pad : dialogen().OpenBestanden(this, keuze))
        m_bijlagen->addItem(pad);
}

void Tfrm_sendemail::ZetBezig(bool bezig) {
    m_bezig = bezig;
    m_send->setEnabled(!bezig);
    m_connect->setEnabled(!bezig);
    // Each new task gets a fresh Afbreker, so m_afbreker always belongs to the task started last,
    // the one done() cancels.
    if (bezig)
        m_afbreker = NieuweAfbreker();
}

// Records the state and relabels the button only; the connection itself lives in the worker.
void Tfrm_sendemail::ZetVerbonden(bool verbonden) {
    m_verbonden = verbonden;
    ZetTekstMetLetter(m_connect,
                      verbonden ? QStringLiteral("Verbreken") : QStringLiteral("Verbinden"));
}

void Tfrm_sendemail::btn_connectClick() {
    // Ignored while a request runs, although ZetBezig also disables the button then.
    if (m_bezig)
        return;
    // verloop routes the client's step reports into BijStap, which turns them into log lines.
    const SmtpVerloop verloop = [this](SmtpStap stap, const std::string& t) { BijStap(stap, t); };
    if (m_verbonden) {
        // Disconnecting clears the state at once and queues a close with no result handler and no
        // Afbreker, so it never marks the dialog as busy.
        ZetVerbonden(false);
        Postwerker().Vraag<SmtpSluit>(this, SmtpSluit{verloop}, nullptr);
        return;
    }
    ToonLog(true);
    const TSysteem& s = m_pool.Systeem;
    const Aanmelding login{s.Gebruikersnaam.str(), s.Wachtwoord.str()};
    // When MagVerbinden says no, nothing is requested; the log, shown a line earlier, stays
    // visible.
    if (!MagVerbinden(this, MailProtocol::Smtp, s.SmtpHost.sv(), login))
        return;
    ZetBezig(true);
    Postwerker().Vraag(
        this, SmtpVerbind{std::string(s.SmtpHost.sv()), login, verloop},
        [this](MailUitkomst<Niets> u) {
            // Busy ends before the outcome is handled. Success marks the dialog connected, and a
            // failure shows a message box unless it was a cancellation.
            ZetBezig(false);
            if (!u.fout)
                return ZetVerbonden(true);
            if (!u.fout->afgebroken)
                dialogen().Melding(this, QString::fromStdString(u.fout->tekst), MeldingSoort::Fout,
                                   QStringLiteral("Fout"));
        },
        m_afbreker);
}

void Tfrm_sendemail::btn_sendClick() {
    if (m_bezig)
        return;
    // Sending needs a connection made first through btn_connectClick.
    if (!m_verbonden) {
        dialogen().Melding(this, QStringLiteral("Je moet eerst verbinding maken."));
        return;
    }
    std::vector<std::string> gekozen;
    // Every entry in the right-hand list is taken, in list order, as pool text.
    for (int i = 0; i < m_selected->count(); ++i)
        gekozen.push_back(NaarPool(m_selected->item(i)->text()));
    Verzending v = MaakVerzending(m_pool.Systeem, gekozen, NaarPool(m_onderwerp->toPlainText()));
    for (const std::string& adres : v.overgeslagen)
        Log(QStringLiteral("Geadresseerde ") + NaarQt(adres) +
            QStringLiteral(" overgeslagen: geen geldig e-mailadres."));
    // The skipped entries are logged first; when none is left, nothing is requested.
    if (v.deelnemers.empty()) {
        Log(QStringLiteral("Er is geen geadresseerde met een geldig e-mailadres gekozen."));
        return;
    }
    // The request is the message, an attachment list filled just below, the recipients and the
    // same step callback as when connecting.
    SmtpBestanden verzoek{std::move(v.opmaak),
                          {},
                          std::move(v.deelnemers),
                          [this](SmtpStap stap, const std::string& t) { BijStap(stap, t); }};
    for (int i = 0; i < m_bijlagen->count(); ++i)
        verzoek.bijlagen.emplace_back(m_bijlagen->item(i)->text().toStdString());
    ZetBezig(true);
    Postwerker().Vraag(
        this, std::move(verzoek),
        [this](MailUitkomst<Niets> u) {
            // On success nothing is added here, because the steps have already logged it. A
            // failure logs its text unless it was cancelled, and a failure that broke the
            // connection puts the button back to "Verbinden", so the next send needs a new
            // connection.
            ZetBezig(false);
            if (!u.fout)
                return;
            if (!u.fout->afgebroken)
                Log(QString::fromStdString(u.fout->tekst));
            if (u.fout->verbroken)
                ZetVerbonden(false);
        },
        m_afbreker);
}

void Tfrm_sendemail::BijStap(SmtpStap stap, const std::string& tekst) {
    const QString t = QString::fromStdString(tekst); // file names and addresses: UTF-8
    // One log line per step; the text t is used only by the steps that name a file or an address.
    switch (stap) {
    case SmtpStap::Verbonden:
        return Log(QStringLiteral("Verbonden."));
    case SmtpStap::Verbroken:
        return Log(QStringLiteral("Verbinding verbroken"));
    case SmtpStap::Verzenden:
        return Log(QStringLiteral("Versturen bericht."));
    case SmtpStap::CoderenBegin:
        return Log(QStringLiteral("Coderen ") + t);
    case SmtpStap::CoderenEind:
        return Log(t + QStringLiteral(" gecodeerd"));
    case SmtpStap::Verzonden:
        return Log(QStringLiteral("Bericht succesvol verstuurd."));
    case SmtpStap::Mislukt:
        return Log(QStringLiteral("Versturen bericht niet gelukt."));
    case SmtpStap::OntvangerGeweigerd:
        return Log(QStringLiteral("Geadresseerde ") + t + QStringLiteral(" niet gevonden."));
    case SmtpStap::BijlageOntbreekt:
        return Log(QStringLiteral("Bijlage ") + t + QStringLiteral(" niet gevonden."));
    case SmtpStap::AanmeldenMislukt:
        return Log(QStringLiteral("Aanmelden niet gelukt."));
    }
}

void Tfrm_sendemail::done(int r) {
    // Closing never waits: what is under way is cancelled and the worker ends the connection.
    if (m_bezig) {
        // Cancelling and clearing busy comes first, so the close sent below does not wait behind a
        // running task.
        Postwerker().Afbreken(m_afbreker);
        ZetBezig(false);
    }
    // The close is sent even when no connection was made, with an SmtpSluit that carries no step
    // callback, so no log lines come after the dialog ends.
    ZetVerbonden(false);
    Postwerker().Stuur(SmtpSluit{});
    QDialog::done(r);
}

} // namespace koersgok
