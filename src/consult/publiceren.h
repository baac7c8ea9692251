#pragma once
// "Publiceren": the pool's web site on the organiser's web host. The rules, without any
// transfer: the settings (a side file of the pool, as the binding record has no room for
// them), the address of the host, what the host holds (per host, beside the pool files) and
// the plan of an upload: which files go, which go away, and in what order, so that a visitor
// never follows a link to a file that is not there yet.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "consult/infosite.h"
#include "pool/bestand.h"
#include "pool/poule.h"

namespace koersgok {

// --- the settings: Koersgok.Pub in the data folder ---

struct PubliceerInstellingen {
    std::string adres;    // UTF-8, as typed: sftp://[user@]host[:port]/folder/ or ftps://...
    std::string webadres; // UTF-8: where visitors find the site (https://...), for the mails
    // The password (or key passphrase) in its protected form (hex of the 51-byte field) where
    // no keyring runs; empty when it is in the keyring or there is none.
    std::string beschermd;

    std::string Beeld() const; // the file's text
    static PubliceerInstellingen Lees(std::string_view tekst);
    bool operator==(const PubliceerInstellingen&) const = default;
};

std::filesystem::path PubliceerBestand(const Poule& p);
struct GelezenPubliceerInstellingen {
    PubliceerInstellingen instellingen;
    MogelijkeFout fout;
};
// A missing file: nothing set.
GelezenPubliceerInstellingen LeesPubliceerInstellingen(const Poule& p);
// Atomically, for this user only, never through a link.
MogelijkeFout SchrijfPubliceerInstellingen(const Poule& p, const PubliceerInstellingen& i);

// The password of the host: from the keyring where one runs, else from the protected field.
// Empty when there is none or it cannot be opened.
std::string PubliceerWachtwoord(const Poule& p, const PubliceerInstellingen& i);
// Keeps the password: in the keyring where one runs (the field then empty), else protected
// with the user's key in the field. An empty password removes it. The caller writes the
// settings afterwards.
MogelijkeFout ZetPubliceerWachtwoord(const Poule& p, PubliceerInstellingen& i,
                                     const std::string& wachtwoord);

// Why a web address cannot be used (Dutch, UTF-8), or nothing: empty, or http(s):// followed
// by printable characters without blanks.
std::optional<std::string> WebadresFout(std::string_view webadres);

// --- the address of the host ---

enum class Overdrachtsoort { Sftp, Ftps, Ftp };

struct PubliceerAdres {
    Overdrachtsoort soort = Overdrachtsoort::Sftp;
    std::string gebruiker; // empty: the user's own name (SFTP) or anonymous (FTP)
    std::string host;      // a name, an IPv4 address or [IPv6]
    int poort = 0;         // 0: the protocol's own
    std::string map;       // the folder on the host, starting and ending with '/'

    int Poort() const; // the port connected to
    // "sftp://host:port": no user, no folder.
    std::string Server() const;
    // The URL of a file in the folder (the folder's characters percent-encoded).
    std::string Url(std::string_view naam) const;
    // The address for messages: scheme, user, host, port and folder.
    std::string Tekst() const;
};

// Reads an address as typed (UTF-8), or says why it is none (Dutch, UTF-8).
std::variant<PubliceerAdres, std::string> LeesPubliceerAdres(std::string_view tekst);

// --- what the host holds: per host, beside the pool files ---

using HostLijst = std::map<std::string, std::string>; // file name -> SiteHash of its bytes

// The hash of a file's bytes: 16 hexadecimal digits.
std::string BestandHash(std::string_view bytes);

// The hash the list keeps of a file of the site: of its bytes without the date it was made
// on, so that a page that shows nothing new does not go again only because a day passed.
std::string SiteHash(std::string_view inhoud);

std::filesystem::path HostLijstBestand(const Poule& p, const PubliceerAdres& adres);
std::string HostLijstBeeld(const HostLijst& lijst);
HostLijst LeesHostLijstTekst(std::string_view tekst);
struct GelezenHostLijst {
    HostLijst lijst;
    MogelijkeFout fout;
};
GelezenHostLijst LeesHostLijst(const std::filesystem::path& pad);
MogelijkeFout SchrijfHostLijst(const Poule& p, const std::filesystem::path& pad,
                               const HostLijst& lijst);

// --- the plan ---

// The entry page of the site: uploaded last.
inline constexpr std::string_view SiteIngang = "index.html";

// The files of the site a file links to (href and src values that name a file of the same
// folder), each once.
std::vector<std::string> SiteLinks(std::string_view inhoud);

struct PubliceerStap {
    enum class Soort { Stuur, Verwijder } soort = Soort::Stuur;
    std::string naam;
    int bestand = -1;         // Stuur: the index in the site
    std::string hash;         // Stuur: the hash of its bytes
    std::vector<int> wachtOp; // the steps (indices in the plan) that must be done first
};

// What to send and to remove, in an order that may be carried out as it stands: the files
// that changed or are new go, in the order of their links (a file after the new files it
// links to), the entry page last; then the files the host holds that the site no longer has
// are removed. Where new files link to each other in a circle (the site's menu does on a
// first upload), the file with the fewest missing links goes first. wachtOp holds what a
// step waits for, for carrying out several steps at once.
std::vector<PubliceerStap> MaakPubliceerPlan(const std::vector<SiteBestand>& site,
                                             const HostLijst& host);

// The steps that may start now: not started, and every step they wait for done. For several
// connections at once; thread-unsafe, the caller holds a lock.
class PlanVoortgang {
public:
    explicit PlanVoortgang(const std::vector<PubliceerStap>& plan);
    // The next step that may start, or -1 (none now, or all started).
    int Volgende();
    void Klaar(int stap);
    // A started step that was not carried out (its connection gave up): it may start again.
    void TerugZetten(int stap);
    bool AllesGestart() const { return m_gestart == static_cast<int>(m_plan.size()); }
    int Gedaan() const { return m_gedaan; }

private:
    const std::vector<PubliceerStap>& m_plan;
    std::vector<char> m_gestartStap, m_klaar;
    int m_gestart = 0, m_gedaan = 0;
    int m_zoekVanaf = 0;
};

} // namespace koersgok
