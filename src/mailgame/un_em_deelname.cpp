/*
 * Two dialogs. Tfrm_bericht shows one message read-only, as its decoded lines or its raw source.
 * Tfrm_em_deelname handles one participation message: ToonPostbusBericht and KiesBestand load
 * m_huidigBericht and count it in m_getoond, and showEvent and FormActivate then fill the labels
 * and enable the buttons from the subject and from whether the message was already processed.
 * Verwerk runs the analysis and asks where the participant goes. It then either calls VoerIn at
 * once or sends a confirmation through the mail worker and calls VoerIn from the answer. VoerIn's
 * data travels in a shared Invoer, and m_getoond tells whether the window still shows that same
 * message.
 */
#include "mailgame/un_em_deelname.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStringDecoder>
#include <QVBoxLayout>
#include <algorithm>

#include "mailbericht/mailopmaak.h"
#include "mailgame/bevestiging.h"
#include "mailgame/deelname.h"
#include "mailgame/onversleuteld.h"
#include "platform/altletters.h"
#include "platform/bediening.h"
#include "platform/dialogen.h"
#include "platform/tekst_qt.h"
#include "pool/tekst.h"

namespace koersgok {

namespace {

// Shown in the three message labels until FormActivate fills them.
const QString Onbekend = QStringLiteral("?????");

// A text of the rules (Windows-1252) for a message box; "\n\r" is one line break.
QString Tekst(std::string_view cp1252) {
    // Only the pair "\n\r" is collapsed, so "a\n\rb" becomes "a\nb", while a lone "\r" or "\r\n"
    // stays as it is.
    return NaarQt(cp1252).replace(QLatin1String("\n\r"), QLatin1String("\n"));
}

// The organiser answers the questions of entering a participant in the program's dialogs.
class DialoogVragen : public InvoerVragen {
public:
    explicit DialoogVragen(QWidget* ouder) : m_ouder(ouder) {}
    // True when the organiser agrees to replace the participant who already has that name.
    bool Vervangen() override {
        return dialogen().Vraag(m_ouder, Tekst(NaamBestaatVraag), Tekst(NaamBestaatTitel));
    }
    // A cancelled input gives nullopt. Otherwise the typed name is converted back to the pool's
    // text with NaarPool.
    std::optional<std::string> NieuweNaam(const std::string& voorstel) override {
        const auto naam = dialogen().Invoer(m_ouder, Tekst(NieuweNaamTitel), Tekst(NieuweNaamVraag),
                                            NaarQt(voorstel));
        if (!naam)
            return std::nullopt;
        return NaarPool(*naam);
    }

private:
    QWidget* m_ouder;
};

QLabel* Label(QWidget* ouder, const char* naam, const QString& tekst) {
    auto* l = new QLabel(tekst, ouder);
    l->setObjectName(QString::fromLatin1(naam));
    l->setTextFormat(Qt::PlainText); // texts from a message are never markup
    return l;
}

// A text from a message (a sender, a subject, a name) on one line whatever its length: what
// does not fit ends in "…" and the whole text is its tool tip. The window never widens for
// it and its layout never changes with it (a wrapped sender pushed the buttons out of place).
class EenRegelLabel : public QLabel {
public:
    using QLabel::QLabel;
    // The width asked for is capped at 400 pixels: a natural width of 900 asks for 400, and empty
    // text asks for 0. The height is always one font line.
    QSize sizeHint() const override {
        return {QLabel::sizeHint().width() > 0 ? std::min(QLabel::sizeHint().width(), 400) : 0,
                fontMetrics().height()};
    }
    // A minimum width of 0 lets the layout shrink the label to nothing; paintEvent then cuts the
    // text to fit.
    QSize minimumSizeHint() const override { return {0, fontMetrics().height()}; }

protected:
    // Paints the text itself instead of leaving it to QLabel, so the text is cut to the width of
    // contentsRect and ends in "…" on the right, always on one line.
    void paintEvent(QPaintEvent*) override {
        QPainter schilder(this);
        const QRect vak = contentsRect();
        const QString getoond = fontMetrics().elidedText(text(), Qt::ElideRight, vak.width());
        schilder.drawText(vak, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, getoond);
    }
    // The tip depends on the width, so it is worked out again after every resize.
    void resizeEvent(QResizeEvent* e) override {
        QLabel::resizeEvent(e);
        WerkTipBij();
    }
    // setText does not call WerkTipBij, so a new text gets its tip here, just before a tool tip
    // would show.
    bool event(QEvent* e) override {
        if (e->type() == QEvent::ToolTip)
            WerkTipBij();
        return QLabel::event(e);
    }

private:
    void WerkTipBij() {
        // A tip appears only when the full text is wider than the box; otherwise the tip is
        // cleared, so a text that fits shows none.
        setToolTip(fontMetrics().horizontalAdvance(text()) > contentsRect().width() ? text()
                                                                                    : QString());
    }
};

QLabel* BerichtLabel(QWidget* ouder, const char* naam, const QString& tekst) {
    auto* l = new EenRegelLabel(tekst, ouder);
    l->setObjectName(QString::fromLatin1(naam));
    l->setTextFormat(Qt::PlainText); // texts from a message are never markup
    // The Ignored horizontal policy makes the layout disregard the label's own width, so a long
    // sender never widens the window. Fixed keeps the height at one line.
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    return l;
}

// A line of our own (Dutch, short): it wraps.
QLabel* MeldingLabel(QWidget* ouder, const char* naam) {
    // Starts empty; FormActivate and ZetBezig set its text.
    QLabel* l = Label(ouder, naam, QString());
    l->setWordWrap(true);
    return l;
}

// Keeps a window within the screen it is on: never wider or taller than what is available.
void BinnenScherm(QWidget* venster) {
    const QScreen* scherm = venster->screen();
    // Without a screen, the window is left as it is.
    if (!scherm)
        return;
    const QRect ruimte = scherm->availableGeometry();
    // Example: with 1280x720 available, a window of 1400x600 becomes 1280x600.
    venster->setMaximumSize(ruimte.size());
    if (venster->width() > ruimte.width() || venster->height() > ruimte.height())
        venster->resize(std::min(venster->width(), ruimte.width()),
                        std::min(venster->height(), ruimte.height()));
}

// The source of a message: UTF-8 when it is that, else each byte one Latin-1 letter, so a
// message in any charset shows every byte it has. NUL would end the text in the editor.
QString BronTekst(const std::string& bron) {
    // Stateless decoding sets hasError on any invalid byte. The whole source is then read again as
    // Latin-1, rather than mixing the two charsets: a lone byte 0xE9 shows as é.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString tekst = utf8(QByteArrayView(bron.data(), static_cast<qsizetype>(bron.size())));
    if (utf8.hasError())
        tekst = QString::fromLatin1(bron.data(), static_cast<qsizetype>(bron.size()));
    tekst.replace(QChar(u'\0'), QChar::ReplacementCharacter);
    return tekst;
}

} // namespace

Tfrm_bericht::Tfrm_bericht(const Bericht& bericht, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Tfrm_bericht"));
    setWindowTitle(QStringLiteral("Bericht tonen"));
    // Each line is decoded as UTF-8 on its own. Only an empty list gets the placeholder; a message
    // with one empty line shows as blank.
    QStringList regels;
    for (const std::string& r : bericht.regels)
        regels << QString::fromUtf8(r.data(), static_cast<qsizetype>(r.size()));
    m_tekst = regels.isEmpty() ? QStringLiteral("(Het bericht bevat geen tekst.)")
                               : regels.join(QLatin1Char('\n'));
    // Both texts are prepared once, so ticking "Bron tonen" only swaps what is shown.
    m_bron = BronTekst(bericht.bron);

    auto* rooster = new QGridLayout;
    rooster->addWidget(Label(this, "lbl_afzender1", QStringLiteral("Afzender:")), 0, 0);
    rooster->addWidget(BerichtLabel(this, "lbl_afzender2", NaarQt(bericht.afzender)), 0, 1);
    rooster->addWidget(Label(this, "lbl_onderwerp1", QStringLiteral("Onderwerp:")), 1, 0);
    rooster->addWidget(BerichtLabel(this, "lbl_onderwerp2", NaarQt(bericht.onderwerp)), 1, 1);
    rooster->setColumnStretch(1, 1);
    m_toonBron = Vinkje(this, "chk_bron", QStringLiteral("Bron tonen"), false);
    m_toonBron->setToolTip(QStringLiteral("Het bericht tonen zoals het binnenkwam, met alle "
                                          "kopregels"));
    m_inhoud = new QPlainTextEdit(this);
    m_inhoud->setObjectName(QStringLiteral("mem_bericht"));
    m_inhoud->setReadOnly(true);
    m_inhoud->setMinimumSize(420, 260);
    auto* ok = KnopZonderEnter(this, "btn_ok", QStringLiteral("OK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_toonBron, &QCheckBox::toggled, this, [this] { ToonInhoud(); });

    auto* onder = new QHBoxLayout;
    onder->addWidget(m_toonBron);
    onder->addStretch(1);
    onder->addWidget(ok);
    auto* kolom = new QVBoxLayout(this);
    kolom->addLayout(rooster);
    kolom->addWidget(m_inhoud, 1);
    kolom->addLayout(onder);
    // Fills the editor for the first time: the box starts unticked, so the decoded text is shown
    // without the source.
    ToonInhoud();
    GeefAltLetters(this);
}

Tfrm_bericht::~Tfrm_bericht() = default;

void Tfrm_bericht::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Runs after the base showEvent, when the window has its screen and its size.
    BinnenScherm(this);
}

void Tfrm_bericht::ToonInhoud() {
    // The source keeps its lines as they are; the text wraps like a letter.
    const bool bron = m_toonBron->isChecked();
    m_inhoud->setLineWrapMode(bron ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    m_inhoud->setPlainText(bron ? m_bron : m_tekst);
}

// A copy of everything VoerIn needs, taken when Verwerk was clicked. getoond is m_getoond at that
// moment, opslaan and wissen are the boxes as ticked then, and slot is the place chosen for the
// participant.
struct Tfrm_em_deelname::Invoer {
    int getoond;
    Bericht bericht;
    TDeelnemer deelnemer;
    int slot;
    std::vector<std::string> analyse;
    bool geldigAdres;
    bool opslaan;
    bool wissen;
    WisBericht wis;
    BijAfloop bijAfloop;
};

Tfrm_em_deelname::Tfrm_em_deelname(Poule& pool, QWidget* parent) : QDialog(parent), m_pool(pool) {
    setObjectName(QStringLiteral("Tfrm_em_deelname"));
    setWindowTitle(QStringLiteral("Email: deelname-formulieren"));

    m_deletein = Vinkje(this, "chk_deletein",
                        QStringLiteral("Wis bericht uit postbus na verwerking"), false);
    m_opslaan = Vinkje(this, "chk_opslaan",
                       QStringLiteral("Inhoud van bericht opslaan in tekstbestand"), true);
    m_bevestiging =
        Vinkje(this, "chk_bevestiging", QStringLiteral("Verstuur bevestiging deelname"), true);

    auto* groep = new QGroupBox(QStringLiteral("Kenmerken bericht:"), this);
    groep->setObjectName(QStringLiteral("gb_bericht"));
    m_naam2 = BerichtLabel(groep, "lbl_naam2", Onbekend);
    m_deelnemer2 = BerichtLabel(groep, "lbl_deelnemer2", Onbekend);
    m_email2 = BerichtLabel(groep, "lbl_email2", Onbekend);
    auto* rooster = new QGridLayout(groep);
    rooster->addWidget(Label(groep, "lbl_naam1", QStringLiteral("Naam:")), 0, 0);
    rooster->addWidget(m_naam2, 0, 1);
    rooster->addWidget(Label(groep, "lbl_deelnemer", QStringLiteral("Deelnemer:")), 1, 0);
    rooster->addWidget(m_deelnemer2, 1, 1);
    rooster->addWidget(Label(groep, "lbl_email1", QStringLiteral("Email:")), 2, 0);
    rooster->addWidget(m_email2, 2, 1);
    rooster->setColumnStretch(1, 1);
    m_verwerkt = MeldingLabel(this, "lbl_verwerkt");

    m_openen = KnopZonderEnter(this, "btn_openen", QStringLiteral("Bericht openen..."),
                               QStringLiteral("Een opgeslagen bericht (.eml) openen"));
    m_analyse = KnopZonderEnter(this, "btn_analyse", QStringLiteral("Analyseer"),
                                QStringLiteral("Bericht bekijken zonder te verwerken"));
    m_verwerking = KnopZonderEnter(this, "btn_verwerking", QStringLiteral("Verwerk"),
                                   QStringLiteral("Bericht definitief verwerken"));
    m_tonen = KnopZonderEnter(this, "btn_tonen", QStringLiteral("Bericht tonen"),
                              QStringLiteral("De tekst en de bron van het bericht bekijken"));
    m_ok = KnopZonderEnter(this, "btn_ok", QStringLiteral("OK"));
    m_ok->setDefault(true);

    m_resultaat = Uitvoervak(this, "mem_resulaatin", 420, 260);
    auto* lblResultaat = Label(this, "lbl_resultaatin", QStringLiteral("&Inhoud van het bericht:"));
    lblResultaat->setTextFormat(Qt::AutoText);
    lblResultaat->setBuddy(m_resultaat);

    // The window is already visible when a file is opened here, so showEvent does not run again
    // and FormActivate is called directly.
    connect(m_openen, &QPushButton::clicked, this, [this] {
        if (KiesBestand())
            FormActivate();
    });
    connect(m_analyse, &QPushButton::clicked, this, &Tfrm_em_deelname::btn_analyseClick);
    connect(m_verwerking, &QPushButton::clicked, this, &Tfrm_em_deelname::btn_verwerkingClick);
    connect(m_tonen, &QPushButton::clicked, this, [this] {
        // A modal viewer of the current message that lasts only until exec returns.
        Tfrm_bericht tonen(m_huidigBericht, this);
        tonen.exec();
    });
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* knoppen = new QHBoxLayout;
    knoppen->addWidget(m_openen);
    knoppen->addWidget(m_tonen);
    knoppen->addStretch(1);
    knoppen->addWidget(m_analyse);
    knoppen->addWidget(m_verwerking);
    auto* onder = KnoppenRij({m_ok});
    auto* kolom = new QVBoxLayout(this);
    kolom->addWidget(m_deletein);
    kolom->addWidget(m_opslaan);
    kolom->addWidget(m_bevestiging);
    kolom->addWidget(groep);
    kolom->addWidget(m_verwerkt);
    kolom->addLayout(knoppen);
    kolom->addWidget(lblResultaat);
    kolom->addWidget(m_resultaat, 1);
    kolom->addLayout(onder);
    GeefAltLetters(this);
}

Tfrm_em_deelname::~Tfrm_em_deelname() = default;

void Tfrm_em_deelname::ToonPostbusBericht(const Bericht& bericht, WisBericht wis,
                                          BijAfloop bijAfloop) {
    // The callbacks belong to this message only. exec blocks until the window closes, and
    // showEvent fills it.
    m_huidigBericht = bericht;
    m_wis = std::move(wis);
    m_bijAfloop = std::move(bijAfloop);
    // Each new message raises the count, so an answer to an earlier message's confirmation does
    // not change this message's label.
    ++m_getoond;
    exec();
}

bool Tfrm_em_deelname::MetBevestiging() const {
    return m_bevestiging->isChecked();
}

bool Tfrm_em_deelname::MetOpslaan() const {
    return m_opslaan->isChecked();
}

bool Tfrm_em_deelname::ToonBerichtBestand() {
    if (!KiesBestand())
        return false;
    // The window is shown only when a file was read.
    exec();
    return true;
}

bool Tfrm_em_deelname::KiesBestand() {
    BestandKeuze keuze;
    keuze.titel = QStringLiteral("Bericht openen");
    keuze.filter = QStringLiteral("Berichten (*.eml *.txt);;Alle bestanden (*)");
    keuze.map = QString::fromStdString(m_pool.WerkMap.string());
    const QStringList gekozen =
        dialogen().OpenBestanden(isVisible() ? this : parentWidget(), keuze);
    if (gekozen.isEmpty())
        return false;
    // When several files are chosen, only the first is read.
    const BerichtBestand gelezen = LeesBerichtBestand(gekozen.first().toStdString());
    if (!gelezen.bericht) {
        dialogen().Melding(isVisible() ? this : parentWidget(),
                           QString::fromStdString(gelezen.fout), MeldingSoort::Fout,
                           QStringLiteral("Fout"));
        return false;
    }
    m_huidigBericht = *gelezen.bericht;
    m_wis = nullptr; // a message from a file is not in the mailbox
    m_bijAfloop = nullptr;
    ++m_getoond;
    return true;
}

void Tfrm_em_deelname::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    BinnenScherm(this);
    // A spontaneous show comes from the window system, for instance after the window was
    // minimised. Only a show by the program resets the labels and the result box.
    if (!e->spontaneous())
        FormActivate();
}

void Tfrm_em_deelname::FormActivate() {
    m_resultaat->clear();
    const FormulierTekst velden(m_huidigBericht);
    m_naam2->setText(NaarQt(m_huidigBericht.afzender));
    m_deelnemer2->setText(NaarQt(velden.Veld("naam")));
    m_email2->setText(NaarQt(velden.Veld("email")));
    // The processed check is made only for a participation message.
    const bool deelname = IsDeelnameBericht(m_huidigBericht.onderwerp);
    const bool verwerkt = deelname && IsVerwerkt(m_pool, m_huidigBericht.kenmerk);
    m_analyse->setEnabled(deelname && !m_bezig);
    // Verwerk is enabled only for an unprocessed participation message while no confirmation is
    // under way. The delete box is enabled only when there is a deletion callback, that is, for a
    // mailbox message.
    m_verwerking->setEnabled(deelname && !verwerkt && !m_bezig);
    m_deletein->setEnabled(static_cast<bool>(m_wis));
    // Three cases: a processed message says so; a participation message or one without kenmerk
    // gets no text; any other message gets the hint about the subject.
    m_verwerkt->setText(verwerkt ? QStringLiteral("Dit bericht is al verwerkt.")
                        : deelname || m_huidigBericht.kenmerk.empty()
                            ? QString()
                            : QStringLiteral("Dit is geen deelnamebericht: het onderwerp bevat "
                                             "geen \"KG:DEELNAME\"."));
}

void Tfrm_em_deelname::ToonAnalyse(const std::vector<std::string>& regels) {
    QStringList tekst;
    for (const std::string& r : regels)
        tekst << NaarQt(r);
    m_resultaat->setPlainText(tekst.join(QLatin1Char('\n')));
}

void Tfrm_em_deelname::Meld(const QString& tekst) {
    dialogen().Melding(this, tekst, MeldingSoort::Fout, QStringLiteral("Fout"));
}

std::vector<std::string> Tfrm_em_deelname::Analyseer() {
    std::vector<std::string> opmerkingen;
    // m_nieuweDeelnemer is passed in here, and btn_verwerkingClick reads it right after calling
    // this.
    std::vector<std::string> analyse =
        koersgok::VerwerkBericht(m_pool, m_huidigBericht, m_nieuweDeelnemer, &opmerkingen);
    return AnalyseMetOpmerkingen(std::move(analyse), opmerkingen);
}

void Tfrm_em_deelname::btn_analyseClick() {
    ToonAnalyse(Analyseer());
}

// While a confirmation is under way, Openen, Analyseer and Verwerk are disabled. Passing false
// enables all three again, whatever FormActivate had chosen.
void Tfrm_em_deelname::ZetBezig(bool bezig) {
    m_bezig = bezig;
    for (QPushButton* k : {m_openen, m_analyse, m_verwerking})
        k->setEnabled(!bezig);
    if (bezig)
        m_verwerkt->setText(QStringLiteral("De bevestiging wordt verstuurd..."));
}

void Tfrm_em_deelname::btn_verwerkingClick() {
    // Checked again at the moment of the click, not taken from the state FormActivate showed. A
    // failed lookup stops before any question is asked.
    const VerwerktStand al = ZoekVerwerkt(m_pool, m_huidigBericht.kenmerk);
    if (al.fout) {
        ToonFout(this, *al.fout);
        return;
    }
    if (al.verwerkt) {
        Meld(QStringLiteral("Dit bericht is al verwerkt: de deelnemer is er al."));
        return;
    }
    // The analysis is shown first and is copied into Invoer for the text file.
    const std::vector<std::string> analyse = Analyseer();
    ToonAnalyse(analyse);
    // Every question comes before anything is sent, written or entered: an answer that
    // stops leaves no trace.
    DialoogVragen vragen(this);
    // Every question about the name is asked through DialoogVragen. Geannuleerd returns silently
    // because it was the organiser's own choice.
    const InvoerUitkomst plaats = KiesPlaats(m_pool, m_nieuweDeelnemer, vragen);
    switch (plaats.soort) {
    case InvoerUitkomst::Soort::GeenNaam:
        Meld(Tekst(GeenNaamMelding));
        return;
    case InvoerUitkomst::Soort::Vol:
    case InvoerUitkomst::Soort::Fout:
        Meld(Tekst(NietVerwerktMelding));
        return;
    case InvoerUitkomst::Soort::Geannuleerd:
        return;
    case InvoerUitkomst::Soort::Ingevoerd:
        break;
    }
    // Trailing spaces are trimmed first. An empty address counts as valid, so only a non-empty bad
    // address leads to the question.
    const std::string adres = TrimRechts(m_nieuweDeelnemer.Email.sv());
    const bool geldigAdres = adres.empty() || IsMailadres(adres);
    // The default answer is No; a No returns before anything is written or sent.
    if (!geldigAdres && !dialogen().VraagStandaardNee(
                            this,
                            QStringLiteral("Het e-mailadres \"%1\" in het bericht is geen geldig "
                                           "adres.\nDe deelnemer toch opnemen, zonder bevestiging?")
                                .arg(NaarQt(adres)),
                            QStringLiteral("Ongeldig e-mailadres")))
        return;
    // Shared, so the callback's copy refers to this one Invoer. The box states are taken now, so
    // changing a box later does not change what happens to this message.
    auto invoer = std::make_shared<Invoer>(
        Invoer{m_getoond, m_huidigBericht, m_nieuweDeelnemer, plaats.slot, analyse, geldigAdres,
               m_opslaan->isChecked(), m_deletein->isChecked(), m_wis, m_bijAfloop});
    // Without a confirmation, the participant is entered at once; with an invalid address,
    // bijAfloop later hears ZonderAdres.
    if (!m_bevestiging->isChecked() || !geldigAdres) {
        VoerIn(*invoer);
        return;
    }
    // The mail is built before any connection, so an error in building it stops before the network
    // is used.
    auto mail = StelMailSamen(BevestigingOpmaak(m_pool, m_nieuweDeelnemer));
    if (auto* fout = std::get_if<std::string>(&mail)) {
        Meld(QStringLiteral("De bevestiging is niet verstuurd.\n") + QString::fromStdString(*fout));
        return;
    }
    const TSysteem& s = m_pool.Systeem;
    const std::string host(s.SmtpHost.sv());
    const Aanmelding login{s.Gebruikersnaam.str(), s.Wachtwoord.str()};
    if (!MagVerbinden(this, MailProtocol::Smtp, host, login)) {
        Meld(QStringLiteral("De bevestiging is niet verstuurd: de verbinding met de SMTP host is "
                            "niet versleuteld."));
        return;
    }
    ZetBezig(true);
    // A fresh afbreker for each send, so done cancels the send that is under way and not an old
    // one.
    m_afbreker = NieuweAfbreker();
    Postwerker().Vraag(
        this, SmtpBericht{host, login, std::get<UitgaandeMail>(std::move(mail))},
        [this, invoer](MailUitkomst<Niets> u) {
            // The "wordt verstuurd" label is cleared only if the window still shows the message
            // this confirmation was for. A send that was cancelled or failed enters nothing.
            ZetBezig(false);
            if (invoer->getoond == m_getoond)
                m_verwerkt->clear();
            if (u.fout) {
                // Closing the window cancelled it: nothing to tell.
                if (!u.fout->afgebroken)
                    Meld(QStringLiteral("De bevestiging is niet verstuurd.\n") +
                         QString::fromStdString(u.fout->tekst));
                return;
            }
            VoerIn(*invoer);
        },
        m_afbreker);
}

void Tfrm_em_deelname::VoerIn(const Invoer& invoer) {
    // VoerIn may run after the window closed; its messages then go to the parent.
    QWidget* venster = isVisible() ? static_cast<QWidget*>(this) : parentWidget();
    // The analysis file is written before entering, and a write failure stops the entering.
    if (invoer.opslaan &&
        !GeenFout(venster, SchrijfAnalyse(m_pool, invoer.deelnemer.Naam.sv(), invoer.analyse)))
        return;
    // Uses the place that KiesPlaats chose before the confirmation was sent.
    const InvoerUitkomst uit = ZetOpPlaats(m_pool, invoer.deelnemer, invoer.slot);
    if (uit.soort == InvoerUitkomst::Soort::Fout) {
        ToonFout(venster, *uit.fout);
        return;
    }
    // Only the window's own message is marked as processed in the labels.
    if (invoer.getoond == m_getoond) {
        m_verwerking->setEnabled(false);
        m_verwerkt->setText(QStringLiteral("Dit bericht is verwerkt."));
    }
    // Only a warning: the participant has already been entered by now.
    if (auto fout = MerkVerwerkt(m_pool, invoer.bericht.kenmerk))
        dialogen().Melding(venster,
                           QStringLiteral("De deelnemer is verwerkt, maar het bericht kon niet als "
                                          "verwerkt worden genoteerd.\n") +
                               QString::fromStdString(fout->Tekst()),
                           MeldingSoort::Waarschuwing, QStringLiteral("Let op"));
    // Told before the deletion, and ZonderAdres when the organiser accepted an invalid address.
    if (invoer.bijAfloop)
        invoer.bijAfloop(invoer.geldigAdres ? Afloop::Verwerkt : Afloop::ZonderAdres);
    // Deletes only when the box was ticked at the click and the message came from the mailbox.
    if (invoer.wissen && invoer.wis)
        invoer.wis();
}

void Tfrm_em_deelname::done(int r) {
    // Closing never waits: a confirmation still under way is cancelled, and the connection
    // is ended by the mail worker.
    if (m_bezig)
        Postwerker().Afbreken(m_afbreker);
    // Sent on every close, also when no confirmation was sent.
    Postwerker().Stuur(SmtpSluit{});
    QDialog::done(r);
}

} // namespace koersgok
