/*
 * Builds the "Stand mailen" window on TaakVenster. The constructor works out the mailing of the
 * latest stage, loads the log of mails already sent, and fills the heading, the choice of
 * participant and the preview. Versturen runs the sending as a task on another thread, which reads
 * m_poule, m_mailing and m_log and passes m_stop to both the SMTP sessions and the mailing so
 * either can stop. Klaar hands the outcome back to Uitkomst, which reports the counts and opens
 * sending again while mails remain.
 */
#include "mailgame/un_standmail.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "consult/publiceren.h"
#include "mailgame/onversleuteld.h"
#include "mailgame/standmail_smtp.h"
#include "platform/altletters.h"
#include "platform/bediening.h"
#include "platform/dialogen.h"
#include "platform/tekst_qt.h"
#include "pool/tekst.h"

namespace koersgok {

Tfrm_standmail::Tfrm_standmail(Poule& poule, QWidget* parent)
    : TaakVenster(parent), m_poule(poule) {
    ZetKop(this, "frm_standmail", QStringLiteral("Stand mailen"), 0);
    m_kop = new QLabel(this);
    m_kop->setObjectName(QStringLiteral("lbl_kop"));
    m_kop->setWordWrap(true);
    m_deelnemer = new QComboBox(this);
    m_deelnemer->setObjectName(QStringLiteral("cbb_deelnemer"));
    auto* voorbeeldLabel = new QLabel(QStringLiteral("&Voorbeeld van de mail aan:"), this);
    voorbeeldLabel->setBuddy(m_deelnemer);
    m_voorbeeld = new QPlainTextEdit(this);
    m_voorbeeld->setObjectName(QStringLiteral("mem_voorbeeld"));
    m_voorbeeld->setReadOnly(true);
    m_voorbeeld->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont vast(QStringLiteral("Monospace"));
    vast.setStyleHint(QFont::TypeWriter);
    m_voorbeeld->setFont(vast);
    // The preview is sized for 76 characters by 22 lines of a fixed-pitch font, without wrapping,
    // so the lines show as they are laid out in the mail.
    m_voorbeeld->setMinimumSize(m_voorbeeld->fontMetrics().averageCharWidth() * 76,
                                m_voorbeeld->fontMetrics().height() * 22);
    m_versturen = Knop(this, "btn_versturen", QStringLiteral("Ve&rsturen"));
    // The window's first button: before Afbreken and Sluiten in the tab order too.
    setTabOrder(m_versturen, m_afbreken);
    // Together with the line above, this gives the tab order Versturen, Afbreken, Sluiten.
    setTabOrder(m_afbreken, m_sluiten);
    connect(m_deelnemer, &QComboBox::currentIndexChanged, this, &Tfrm_standmail::ToonVoorbeeld);
    connect(m_versturen, &QPushButton::clicked, this, &Tfrm_standmail::Versturen);
    auto* v = new QVBoxLayout(this);
    v->addWidget(m_kop);
    v->addWidget(voorbeeldLabel);
    v->addWidget(m_deelnemer);
    v->addWidget(m_voorbeeld, 1);
    v->addWidget(m_balk);
    v->addWidget(m_status);
    v->addLayout(KnoppenRij({m_versturen, m_afbreken, m_sluiten}));

    const int etappe = LaatsteEtappe(poule);
    // A result of 0 means there is no stage yet. The rest of the constructor is skipped, so
    // m_mailing stays empty and the preview blank.
    if (etappe == 0) {
        m_kop->setText(QStringLiteral("Er is nog geen etappe: er is geen stand om te mailen."));
        m_versturen->setEnabled(false);
        m_deelnemer->setEnabled(false);
        return;
    }
    const PubliceerInstellingen inst = LeesPubliceerInstellingen(poule).instellingen;
    m_mailing = MaakStandMailing(poule, etappe, inst.webadres);
    // When the log fails to load, its error is shown and sending stays off, since the window
    // cannot then tell who already had the mail.
    if (auto fout = m_log.Laad(StandMailLog::Bestand(poule))) {
        m_status->setText(QString::fromStdString(fout->Tekst()));
        m_versturen->setEnabled(false);
    }
    int alGehad = 0;
    for (const StandMail& m : m_mailing.mails) {
        // Counts who already had this stage's mail. For example, with 10 mails of which 3 were
        // had, the heading says 7 participants get a mail, followed by "(3 hadden deze mail al)".
        alGehad += m_log.Gehad(etappe, m.slot, m.adres);
        // Combo entry i stands for mail i; ToonVoorbeeld relies on that order.
        m_deelnemer->addItem(NaarQt(TrimRechts(poule.Deelnemers[m.slot].Naam.sv())) +
                             QStringLiteral(" <") + NaarQt(m.adres) + QLatin1Char('>'));
    }
    const int aantal = static_cast<int>(m_mailing.mails.size());
    QString kop = QStringLiteral("Stand na etappe %1: %2 deelnemers krijgen een eigen mail")
                      .arg(NaarQt(TrimRechts(poule.Etappes[etappe].Afkorting.sv())))
                      .arg(aantal - alGehad);
    if (alGehad > 0)
        kop += QStringLiteral(" (%1 hadden deze mail al)").arg(alGehad);
    kop += QLatin1Char('.');
    if (!m_mailing.zonderAdres.empty()) {
        QStringList namen;
        for (const std::string& n : m_mailing.zonderAdres)
            namen << NaarQt(n);
        kop += QStringLiteral("\nZonder e-mailadres: %1.").arg(namen.join(QStringLiteral(", ")));
    }
    if (!m_mailing.ongeldig.empty()) {
        QStringList namen;
        for (const std::string& n : m_mailing.ongeldig)
            namen << NaarQt(n);
        kop +=
            QStringLiteral("\nGeen geldig e-mailadres: %1.").arg(namen.join(QStringLiteral("; ")));
    }
    m_kop->setText(kop);
    // The range is at least 0–1, because a range of 0–0 makes QProgressBar show a busy indicator
    // when there is nothing to send.
    m_balk->setRange(0, std::max(aantal, 1));
    m_balk->setValue(0);
    // Everyone already had the mail, so there is nothing left to send.
    if (aantal == alGehad)
        m_versturen->setEnabled(false);
    ToonVoorbeeld(m_deelnemer->currentIndex());
    GeefAltLetters(this);
}

void Tfrm_standmail::ToonVoorbeeld(int index) {
    // An index out of range, such as -1 for an empty combo, clears the preview.
    if (index < 0 || index >= static_cast<int>(m_mailing.mails.size())) {
        m_voorbeeld->clear();
        return;
    }
    const MailOpmaak& m = m_mailing.mails[static_cast<std::size_t>(index)].opmaak;
    // Header lines as in a mail; only the first recipient of the mail is shown.
    QString tekst = QStringLiteral("Van: %1 <%2>\nAan: %3\nOnderwerp: %4\n\n")
                        .arg(NaarQt(m.afzenderNaam), NaarQt(m.afzenderAdres),
                             NaarQt(m.ontvangers.front()), NaarQt(m.onderwerp));
    for (const std::string& r : m.regels)
        tekst += NaarQt(r) + QLatin1Char('\n');
    m_voorbeeld->setPlainText(tekst);
}

void Tfrm_standmail::Versturen() {
    const TSysteem& s = m_poule.Systeem;
    const std::string host = s.SmtpHost.str();
    const Aanmelding login{s.Gebruikersnaam.str(), s.Wachtwoord.str()};
    if (!MagVerbinden(this, MailProtocol::Smtp, host, login))
        return;
    m_versturen->setEnabled(false);
    m_status->setText(QStringLiteral("Verbinden met de SMTP-server..."));
    // host and login are captured by value; the task reaches the window's own members through
    // this.
    StartTaak([this, host, login] {
        SmtpSessies smtp;
        smtp.ZetAfbreken(&m_stop);
        MailingUitkomst u;
        // A failed connect counts as cancelled when m_stop is set, and otherwise as stopped, with
        // the error as its only fault.
        if (auto fout = smtp.Verbind(host, login)) {
            if (m_stop)
                u.afgebroken = true;
            else {
                u.gestopt = true;
                u.fouten.push_back(*fout);
            }
        } else {
            // Once connected, the mails go out with progress reported as "n of m" through
            // MeldVoortgang, and the connection is closed afterwards.
            u = VerstuurStandMailing(
                m_poule, m_mailing, m_log, smtp.Zenders(),
                [this](int n, int m) { MeldVoortgang(n, m); }, &m_stop);
            smtp.Verbreek();
        }
        // The outcome is copied into the handler that Klaar hands to the window.
        Klaar([this, u] { Uitkomst(u); });
    });
}

void Tfrm_standmail::Uitkomst(const MailingUitkomst& u) {
    const int aantal = static_cast<int>(m_mailing.mails.size());
    // For example, with 10 mails, 4 sent and 3 already had, 3 are still waiting, and Versturen is
    // enabled again.
    const int wacht = aantal - u.verzonden - u.alGehad;
    QString tekst = QStringLiteral("%1 verstuurd, %2 hadden deze mail al, %3 nog niet verstuurd.")
                        .arg(u.verzonden)
                        .arg(u.alGehad)
                        .arg(wacht);
    if (u.afgebroken)
        tekst += QStringLiteral(" Afgebroken; \"Versturen\" gaat verder waar het bleef.");
    for (const std::string& f : u.fouten)
        tekst += QLatin1Char('\n') + QString::fromStdString(f);
    m_status->setText(tekst);
    m_versturen->setEnabled(wacht > 0);
}

void MailStand(QWidget* ouder, Poule& pool) {
    // Modal: exec returns only when the window closes, and the window lives on this stack frame.
    Tfrm_standmail venster(pool, ouder);
    venster.exec();
}

} // namespace koersgok
