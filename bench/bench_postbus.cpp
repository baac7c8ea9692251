// The mailbox window at the size of a real pool, against dovecot behind a proxy that holds
// every POP3 command for 40 ms (a slow provider), with a local SMTP server for the
// confirmations. Prints the figures; run by hand (offscreen):
//
//   build/bench/koersgok_bench_postbus [VERTRAGING_MS=40] [BERICHTEN=500] [DEELNAMES=200]
//
// Measured: the whole listing, and the longest the window's event loop was kept from running
// meanwhile (a 10 ms timer's largest gap: what a key press or a repaint waits at most); a
// second listing with nothing new (also its processor time, the mail worker's included); one
// participation message opened and processed with its confirmation; "Verwerk alle nieuwe" over the
// participation messages.

#include "mailgame/un_em_deelname.h"
#include "mailgame/un_emailproces.h"
#include "support/mailservers.h"
#include "support/modaal.h"
#include "support/scripted_dialogen.h"
#include "support/tijdelijkemap.h"
#include "support/voorbeeldpoule.h"

#include "../tests/mailgame/bericht_hulp.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <ctime>

using namespace koersgok;

namespace {

// The largest gap between the ticks of a 10 ms timer while it lives.
class Hartslag {
public:
    Hartslag() {
        m_klok.start();
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_grootste = std::max(m_grootste, m_klok.restart());
            ++m_tikken;
        });
        m_timer.start(10);
    }
    qint64 Grootste() const { return m_grootste; }
    int Tikken() const { return m_tikken; }

private:
    QTimer m_timer;
    QElapsedTimer m_klok;
    qint64 m_grootste = 0;
    int m_tikken = 0;
};

template <class T> T* Kind(QObject* ouder, const char* naam) {
    T* w = ouder->findChild<T*>(QString::fromLatin1(naam));
    if (!w) {
        std::fprintf(stderr, "control %s ontbreekt\n", naam);
        std::exit(1);
    }
    return w;
}

void WachtTotKlaar(Tfrm_emailproces& dlg) {
    while (dlg.Bezig())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

std::string Deelname(int i) {
    const std::string naam = "Deelnemer " + std::to_string(i);
    return test::Bericht(
        "KG:deelname",
        test::QpRegels(test::FormulierCodering({{"naam", naam},
                                                {"email", "d" + std::to_string(i) + "@example.org"},
                                                {"wielrenners", "46\n43"}})),
        "\r\n", naam + " <d" + std::to_string(i) + "@example.org>");
}

std::string Gewoon(int i) {
    return "From: buurman" + std::to_string(i) + "@example.org\r\nSubject: Nieuws " +
           std::to_string(i) + "\r\nMessage-ID: <n" + std::to_string(i) + "@example.org>\r\n\r\n" +
           std::string(2000, 'x') + "\r\n";
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int vertraging = argc > 1 ? std::atoi(argv[1]) : 40;
    const int berichten = argc > 2 ? std::atoi(argv[2]) : 500;
    const int deelnames = argc > 3 ? std::atoi(argv[3]) : 200;

    test::TijdelijkeMap map;
    auto pool = test::NieuwePoule(map.pad());
    pool->SleutelBestand = map.pad() / "sleutel";
    test::Pop3Server pop;
    test::SmtpServer smtp({}, test::Beveiliging::Onversleuteld);
    test::Pop3Vertrager tussen(pop.Poort(), vertraging);
    TSysteem& s = pool->Systeem;
    s.Titel = "Tour";
    s.Organisatie = "Club";
    s.Emailadres = "poule@example.org";
    s.PopHost = tussen.Host();
    s.SmtpHost = smtp.Host();
    s.Gebruikersnaam = pop.Gebruiker();
    s.Wachtwoord = pop.Wachtwoord();
    s.EmailVerwerktMap = "Verwerkt/";
    s.RennersPerDeelnemer = 2;
    s.AantalReserves = 0;
    test::ZetPloeg(*pool, 1, "Rabobank");
    test::ZetRenner(*pool, 1, "Michael Boogerd", 1, "46");
    test::ZetRenner(*pool, 2, "Erik Dekker", 1, "43");
    // The participation messages spread through the mailbox, one more kept for the single.
    const int stap = std::max(1, berichten / (deelnames + 1));
    int deelname = 0;
    for (int i = 1; i <= berichten; ++i)
        pop.ZetBericht(i % stap == 0 && deelname <= deelnames ? Deelname(++deelname) : Gewoon(i));
    std::printf("postbus: %d berichten, waarvan %d deelnames; %d ms per POP3-opdracht\n", berichten,
                deelname, vertraging);

    test::ScriptedDialogen dialogen;
    // The proxy and the SMTP server speak without TLS: the warning for each host, once.
    dialogen.AntwoordJa();
    dialogen.AntwoordJa();
    Tfrm_emailproces dlg(*pool);
    dlg.show();
    auto* lijst = Kind<QTableView>(&dlg, "asg_overzicht");

    QElapsedTimer klok;
    {
        Hartslag hart;
        klok.start();
        Kind<QPushButton>(&dlg, "btn_connect")->click();
        WachtTotKlaar(dlg);
        std::printf("eerste ophalen: %.1f s, %d rijen; venster langst geblokkeerd %lld ms "
                    "(%d tikken)\n",
                    klok.elapsed() / 1000.0, lijst->model()->rowCount(),
                    static_cast<long long>(hart.Grootste()), hart.Tikken());
    }
    {
        Hartslag hart;
        klok.start();
        const std::clock_t cpu = std::clock();
        Kind<QPushButton>(&dlg, "btn_connect")->click();
        WachtTotKlaar(dlg);
        std::printf("tweede ophalen, niets nieuw: %.2f s (cpu %.0f ms); venster langst "
                    "geblokkeerd %lld ms\n",
                    klok.elapsed() / 1000.0, 1000.0 * (std::clock() - cpu) / CLOCKS_PER_SEC,
                    static_cast<long long>(hart.Grootste()));
    }
    // One participation message, opened and processed with its confirmation.
    int rij = -1;
    for (int r = 0; r < lijst->model()->rowCount() && rij < 0; ++r)
        if (lijst->model()->index(r, 4).data().toString() == QStringLiteral("KG:deelname"))
            rij = r;
    {
        qint64 verwerkt = 0;
        bool gedaan = false;
        klok.start();
        test::BijModaal<Tfrm_em_deelname>(
            [&](Tfrm_em_deelname* d) {
                const qint64 geopend = klok.elapsed();
                Kind<QCheckBox>(d, "chk_bevestiging")->setChecked(true);
                Kind<QPushButton>(d, "btn_verwerking")->click();
                while (d->Bezig()) // the confirmation travels through the mail worker
                    QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
                verwerkt = klok.elapsed();
                std::printf("een deelname: geopend na %lld ms, verwerkt met bevestiging na %lld "
                            "ms\n",
                            static_cast<long long>(geopend), static_cast<long long>(verwerkt));
                gedaan = true;
                d->accept();
            },
            30000);
        Q_EMIT lijst->doubleClicked(lijst->model()->index(rij, 0));
        while (!gedaan)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        WachtTotKlaar(dlg);
    }
    {
        Hartslag hart;
        klok.start();
        Kind<QPushButton>(&dlg, "btn_verwerkalle")->click();
        WachtTotKlaar(dlg);
        std::printf("verwerk alle nieuwe: %.1f s; venster langst geblokkeerd %lld ms\n",
                    klok.elapsed() / 1000.0, static_cast<long long>(hart.Grootste()));
        const QStringList meldingen = dialogen.Meldingen();
        std::printf("  %s\n", meldingen.isEmpty()
                                  ? "(geen samenvatting)"
                                  : qPrintable(meldingen.last().section('\n', 0, 2)));
    }
    std::printf("post verstuurd: %zu bevestigingen\n", smtp.Berichten().size());
    dlg.accept();
    return 0;
}
