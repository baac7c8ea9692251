/*
 * Builds the publish window and runs one upload of the pool's site. Start reads and checks the
 * settings and the address, asks before a plain ftp connection, and hands the transfer options to
 * a background task. That task calls PubliceerSite with a progress callback and, once it returns,
 * passes a summary text to Klaar, which updates the bar, the status line and the close button. A
 * question about an unknown host key comes from the upload thread and is answered on the window's
 * thread through a blocking queued call, so the upload waits for it. Publiceer only shows the
 * window when Start succeeded.
 */
#include "consult/un_publiceren.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <set>

#include "consult/publiceren.h"
#include "consult/un_infosite.h"
#include "platform/altletters.h"
#include "platform/bediening.h"
#include "platform/dialogen.h"
#include "platform/mail/overdracht.h"
#include "platform/tekst_qt.h"
#include "pool/datum.h"
#include "pool/poule.h"

namespace koersgok {

namespace {

// Hosts the organiser allowed a connection without encryption to, until the program ends.
std::set<std::string>& OnversleuteldToegestaan() {
    // A function-local static: it is created on first use and kept for the rest of the run, keyed
    // by the server text, so a later upload to the same server is not asked again.
    static std::set<std::string> hosts;
    return hosts;
}

} // namespace

Tfrm_publiceren::Tfrm_publiceren(Poule& poule, QWidget* parent)
    : TaakVenster(parent), m_poule(poule) {
    ZetKop(this, "frm_publiceren", QStringLiteral("Publiceren"), 0);
    m_adres = new QLabel(this);
    m_adres->setObjectName(QStringLiteral("lbl_adres"));
    m_adres->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_status->setMinimumWidth(m_status->fontMetrics().averageCharWidth() * 70);
    // A range of 0..0 shows a busy bar; the task's end checks for this range still being in place
    // and gives the bar a real one.
    m_balk->setRange(0, 0);
    // Stays disabled until the task's end enables it, so the window cannot be closed with this
    // button during the upload.
    m_sluiten->setEnabled(false);
    m_sluiten->setAutoDefault(true); // Enter closes the window once the upload ended
    auto* v = new QVBoxLayout(this);
    v->addWidget(m_adres);
    v->addWidget(m_balk);
    v->addWidget(m_status);
    v->addLayout(KnoppenRij({m_afbreken, m_sluiten}));
    GeefAltLetters(this);
}

bool Tfrm_publiceren::Start() {
    const GelezenPubliceerInstellingen inst = LeesPubliceerInstellingen(m_poule);
    // Unreadable settings stop here with their message and nothing started; Publiceer then never
    // opens the window.
    if (inst.fout) {
        dialogen().Melding(parentWidget(), QString::fromStdString(inst.fout->Tekst()),
                           MeldingSoort::Fout);
        return false;
    }
    // The result holds either an error text or a PubliceerAdres; the std::get below is only
    // reached once the error case has returned.
    const auto adres = LeesPubliceerAdres(inst.instellingen.adres);
    if (const auto* fout = std::get_if<std::string>(&adres)) {
        dialogen().Melding(parentWidget(), QString::fromStdString(*fout), MeldingSoort::Fout);
        return false;
    }
    OverdrachtOpties opties;
    opties.adres = std::get<PubliceerAdres>(adres);
    opties.wachtwoord = PubliceerWachtwoord(m_poule, inst.instellingen);
    // The upload gets a pointer to the window's stop flag rather than a copy, so it sees the flag
    // change while it runs.
    opties.stop = &m_stop;
    const QString host = QString::fromStdString(opties.adres.Tekst());
    // Only plain ftp is asked about. The server is recorded only after a Yes, so after a No the
    // next attempt asks again.
    if (opties.adres.soort == Overdrachtsoort::Ftp &&
        !OnversleuteldToegestaan().contains(opties.adres.Server())) {
        const QString vraag =
            QStringLiteral("De verbinding met %1 is niet versleuteld: het adres begint met "
                           "\"ftp://\".\nHet wachtwoord en de bestanden gaan dan leesbaar over het "
                           "netwerk; iedereen onderweg kan ze meelezen of veranderen.\n\nToch "
                           "publiceren? Met ftps:// of sftp:// gaat het versleuteld.")
                .arg(host);
        if (!dialogen().VraagStandaardNee(parentWidget(), vraag,
                                          QStringLiteral("Onversleutelde verbinding")))
            return false;
        OnversleuteldToegestaan().insert(opties.adres.Server());
    }
    // Asked on the window's thread; the upload waits for the answer.
    opties.vraagSleutel = [this](const std::string& h, const std::string& vingerafdruk) {
        bool ja = false;
        QMetaObject::invokeMethod(
            this,
            [&] {
                const QString vraag =
                    QStringLiteral("De sleutel van host %1 is onbekend: er is nog nooit mee "
                                   "verbonden.\n\nVingerafdruk: %2\n\nVertrouw hem alleen als "
                                   "het de sleutel van uw webhost is (vraag die zo nodig na bij "
                                   "de host). Vertrouwen en onthouden?")
                        .arg(QString::fromStdString(h), QString::fromStdString(vingerafdruk));
                ja = dialogen().VraagStandaardNee(this, vraag, QStringLiteral("Onbekende host"));
            },
            Qt::BlockingQueuedConnection);
        return ja;
    };
    // The label shows the address's full text, while the status line shows only its host field.
    m_adres->setText(QStringLiteral("Naar %1").arg(host));
    m_status->setText(
        QStringLiteral("Verbinden met %1...").arg(QString::fromStdString(opties.adres.host)));
    // Written as "Infosite genereren" writes it, into the folder that proposes.
    const QString lokaleMap = InfositeMapVoorstel(m_poule);
    // opties is copied into the task, together with vraagSleutel and the this pointer it holds.
    StartTaak([this, opties, lokaleMap] {
        const PubliceerRapport r = PubliceerSite(
            m_poule, opties, Vandaag(), [this](int n, int m) { MeldVoortgang(n, m); },
            StandaardVerbindingen, NaarPad(lokaleMap));
        QString tekst;
        if (r.fout)
            tekst = QString::fromStdString(*r.fout);
        else if (r.gestuurd + r.verwijderd == 0)
            tekst = QStringLiteral("Niets veranderd: de host heeft de site al (%1 bestanden).")
                        .arg(r.bestanden);
        else
            tekst = QStringLiteral("Gepubliceerd: %1 van %2 bestanden verstuurd, %3 verwijderd.")
                        .arg(r.gestuurd)
                        .arg(r.bestanden)
                        .arg(r.verwijderd);
        // Only a successful run mentions the local copy of the site.
        if (!r.fout)
            tekst += QStringLiteral("\nDe site staat ook in %1.")
                         .arg(QDir::toNativeSeparators(lokaleMap));
        const bool fout = r.fout.has_value();
        // The finishing step gets only copies of the text and the error flag, not the report r.
        Klaar([this, tekst, fout] {
            // A bar still in busy mode because no progress was reported gets the range 0..1 so it
            // can show as full; after an error it keeps its last value.
            if (m_balk->maximum() == 0)
                m_balk->setRange(0, 1);
            if (!fout)
                m_balk->setValue(m_balk->maximum());
            m_status->setText(tekst);
            m_sluiten->setEnabled(true);
            m_sluiten->setFocus();
        });
    });
    return true;
}

void Publiceer(QWidget* ouder, Poule& pool) {
    // A stack object: exec runs the modal loop, and the window is destroyed when Publiceer
    // returns.
    Tfrm_publiceren venster(pool, ouder);
    if (venster.Start())
        venster.exec();
}

} // namespace koersgok
