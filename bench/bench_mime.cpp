// Reading received messages with the MIME reader: a hostile 1 MB header and a 25 MB message.
// Prints the time of each read and the growth of the peak resident memory.

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "platform/mail/mime.h"

namespace {

using namespace koersgok;

long PiekKb() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_maxrss;
}

template <typename F> double Millisecondes(F&& f) {
    const auto begin = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
        .count();
}

} // namespace

int main() {
    const std::string lichaam = "\r\nnaam=Jan&email=jan@example.org\r\n";
    // A Subject of 1 MB of broken encoded words, and a header of 1 MB of short fields.
    std::string woorden = "Subject: KG:deelname ";
    while (woorden.size() < (1u << 20))
        woorden += "=?x?B?x";
    std::string velden;
    while (velden.size() < (1u << 20))
        velden += "X-Veld: =?utf-8?q?caf=C3=A9?= =?x?B?x\r\n";
    const std::pair<const char*, std::string> koppen[] = {
        {"1 MB Subject of broken encoded words", woorden + "\r\n" + lichaam},
        {"1 MB header of short fields", velden + "Subject: KG:deelname\r\n" + lichaam},
    };
    for (const auto& [wat, ruw] : koppen) {
        Bericht b;
        const double ms = Millisecondes([&] { b = LeesBericht(ruw); });
        std::printf("%-40s %8.1f ms  (%zu lines)\n", wat, ms, b.regels.size());
    }

    // 25 MB: a participation form followed by a large attachment in base64.
    std::string groot = "Subject: KG:deelname\r\nMIME-Version: 1.0\r\n"
                        "Content-Type: multipart/mixed; boundary=grens\r\n\r\n--grens\r\n"
                        "Content-Type: text/plain\r\n\r\nnaam=Jan&email=jan@example.org\r\n"
                        "--grens\r\nContent-Type: application/octet-stream\r\n"
                        "Content-Transfer-Encoding: base64\r\n\r\n";
    const std::size_t doel = 25u << 20;
    while (groot.size() < doel)
        groot += "QUJDREVGR0hJSktMTU5PUFFSU1RVVldYWVphYmNkZWZnaGlqa2xtbm9wcXJzdHV2d3h5ejAx\r\n";
    groot += "--grens--\r\n";
    // 25 MB of text: a body of blank lines.
    std::string tekst = "Subject: KG:deelname\r\n\r\nnaam=Jan\r\n";
    tekst.append(doel, '\n');
    const std::pair<const char*, std::string*> groten[] = {
        {"25 MB with an attachment", &groot},
        {"25 MB of blank lines", &tekst},
    };
    for (const auto& [wat, ruw] : groten) {
        const long voor = PiekKb();
        Bericht b;
        // The message is handed over, as the mailbox does with what it fetched.
        const double ms = Millisecondes([&] { b = LeesBericht(std::move(*ruw)); });
        const long na = PiekKb();
        std::printf("%-40s %8.1f ms  peak memory +%ld KB for %zu KB (%.2fx)  name %s\n", wat, ms,
                    na - voor, b.bron.size() / 1024,
                    static_cast<double>(na - voor) * 1024 / static_cast<double>(b.bron.size()),
                    b.regels.empty() ? "-" : b.regels[0].c_str());
    }
    return 0;
}
