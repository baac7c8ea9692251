#pragma once
// The transfer of the site to the organiser's web host, on libcurl: SFTP (logging in with the
// user's own SSH key from ~/.ssh, as ssh does, or with a password) and FTPS (TLS required,
// the certificate checked as the mail clients check it); plain FTP only when the caller
// allows it. Standard C++ at the surface, so that the program and koersgok-cli share it.
//
// Every file goes up under a temporary name and is renamed into place, so that a visitor
// never gets half a page. The host's SSH key is checked against the user's known hosts: an
// unknown key is trusted only when the caller's question says so (and is then added), a
// changed key is refused.

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "consult/publiceren.h"

namespace koersgok {

// $HOME/.ssh; empty without a home.
std::filesystem::path StandaardSshMap();

struct OverdrachtOpties {
    PubliceerAdres adres;
    std::string wachtwoord; // the password, or the passphrase of the SSH key; never logged
    std::filesystem::path sshMap = StandaardSshMap(); // keys and known_hosts
    // The private key to log in with; empty: the user's keys in sshMap, tried in turn.
    std::filesystem::path sshSleutel;
    // Asked when the host's SSH key is not among the known hosts: the host (with its port) and
    // the key's fingerprint ("SHA256:..."), both UTF-8. True trusts the key and adds it to
    // known_hosts. Without a question an unknown key is refused.
    std::function<bool(const std::string& host, const std::string& vingerafdruk)> vraagSleutel;
    // Checked during every transfer: a set flag ends it within a second.
    const std::atomic<bool>* stop = nullptr;
};

// One connection to the host. Calls block.
class SiteOverdracht {
public:
    explicit SiteOverdracht(OverdrachtOpties opties);
    ~SiteOverdracht();
    SiteOverdracht(const SiteOverdracht&) = delete;
    SiteOverdracht& operator=(const SiteOverdracht&) = delete;

    // Each returns the Dutch text of a failure (naming the host), nothing on success.
    // Connects, checks the host and logs in.
    std::optional<std::string> Verbind();
    // Uploads the bytes under a temporary name in the folder (made when missing) and renames
    // them over the file `naam`.
    std::optional<std::string> Stuur(const std::string& naam, const std::string& inhoud,
                                     bool bestaatAl);
    // Removes the file `naam` from the folder; a file that is not there counts as removed.
    std::optional<std::string> Verwijder(const std::string& naam);
    bool Afgebroken() const;
    // The private key of the last login (empty without one).
    std::filesystem::path GebruikteSleutel() const;

private:
    struct Staat;
    std::unique_ptr<Staat> m;
};

struct PubliceerUitkomst {
    int gestuurd = 0;
    int verwijderd = 0;
    std::optional<std::string> fout; // UTF-8, Dutch
    bool afgebroken = false;
};

// Carries out the plan with up to `verbindingen` connections at once, each step once the
// steps it waits for are confirmed. The first connection is the one that counts: a further
// connection that the host does not let in (many hosts limit the connections of a user) or
// that fails on its first file gives up quietly and leaves its file to the others; a few of
// them connect at a time, as hosts refuse many logins at once. The host list records a file only
// once the host confirmed it; bewaar(lijst) is called now and then and at the end, so that a broken
// or cancelled upload resumes where it was. voortgang(n, m) after every step. The first connection
// is made (and its question asked) on the caller's thread before any other.
PubliceerUitkomst VoerPlanUit(const OverdrachtOpties& opties, const std::vector<SiteBestand>& site,
                              const std::vector<PubliceerStap>& plan, HostLijst& lijst,
                              const std::function<void(const HostLijst&)>& bewaar,
                              const std::function<void(int, int)>& voortgang, int verbindingen);

// The number of connections VoerPlanUit uses when nothing else is said. A changed file costs
// five round trips (open, write, close, remove the old one, rename); the site of a full pool
// has a thousand pages that change after every stage.
inline constexpr int StandaardVerbindingen = 24;
// How many further connections log in at the same time (OpenSSH lets 10 do so by default).
inline constexpr int TegelijkAanmelden = 6;

// "Publiceren" as a whole: builds the site as "Infosite genereren" does (after the caller's
// standings calculation) and writes it into lokaleMap as that does (when one is given; a
// folder that cannot take it stops it before anything is sent), reads what the host holds,
// and sends what changed.
struct PubliceerRapport {
    int bestanden = 0;     // files of the site
    int teSturen = 0;      // changed or new
    int teVerwijderen = 0; // no longer part of the site
    int gestuurd = 0;
    int verwijderd = 0;
    bool afgebroken = false;
    int lokaal = 0; // files written into lokaleMap
    std::optional<std::string> fout;
};
PubliceerRapport PubliceerSite(Poule& p, const OverdrachtOpties& opties, const Datum& datum,
                               const std::function<void(int, int)>& voortgang,
                               int verbindingen = StandaardVerbindingen,
                               const std::filesystem::path& lokaleMap = {});

} // namespace koersgok
