// "Publiceren" and "Stand mailen" at full capacity (999 participants, 25 stages) against a
// host at the other end of a slow line: sshd (internal-sftp) and an SMTP server, each behind a
// proxy that holds what the client sends for MS ms, so every round trip takes that much
// longer. Prints the figures; run by hand:
//
//   build/bench/koersgok_bench_publiceren [VERTRAGING_MS=40] [VERBINDINGEN=8]
//
// Measured: the first publish of the whole site (24 stages), a second publish after one more
// stage, a third with nothing changed, and the mailing of every participant's standing.

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "consult/publiceren.h"
#include "mailgame/standmail.h"
#include "mailgame/standmail_smtp.h"
#include "platform/mail/overdracht.h"
#include "pool/berekenen.h"
#include "support/mailservers.h"
#include "support/tijdelijkemap.h"
#include "support/voorbeeldpoule.h"
#include "support/webhosts.h"

using namespace koersgok;
using Klok = std::chrono::steady_clock;

namespace {

double Seconden(Klok::time_point begin) {
    return std::chrono::duration<double>(Klok::now() - begin).count();
}

void Publiceer(const char* wat, Poule& p, const OverdrachtOpties& opties, int verbindingen) {
    const auto begin = Klok::now();
    const PubliceerRapport r = PubliceerSite(p, opties, Vandaag(), nullptr, verbindingen);
    const double s = Seconden(begin);
    if (r.fout) {
        std::fprintf(stderr, "%s: %s\n", wat, r.fout->c_str());
        std::exit(1);
    }
    std::printf("%-36s %6.1f s  (%d van %d bestanden verstuurd, %d verwijderd)\n", wat, s,
                r.gestuurd, r.bestanden, r.verwijderd);
}

} // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int ms = argc > 1 ? std::atoi(argv[1]) : 40;
    const int verbindingen = argc > 2 ? std::atoi(argv[2]) : StandaardVerbindingen;
    test::TijdelijkeMap map;
    auto p = std::make_unique<Poule>(test::BerekendeVollePoule());
    p->WerkMap = map.pad();
    p->Systeem.DataMap = "./";
    p->SleutelBestand = map / "sleutel";
    p->Systeem.Emailadres = "organisator@example.nl";
    for (int d = 1; d <= p->Deelnemers.Grootte(); ++d)
        if (Bezet(p->Deelnemers[d]))
            p->Deelnemers[d].Email = "deelnemer" + std::to_string(d) + "@example.nl";
    // The last stage is still to come.
    const TEtappe laatste = p->Etappes[MaxEtappes];
    p->Etappes[MaxEtappes] = TEtappe{};
    BerekenStandInGeheugen(*p);

    test::SftpServer host;
    test::TcpVertrager sshLijn(host.Poort(), ms);
    std::string adres = host.Adres();
    const std::string poort = ":" + std::to_string(host.Poort()) + "/";
    adres.replace(adres.find(poort), poort.size(), ":" + std::to_string(sshLijn.Poort()) + "/");
    OverdrachtOpties opties;
    opties.adres = std::get<PubliceerAdres>(LeesPubliceerAdres(adres));
    opties.sshMap = host.SshMap();
    opties.vraagSleutel = [](const std::string&, const std::string&) { return true; };
    std::printf("Vertraging %d ms per rondgang, %d verbindingen\n", ms, verbindingen);

    Publiceer("Eerste publicatie", *p, opties, verbindingen);
    p->Etappes[MaxEtappes] = laatste;
    BerekenStandInGeheugen(*p);
    Publiceer("Na een etappe", *p, opties, verbindingen);
    Publiceer("Niets veranderd", *p, opties, verbindingen);

    test::SmtpServer smtp(std::nullopt, test::Beveiliging::Onversleuteld);
    test::TcpVertrager smtpLijn(smtp.Poort(), ms);
    const StandMailing mailing = MaakStandMailing(*p, MaxEtappes, "https://www.example.nl/");
    StandMailLog log;
    log.Laad(StandMailLog::Bestand(*p));
    SmtpSessies client;
    const auto begin = Klok::now();
    if (auto fout =
            client.Verbind("smtp+plain://127.0.0.1:" + std::to_string(smtpLijn.Poort()), {})) {
        std::fprintf(stderr, "SMTP: %s\n", fout->c_str());
        return 1;
    }
    const MailingUitkomst u =
        VerstuurStandMailing(*p, mailing, log, client.Zenders(), nullptr, nullptr);
    client.Verbreek();
    std::printf("%-36s %6.1f s  (%d mails over %d verbindingen, %zu fouten)\n", "Stand mailen",
                Seconden(begin), u.verzonden, StandMailVerbindingen, u.fouten.size());
    for (const std::string& f : u.fouten)
        std::fprintf(stderr, "  %s\n", f.c_str());
    return 0;
}
