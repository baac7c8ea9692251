/*
 * Builds test input for received mail: form-encoded field text, quoted-printable body lines, and a
 * whole message with headers. The three functions are independent; a caller can feed the first
 * two's output into Bericht as body lines.
 */
#include "bericht_hulp.h"

#include <cstdio>

namespace koersgok::test {

// Keys are copied raw and pairs joined by '&'. In values, letters, digits and * - . _ stay, a
// space becomes '+', '\n' becomes "%0D%0A", and any other byte becomes uppercase %XX; "a b\n"
// gives "a+b%0D%0A".
std::string FormulierCodering(const Velden& velden) {
    std::string uit;
    for (const auto& [sleutel, waarde] : velden) {
        if (!uit.empty())
            uit += '&';
        uit += sleutel + "=";
        for (std::size_t i = 0; i < waarde.size(); ++i) {
            const auto c = static_cast<unsigned char>(waarde[i]);
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                c == '*' || c == '-' || c == '.' || c == '_') {
                uit += static_cast<char>(c);
            } else if (c == ' ') {
                uit += '+';
            } else if (c == '\n') {
                uit += "%0D%0A";
            } else {
                char hex[4];
                std::snprintf(hex, sizeof hex, "%%%02X", c);
                uit += hex;
            }
        }
    }
    return uit;
}

// Spaces, '=' and bytes outside 33..126 become =XX. A line breaks with a soft '=' before a piece
// would pass breedte-1, so escapes are never split; "abcd" at width 4 gives "abc=", "d".
std::vector<std::string> QpRegels(const std::string& tekst, std::size_t breedte) {
    std::vector<std::string> regels(1);
    for (unsigned char c : tekst) {
        std::string stuk;
        if (c == '=' || c < 33 || c > 126) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "=%02X", c);
            stuk = hex;
        } else {
            stuk = std::string(1, static_cast<char>(c));
        }
        if (regels.back().size() + stuk.size() > breedte - 1) {
            regels.back() += '=';
            regels.emplace_back();
        }
        regels.back() += stuk;
    }
    return regels;
}

std::string Bericht(const std::string& onderwerp, const std::vector<std::string>& regels,
                    const std::string& eol, const std::string& afzender) {
    // Every header line and every body line ends in eol, with one empty line between headers and
    // body.
    std::string uit = "From: " + afzender + eol + "To: poule@example.org" + eol +
                      "Subject: " + onderwerp + eol + "Content-Type: text/plain; charset=us-ascii" +
                      eol + "Content-Transfer-Encoding: quoted-printable" + eol + eol;
    for (const std::string& r : regels)
        uit += r + eol;
    return uit;
}

} // namespace koersgok::test
