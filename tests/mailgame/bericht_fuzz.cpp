// libFuzzer target: a received message, any bytes, through everything the e-mail game does
// with one: reading it, the mailbox list's fields, the analysis, and the confirmation made
// from what was read. The confirmation must stay one message to one plain address.
// Seeds: tests/mailgame/fuzz_berichten. Built with the fuzz targets (clang, libFuzzer).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "mailbericht/bericht.h"
#include "mailgame/bevestiging.h"
#include "mailgame/deelname.h"
#include "platform/mail/mime.h"
#include "support/voorbeeldpoule.h"

namespace {

using namespace koersgok;

// A pool with the traps of the lookup: riders with and without bib numbers, a bib that is
// no number, hyphens and accents in names, a question of every kind, reserves.
const Poule& Pool() {
    static const std::unique_ptr<Poule> p = [] {
        auto p = test::NieuwePoule();
        test::VulVolledig(*p, 7);
        test::ZetRenner(*p, 1, "Jean-Patrick Nazon", 1, "12");
        test::ZetRenner(*p, 2, "St\xe9phane Heulot", 2, "8 ");
        test::ZetRenner(*p, 3, "", 0, "5");
        test::ZetPloeg(*p, 4, "Caf\xe9 & Co");
        p->Systeem.Emailadres = "poule@example.org";
        p->Systeem.RennersPerDeelnemer = 25;
        p->Systeem.AantalReserves = 15;
        return p;
    }();
    return *p;
}

void Stop(const char* waarom) {
    (void)waarom;
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t grootte) {
    const std::string_view ruw(reinterpret_cast<const char*>(data), grootte);
    const Bericht bericht = LeesBericht(std::string(ruw));
    IsDeelnameBericht(bericht.onderwerp);
    if (BerichtKenmerk(ruw) != bericht.kenmerk)
        Stop("two identifications of one message");
    const FormulierTekst velden(bericht.regels);
    velden.Veld("naam");
    velden.Veld("email");

    TDeelnemer d{};
    const auto analyse = VerwerkBericht(Pool(), bericht, d);
    if (analyse.size() < 11 || analyse.size() > 11 + 25 + 15 + 10)
        Stop("analysis of an impossible length");
    for (const std::string& regel : analyse)
        for (char c : regel)
            if (c == '\n' || c == '\r')
                Stop("a line break inside a line of the analysis");

    const auto mail = StelMailSamen(BevestigingOpmaak(Pool(), d));
    if (const auto* m = std::get_if<UitgaandeMail>(&mail)) {
        if (m->ontvangers.size() != 1 || !IsMailadres(m->ontvangers[0]))
            Stop("a confirmation to anything but one address");
        const std::string& t = m->tekst;
        for (std::size_t i = 0; i < t.size(); ++i)
            if ((t[i] == '\n' && (i == 0 || t[i - 1] != '\r')) ||
                static_cast<unsigned char>(t[i]) > 127)
                Stop("a bare line feed or 8-bit byte in the confirmation");
        const std::string koppen = "\r\n" + t.substr(0, t.find("\r\n\r\n") + 2);
        std::size_t aan = 0;
        for (std::size_t pos = koppen.find("\r\nTo:"); pos != std::string::npos;
             pos = koppen.find("\r\nTo:", pos + 1))
            ++aan;
        if (aan != 1 || koppen.find("\r\nBcc:") != std::string::npos ||
            koppen.find("\r\nCc:") != std::string::npos)
            Stop("a header added by the message");
    }
    return 0;
}
