/*
 * Supports publishing the site to a server. It reads and writes the publish settings, where the
 * password is kept in the keyring or as a field protected by a key file. It parses and formats
 * sftp, ftps and ftp addresses. It keeps one list per host of the file hashes the host holds.
 * MaakPubliceerPlan compares the built site with that list and orders the upload: only new or
 * changed files are sent, each after the new files it links to, the entry page after every sent
 * file, and files the site no longer has are removed last. PlanVoortgang then hands out the steps
 * whose waits are finished and lets a failed step be put back.
 */
#include "consult/publiceren.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>
#include <utility>

#include "pool/datamap.h"
#include "pool/tekst.h"
#include "pool/wachtwoord.h"

namespace koersgok {

namespace {

// The first line that Beeld writes. Lees does not check it, and skips it like any other unknown
// line.
constexpr std::string_view InstellingenKop = "Koersgok publiceren";
constexpr std::string_view HostLijstKop = "Koersgok host";
constexpr std::size_t MaxInstellingen = 64 * 1024;
// A line of some 40 bytes per file; a site of a full pool has about 1,000 files.
constexpr std::size_t MaxHostLijst = 16 * 1024 * 1024;

// The lines of a text, without their line ends.
std::vector<std::string_view> Regels(std::string_view tekst) {
    // Splits on '\n' and drops one trailing '\r' per line. A final line end adds no empty last
    // line. For example, "a\r\nb\n" gives {"a", "b"}, while an empty line in the middle stays as
    // an empty entry.
    std::vector<std::string_view> uit;
    while (!tekst.empty()) {
        const auto eind = tekst.find('\n');
        std::string_view regel = tekst.substr(0, eind);
        tekst = eind == std::string_view::npos ? std::string_view() : tekst.substr(eind + 1);
        if (!regel.empty() && regel.back() == '\r')
            regel.remove_suffix(1);
        uit.push_back(regel);
    }
    return uit;
}

// Each work folder gets its own keyring entry, so two pools never share a password.
std::string KluisNaamPubliceren(const Poule& p) {
    return "publiceren:" + KluisNaam(p.WerkMap);
}

// Writes two lowercase digits per byte, high half first. For example, the byte 0xA5 becomes "a5".
std::string Hex(const std::uint8_t* data, std::size_t n) {
    static constexpr char cijfers[] = "0123456789abcdef";
    std::string uit;
    for (std::size_t i = 0; i < n; ++i) {
        uit += cijfers[data[i] >> 4];
        uit += cijfers[data[i] & 15];
    }
    return uit;
}

// Accepts only exactly two lowercase hex digits per byte of the field. Uppercase or a wrong length
// gives nullopt, and Lees relies on this to drop a malformed password line.
std::optional<WachtwoordVeld> UitHex(std::string_view hex) {
    WachtwoordVeld veld{};
    if (hex.size() != veld.size() * 2)
        return std::nullopt;
    auto waarde = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        return -1;
    };
    for (std::size_t i = 0; i < veld.size(); ++i) {
        const int hoog = waarde(hex[2 * i]), laag = waarde(hex[2 * i + 1]);
        if (hoog < 0 || laag < 0)
            return std::nullopt;
        veld[i] = static_cast<std::uint8_t>(hoog * 16 + laag);
    }
    return veld;
}

bool IsLetterOfCijfer(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Characters a path keeps in a URL; the others are percent-encoded.
bool VrijInUrl(char c) {
    // The unreserved characters plus '/', so folder separators survive UrlPad.
    return IsLetterOfCijfer(c) || std::string_view("-._~/").find(c) != std::string_view::npos;
}

// Every other byte becomes %XX in uppercase. A multi-byte UTF-8 character is therefore encoded
// byte by byte, and a space becomes "%20".
std::string UrlPad(std::string_view pad) {
    static constexpr char cijfers[] = "0123456789ABCDEF";
    std::string uit;
    for (char c : pad) {
        if (VrijInUrl(c)) {
            uit += c;
        } else {
            const auto b = static_cast<unsigned char>(c);
            uit += '%';
            uit += cijfers[b >> 4];
            uit += cijfers[b & 15];
        }
    }
    return uit;
}

// The reverse of UrlPad, accepting upper- or lowercase digits. A '%' without two hex digits after
// it fails; "%4" at the end is rejected because i + 2 reaches the size. "%00" decodes to a NUL
// byte, which LeesPubliceerAdres then rejects as a control character.
std::optional<std::string> UitUrlPad(std::string_view pad) {
    std::string uit;
    for (std::size_t i = 0; i < pad.size(); ++i) {
        if (pad[i] != '%') {
            uit += pad[i];
            continue;
        }
        if (i + 2 >= pad.size())
            return std::nullopt;
        const std::string twee(pad.substr(i + 1, 2));
        if (!std::isxdigit(static_cast<unsigned char>(twee[0])) ||
            !std::isxdigit(static_cast<unsigned char>(twee[1])))
            return std::nullopt;
        uit += static_cast<char>(std::stoi(twee, nullptr, 16));
        i += 2;
    }
    return uit;
}

bool IsHostNaam(std::string_view host) {
    // A bracketed address such as "[::1]" may hold only hex digits, ':' and '.'. No other check of
    // its form is made.
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
        const std::string_view binnen = host.substr(1, host.size() - 2);
        return !binnen.empty() && std::all_of(binnen.begin(), binnen.end(), [](char c) {
            return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.';
        });
    }
    // A plain name uses letters, digits, '-' and '.', and may not start with '-' or '.'.
    return !host.empty() && host.front() != '-' && host.front() != '.' &&
           std::all_of(host.begin(), host.end(),
                       [](char c) { return IsLetterOfCijfer(c) || c == '-' || c == '.'; });
}

bool IsGebruiker(std::string_view g) {
    return !g.empty() && std::all_of(g.begin(), g.end(), [](char c) {
        return IsLetterOfCijfer(c) || std::string_view("-._+").find(c) != std::string_view::npos;
    });
}

// The strongly connected parts of the graph (edges: a file to the files it waits for), each
// after the parts it has edges to; within a part in the order of the nodes. Iterative
// Tarjan, so a long chain of links cannot exhaust the stack.
std::vector<std::vector<int>> Kringen(const std::vector<int>& knopen,
                                      const std::vector<std::vector<int>>& randen, int n) {
    // index is the order in which a node was found and laag is its lowlink. opStapel marks nodes
    // on the component stack. Nodes reached through edges are visited even when they are not in
    // knopen, so every edge target must be below n.
    std::vector<int> index(static_cast<std::size_t>(n), -1), laag(static_cast<std::size_t>(n), 0);
    std::vector<char> opStapel(static_cast<std::size_t>(n), 0);
    std::vector<int> stapel;
    std::vector<std::vector<int>> uit;
    int teller = 0;
    for (int begin : knopen) {
        if (index[static_cast<std::size_t>(begin)] >= 0)
            continue;
        // pad replaces recursion: each entry is a node and the position of its next edge to
        // follow.
        std::vector<std::pair<int, std::size_t>> pad{{begin, 0}};
        index[static_cast<std::size_t>(begin)] = laag[static_cast<std::size_t>(begin)] = teller++;
        stapel.push_back(begin);
        opStapel[static_cast<std::size_t>(begin)] = 1;
        while (!pad.empty()) {
            // v and volgende refer into pad.back(). After emplace_back they are not touched again
            // before the loop reads pad.back() anew.
            auto& [v, volgende] = pad.back();
            const auto& r = randen[static_cast<std::size_t>(v)];
            if (volgende < r.size()) {
                const int w = r[volgende++];
                if (index[static_cast<std::size_t>(w)] < 0) {
                    index[static_cast<std::size_t>(w)] = laag[static_cast<std::size_t>(w)] =
                        teller++;
                    stapel.push_back(w);
                    opStapel[static_cast<std::size_t>(w)] = 1;
                    pad.emplace_back(w, 0);
                } else if (opStapel[static_cast<std::size_t>(w)]) {
                    laag[static_cast<std::size_t>(v)] = std::min(
                        laag[static_cast<std::size_t>(v)], index[static_cast<std::size_t>(w)]);
                }
                continue;
            }
            // All edges of klaar are done, so it is popped and its lowlink is passed to its
            // parent.
            const int klaar = v;
            pad.pop_back();
            if (!pad.empty())
                laag[static_cast<std::size_t>(pad.back().first)] =
                    std::min(laag[static_cast<std::size_t>(pad.back().first)],
                             laag[static_cast<std::size_t>(klaar)]);
            // klaar is the root of a component, so the stack is popped down to it. Components come
            // out in the order they finish. For example, with edges a→b, b→a and b→c, {c} is
            // emitted before {a, b}.
            if (laag[static_cast<std::size_t>(klaar)] == index[static_cast<std::size_t>(klaar)]) {
                std::vector<int> kring;
                int w;
                do {
                    w = stapel.back();
                    stapel.pop_back();
                    opStapel[static_cast<std::size_t>(w)] = 0;
                    kring.push_back(w);
                } while (w != klaar);
                // Sorting makes the members ascending, which the planner's tie-break depends on.
                std::sort(kring.begin(), kring.end());
                uit.push_back(std::move(kring));
            }
        }
    }
    return uit;
}

} // namespace

// --- settings ---

std::string PubliceerInstellingen::Beeld() const {
    // The password line is written only for a protected field. A password held in the keyring
    // never appears in this file.
    std::string uit(InstellingenKop);
    uit += "\nadres=" + ZonderStuurtekens(adres) + "\n";
    uit += "webadres=" + ZonderStuurtekens(webadres) + "\n";
    if (!beschermd.empty())
        uit += "wachtwoord=" + beschermd + "\n";
    return uit;
}

// Unknown lines are skipped, and a later line overrides an earlier one with the same key. A
// wachtwoord value that UitHex rejects is dropped, leaving the field empty.
PubliceerInstellingen PubliceerInstellingen::Lees(std::string_view tekst) {
    PubliceerInstellingen i;
    for (std::string_view regel : Regels(tekst)) {
        if (regel.starts_with("adres="))
            i.adres = std::string(regel.substr(6));
        else if (regel.starts_with("webadres="))
            i.webadres = std::string(regel.substr(9));
        else if (regel.starts_with("wachtwoord=") && UitHex(regel.substr(11)))
            i.beschermd = std::string(regel.substr(11));
    }
    return i;
}

std::filesystem::path PubliceerBestand(const Poule& p) {
    return DataPad(p) / "Koersgok.Pub";
}

GelezenPubliceerInstellingen LeesPubliceerInstellingen(const Poule& p) {
    GelezenPubliceerInstellingen uit;
    // A missing file gives default settings and no error. A read error also leaves the defaults
    // but reports the error in fout.
    const Gelezen g = LeesBestand(PubliceerBestand(p), MaxInstellingen);
    uit.fout = g.fout;
    if (g.bestaat && !g.fout)
        uit.instellingen = PubliceerInstellingen::Lees(g.inhoud);
    return uit;
}

MogelijkeFout SchrijfPubliceerInstellingen(const Poule& p, const PubliceerInstellingen& i) {
    // Written owner-only, as the file may hold the protected password.
    return SchrijfInDataMap(p, {{PubliceerBestand(p), i.Beeld(), Toegang::Eigenaar}});
}

std::string PubliceerWachtwoord(const Poule& p, const PubliceerInstellingen& i) {
    // A protected field is written only where no keyring ran, later than any keyring entry.
    if (!i.beschermd.empty()) {
        const auto veld = UitHex(i.beschermd);
        const OntsleuteldWachtwoord o = OpenWachtwoord(*veld, LeesSleutel(p.SleutelBestand));
        return o.soort == OntsleuteldWachtwoord::Soort::Leesbaar ? o.wachtwoord : std::string();
    }
    if (WachtwoordKluis* kluis = Kluis(); kluis && kluis->Beschikbaar())
        if (auto bewaard = kluis->Haal(KluisNaamPubliceren(p)))
            return *bewaard;
    return {};
}

MogelijkeFout ZetPubliceerWachtwoord(const Poule& p, PubliceerInstellingen& i,
                                     const std::string& wachtwoord) {
    // A keyring that exists but is not available is treated as absent, so the key file is used
    // instead.
    WachtwoordKluis* kluis = Kluis();
    if (kluis && !kluis->Beschikbaar())
        kluis = nullptr;
    // The protected field is cleared in every case. The caller must save i afterwards for the
    // change to persist.
    i.beschermd.clear();
    if (wachtwoord.empty()) {
        if (kluis)
            kluis->Wis(KluisNaamPubliceren(p));
        return std::nullopt;
    }
    // Storing in the keyring is tried first. When storing fails, the password is protected with
    // the key file instead.
    if (kluis && kluis->Bewaar(KluisNaamPubliceren(p), wachtwoord))
        return std::nullopt;
    const SleutelOfFout sleutel = HaalOfMaakSleutel(p.SleutelBestand);
    if (!sleutel.sleutel)
        return sleutel.fout;
    const WachtwoordVeld veld = BeschermWachtwoord(wachtwoord, *sleutel.sleutel);
    i.beschermd = Hex(veld.data(), veld.size());
    return std::nullopt;
}

std::optional<std::string> WebadresFout(std::string_view w) {
    // An empty web address is allowed and means none is set.
    if (w.empty())
        return std::nullopt;
    const std::string klein = KleineLettersAZ(w.substr(0, 8));
    const bool schema = klein.starts_with("http://") || klein.starts_with("https://");
    const bool tekens = std::all_of(w.begin(), w.end(), [](char c) {
        return static_cast<unsigned char>(c) > 0x20 && c != 0x7F && c != '"' && c != '<' &&
               c != '>';
    });
    if (schema && tekens && w.size() > 8)
        return std::nullopt;
    return "Het webadres \"" + ZonderStuurtekens(std::string(w)) +
           "\" moet beginnen met https:// of http:// en mag geen spaties bevatten.";
}

// --- address ---

int PubliceerAdres::Poort() const {
    // A port of 0 or less means the default: 22 for SFTP, and 21 for both FTP and FTPS.
    if (poort > 0)
        return poort;
    return soort == Overdrachtsoort::Sftp ? 22 : 21;
}

std::string PubliceerAdres::Server() const {
    const char* schema = soort == Overdrachtsoort::Sftp   ? "sftp"
                         : soort == Overdrachtsoort::Ftps ? "ftp"
                                                          : "ftp";
    // FTPS is explicit TLS on the FTP port (AUTH TLS), required by the transfer.
    return std::string(schema) + "://" + host + ":" + std::to_string(Poort());
}

std::string PubliceerAdres::Url(std::string_view naam) const {
    std::string pad = map + std::string(naam);
    // SFTP paths are absolute ("/~/" is the user's home); FTP paths are relative to the
    // folder the login starts in, as FTP addresses are.
    return Server() + UrlPad(pad);
}

// The display form keeps "ftps", omits a default port and never contains a password.
std::string PubliceerAdres::Tekst() const {
    const char* schema = soort == Overdrachtsoort::Sftp   ? "sftp"
                         : soort == Overdrachtsoort::Ftps ? "ftps"
                                                          : "ftp";
    std::string uit = std::string(schema) + "://";
    if (!gebruiker.empty())
        uit += gebruiker + "@";
    uit += host;
    if (poort > 0)
        uit += ":" + std::to_string(poort);
    return uit + map;
}

std::variant<PubliceerAdres, std::string> LeesPubliceerAdres(std::string_view tekst) {
    // Spaces and tabs are trimmed from both ends before anything else is checked.
    while (!tekst.empty() && (tekst.front() == ' ' || tekst.front() == '\t'))
        tekst.remove_prefix(1);
    while (!tekst.empty() && (tekst.back() == ' ' || tekst.back() == '\t'))
        tekst.remove_suffix(1);
    if (tekst.empty())
        return std::string("Er is geen adres ingesteld om naar te publiceren (Parameters, "
                           "Publiceren).");
    const std::string getypt(tekst);
    const std::string fout = "Het adres \"" + ZonderStuurtekens(getypt) +
                             "\" is geen geldig adres om naar te publiceren. Schrijf "
                             "sftp://[gebruiker@]host[:poort]/map/ of ftps://...";
    PubliceerAdres a;
    const auto schemaEind = tekst.find("://");
    if (schemaEind == std::string_view::npos)
        return fout;
    const std::string schema = KleineLettersAZ(tekst.substr(0, schemaEind));
    if (schema == "sftp")
        a.soort = Overdrachtsoort::Sftp;
    else if (schema == "ftps")
        a.soort = Overdrachtsoort::Ftps;
    else if (schema == "ftp")
        a.soort = Overdrachtsoort::Ftp;
    else
        return fout;
    std::string_view rest = tekst.substr(schemaEind + 3);
    const auto padBegin = rest.find('/');
    std::string_view plaats = rest.substr(0, padBegin);
    // An address without a path publishes to "/".
    std::string_view pad = padBegin == std::string_view::npos ? "/" : rest.substr(padBegin);
    // The last '@' separates the user from the host, and the user must pass IsGebruiker.
    if (const auto at = plaats.rfind('@'); at != std::string_view::npos) {
        a.gebruiker = std::string(plaats.substr(0, at));
        plaats.remove_prefix(at + 1);
        if (!IsGebruiker(a.gebruiker))
            return fout;
    }
    std::string_view host = plaats;
    const auto haak = plaats.rfind(']');
    // Only a colon after the last ']' starts a port, so "[::1]" keeps its colons while
    // "[::1]:2222" gives port 2222.
    if (const auto dp = plaats.rfind(':');
        dp != std::string_view::npos && (haak == std::string_view::npos || dp > haak)) {
        host = plaats.substr(0, dp);
        const std::string_view poort = plaats.substr(dp + 1);
        // The port must be one to five digits, and then lie in 1..65535, so "0" and "70000" are
        // rejected.
        if (poort.empty() || poort.size() > 5 ||
            !std::all_of(poort.begin(), poort.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return fout;
        a.poort = std::stoi(std::string(poort));
        if (a.poort < 1 || a.poort > 65535)
            return fout;
    }
    if (!IsHostNaam(host))
        return fout;
    a.host = std::string(host);
    const auto gelezen = UitUrlPad(pad);
    if (!gelezen)
        return fout;
    std::string map = *gelezen;
    // No control characters (they would end a command to the server), no ".." steps.
    if (std::any_of(map.begin(), map.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
        return fout;
    // Wrapping the path in slashes also catches ".." at its start or end. For example, "/a/.."
    // becomes "//a/../", which contains "/../".
    if (("/" + map + "/").find("/../") != std::string::npos)
        return fout;
    // The trailing slash lets Url append file names directly.
    if (!map.ends_with('/'))
        map += '/';
    a.map = map;
    return a;
}

// --- host list ---

std::string BestandHash(std::string_view bytes) {
    // SipHash under a fixed key: a stable fingerprint of the bytes, not a secret.
    static constexpr Sleutel sleutel{'K', 'o', 'e', 'r', 's', 'g', 'o', 'k',
                                     'p', 'u', 'b', 'l', 'i', 'e', 'k', '!'};
    // A 64-bit value, written below as 16 zero-padded lowercase hex digits. LeesHostLijstTekst
    // relies on this by expecting the tab at position 16.
    const std::uint64_t h =
        SipHash24(sleutel, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    char tekst[17];
    std::snprintf(tekst, sizeof tekst, "%016llx", static_cast<unsigned long long>(h));
    return tekst;
}

std::string SiteHash(std::string_view inhoud) {
    // The footer date is ignored, so a page whose only change is its date matches its earlier hash
    // and is not sent again.
    return BestandHash(SiteInhoudZonderDatum(inhoud));
}

std::filesystem::path HostLijstBestand(const Poule& p, const PubliceerAdres& a) {
    // One list per host, user and folder: the same site may go to several hosts.
    const std::string sleutel = a.Server() + "\n" + a.gebruiker + "\n" + a.map;
    std::string code = BestandHash(sleutel);
    return DataPad(p) / ("Koersgok.Host-" + code);
}

std::string HostLijstBeeld(const HostLijst& lijst) {
    // A header line, then one "hash<TAB>name" line per file.
    std::string uit(HostLijstKop);
    uit += '\n';
    for (const auto& [naam, hash] : lijst)
        uit += hash + '\t' + naam + '\n';
    return uit;
}

HostLijst LeesHostLijstTekst(std::string_view tekst) {
    HostLijst uit;
    for (std::string_view regel : Regels(tekst)) {
        const auto tab = regel.find('\t');
        // Lines whose tab is not at position 16 are skipped, and the tab-less header is skipped
        // this way too. The hash itself is not checked to be hex.
        if (tab != 16)
            continue;
        const std::string_view naam = regel.substr(tab + 1);
        // Empty names and names with '/' are dropped, and a repeated name keeps its last hash.
        if (!naam.empty() && naam.find('/') == std::string_view::npos)
            uit[std::string(naam)] = std::string(regel.substr(0, tab));
    }
    return uit;
}

GelezenHostLijst LeesHostLijst(const std::filesystem::path& pad) {
    GelezenHostLijst uit;
    const Gelezen g = LeesBestand(pad, MaxHostLijst);
    uit.fout = g.fout;
    if (g.bestaat && !g.fout)
        uit.lijst = LeesHostLijstTekst(g.inhoud);
    return uit;
}

MogelijkeFout SchrijfHostLijst(const Poule& p, const std::filesystem::path& pad,
                               const HostLijst& lijst) {
    // Written owner-only, like the settings.
    return SchrijfInDataMap(p, {{pad, HostLijstBeeld(lijst), Toegang::Eigenaar}});
}

// --- plan ---

std::vector<std::string> SiteLinks(std::string_view inhoud) {
    std::vector<std::string> uit;
    std::set<std::string> gezien;
    // All href values are collected first, then all src values. Each name appears only once, in
    // the order it was first seen.
    for (std::string_view attribuut : {"href=\"", "src=\""}) {
        std::size_t pos = 0;
        while ((pos = inhoud.find(attribuut, pos)) != std::string_view::npos) {
            // An attribute, not the end of a longer name such as data-href.
            const bool los = pos == 0 || inhoud[pos - 1] == ' ' || inhoud[pos - 1] == '\n' ||
                             inhoud[pos - 1] == '\t';
            pos += attribuut.size();
            const auto eind = inhoud.find('"', pos);
            if (eind == std::string_view::npos)
                break;
            std::string_view waarde = inhoud.substr(pos, eind - pos);
            pos = eind + 1;
            if (const auto hekje = waarde.find('#'); hekje != std::string_view::npos)
                waarde = waarde.substr(0, hekje);
            // Values containing ':', '/', '?' or '\' are left out. That leaves only plain names of
            // files in the same folder, after any '#' fragment has been cut off.
            if (!los || waarde.empty() || waarde.find_first_of(":/?\\") != std::string_view::npos)
                continue;
            if (gezien.insert(std::string(waarde)).second)
                uit.emplace_back(waarde);
        }
    }
    return uit;
}

std::vector<PubliceerStap> MaakPubliceerPlan(const std::vector<SiteBestand>& site,
                                             const HostLijst& host) {
    // The files to send, by name.
    std::map<std::string, int> teSturen; // name -> index in site
    for (int i = 0; i < static_cast<int>(site.size()); ++i) {
        const SiteBestand& b = site[static_cast<std::size_t>(i)];
        const auto h = host.find(b.naam);
        // A file is sent when the host list lacks it or holds a different hash.
        if (h == host.end() || h->second != SiteHash(b.inhoud))
            teSturen[b.naam] = i;
    }
    // A file waits only for new files: a file the host holds (changed or not) is there.
    const int n = static_cast<int>(site.size());
    std::vector<std::vector<int>> wachtOp(static_cast<std::size_t>(n));
    for (const auto& [naam, i] : teSturen) {
        // The entry page gets no waits here, because it is planned after every other sent file.
        if (naam == SiteIngang)
            continue;
        for (const std::string& link : SiteLinks(site[static_cast<std::size_t>(i)].inhoud)) {
            const auto doel = teSturen.find(link);
            // Self-links, links to files not being sent, links to files the host already holds,
            // and links to the entry page create no wait.
            if (doel == teSturen.end() || doel->second == i || host.count(link) ||
                link == SiteIngang)
                continue;
            wachtOp[static_cast<std::size_t>(i)].push_back(doel->second);
        }
    }
    // The new files in circles of links (strongly connected, Tarjan's algorithm), each
    // circle after the circles it links to: a file then waits only for files planned before
    // it, except within its own circle.
    int ingang = -1;
    std::vector<int> knopen;
    // teSturen is iterated by name, so the order of the nodes, and with it the plan, is the same
    // on every run.
    for (const auto& [naam, i] : teSturen) {
        if (naam == SiteIngang)
            ingang = i;
        else
            knopen.push_back(i);
    }
    const std::vector<std::vector<int>> kringen = Kringen(knopen, wachtOp, n);
    std::vector<int> volgorde;
    std::vector<char> gepland(static_cast<std::size_t>(n), 0);
    for (const std::vector<int>& kring : kringen) {
        // Within a circle: the file with the fewest links to unplanned files first.
        std::set<int> over(kring.begin(), kring.end());
        // Within a circle the file waiting on the fewest unplanned files goes first, and ties go
        // to the lowest index. For example, in circle {3, 5} where each waits on the other, both
        // miss one, so 3 goes first and its wait on 5 is dropped below.
        while (!over.empty()) {
            int beste = -1, minste = 0;
            for (int i : over) {
                int mist = 0;
                for (int w : wachtOp[static_cast<std::size_t>(i)])
                    mist += !gepland[static_cast<std::size_t>(w)];
                if (beste < 0 || mist < minste) {
                    beste = i;
                    minste = mist;
                }
            }
            over.erase(beste);
            gepland[static_cast<std::size_t>(beste)] = 1;
            volgorde.push_back(beste);
        }
    }

    std::vector<PubliceerStap> plan;
    // Maps a site index to its step number; -1 means not yet planned.
    std::vector<int> stapVan(static_cast<std::size_t>(n), -1);
    for (int i : volgorde) {
        PubliceerStap s;
        s.naam = site[static_cast<std::size_t>(i)].naam;
        s.bestand = i;
        s.hash = SiteHash(site[static_cast<std::size_t>(i)].inhoud);
        // Only what was planned before it: a link in a circle is given up.
        for (int w : wachtOp[static_cast<std::size_t>(i)])
            if (stapVan[static_cast<std::size_t>(w)] >= 0)
                s.wachtOp.push_back(stapVan[static_cast<std::size_t>(w)]);
        stapVan[static_cast<std::size_t>(i)] = static_cast<int>(plan.size());
        plan.push_back(std::move(s));
    }
    const int gestuurd = static_cast<int>(plan.size());
    auto allesErvoor = [](int tot) {
        std::vector<int> uit;
        for (int k = 0; k < tot; ++k)
            uit.push_back(k);
        return uit;
    };
    // The entry page waits for every send step, so it is replaced only after everything it could
    // reach.
    if (ingang >= 0) {
        PubliceerStap s;
        s.naam = std::string(SiteIngang);
        s.bestand = ingang;
        s.hash = SiteHash(site[static_cast<std::size_t>(ingang)].inhoud);
        s.wachtOp = allesErvoor(gestuurd);
        plan.push_back(std::move(s));
    }
    // Removed after every page that linked to them was replaced.
    std::set<std::string> inSite;
    for (const SiteBestand& b : site)
        inSite.insert(b.naam);
    // Each removal waits for every send step, including the entry page.
    const int voorVerwijderen = static_cast<int>(plan.size());
    for (const auto& [naam, hash] : host) {
        if (inSite.count(naam))
            continue;
        PubliceerStap s;
        s.soort = PubliceerStap::Soort::Verwijder;
        s.naam = naam;
        s.wachtOp = allesErvoor(voorVerwijderen);
        plan.push_back(std::move(s));
    }
    return plan;
}

// One started flag and one done flag per step, all starting at zero.
PlanVoortgang::PlanVoortgang(const std::vector<PubliceerStap>& plan)
    : m_plan(plan), m_gestartStap(plan.size(), 0), m_klaar(plan.size(), 0) {}

// Returns the first unstarted step whose waits are all done, and marks it started. -1 means no
// step is ready now: steps may still be running or be waiting on them.
int PlanVoortgang::Volgende() {
    // Skips the leading run of started steps, so later calls do not scan them again.
    while (m_zoekVanaf < static_cast<int>(m_plan.size()) &&
           m_gestartStap[static_cast<std::size_t>(m_zoekVanaf)])
        ++m_zoekVanaf;
    for (int i = m_zoekVanaf; i < static_cast<int>(m_plan.size()); ++i) {
        if (m_gestartStap[static_cast<std::size_t>(i)])
            continue;
        const auto& wacht = m_plan[static_cast<std::size_t>(i)].wachtOp;
        if (std::all_of(wacht.begin(), wacht.end(),
                        [&](int w) { return m_klaar[static_cast<std::size_t>(w)] != 0; })) {
            m_gestartStap[static_cast<std::size_t>(i)] = 1;
            ++m_gestart;
            return i;
        }
    }
    return -1;
}

// Only a step that was started and is not done is put back. Lowering m_zoekVanaf lets Volgende
// find the step again.
void PlanVoortgang::TerugZetten(int stap) {
    if (m_gestartStap[static_cast<std::size_t>(stap)] && !m_klaar[static_cast<std::size_t>(stap)]) {
        m_gestartStap[static_cast<std::size_t>(stap)] = 0;
        --m_gestart;
        m_zoekVanaf = std::min(m_zoekVanaf, stap);
    }
}

// Marking a step done twice counts it only once in m_gedaan. The step is not required to have been
// started.
void PlanVoortgang::Klaar(int stap) {
    if (!m_klaar[static_cast<std::size_t>(stap)]) {
        m_klaar[static_cast<std::size_t>(stap)] = 1;
        ++m_gedaan;
    }
}

} // namespace koersgok
