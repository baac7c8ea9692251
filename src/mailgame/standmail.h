#pragma once
// "Stand mailen": every participant with an address gets his own mail about the latest stage
// (his place and points, his points in the stage, his prize money so far, the top of the
// standings and the site's address), one recipient per mail. A side file records who got the
// mail of which stage, so that a second run after a cancel or a dropped connection sends only
// to those still waiting. The mailing loop takes the sending as a callback, so that it runs
// on whatever thread and connection the caller has.

#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "mailbericht/mailopmaak.h"
#include "pool/bestand.h"
#include "pool/poule.h"

namespace koersgok {

// How many places of the standings every mail shows.
inline constexpr int StandMailTop = 10;

// The last stage slot that holds a stage; 0 when there is none.
int LaatsteEtappe(const Poule& p);

struct StandMail {
    int slot = 0;      // the participant
    std::string adres; // his address (checked)
    MailOpmaak opmaak;
};

struct StandMailing {
    int etappe = 0;
    std::vector<StandMail> mails;         // in slot order
    std::vector<std::string> zonderAdres; // names (pool text) of participants without one
    std::vector<std::string> ongeldig;    // "name: address" of an address that is none
};

// Every participant's mail about stage `etappe`, after the standings calculation (orders the
// score table by the stage points). siteAdres: the site's web address (UTF-8), or empty.
// The texts are pool text.
StandMailing MaakStandMailing(Poule& p, int etappe, std::string_view siteAdres);

// Who got the mail of which stage: Koersgok.Standmail in the data folder, a line per mail
// sent ("stage<TAB>participant slot<TAB>address"), added the moment the server took it.
class StandMailLog {
public:
    static std::filesystem::path Bestand(const Poule& p);
    // Reads what was sent; a missing file: nothing.
    MogelijkeFout Laad(const std::filesystem::path& pad);
    bool Gehad(int etappe, int slot, std::string_view adres) const;
    // Adds the line to the file at once (created owner-only, never through a link).
    MogelijkeFout Noteer(const Poule& p, int etappe, int slot, const std::string& adres);
    int Aantal() const { return static_cast<int>(m_gehad.size()); }

private:
    std::filesystem::path m_pad;
    std::set<std::tuple<int, int, std::string>> m_gehad;
};

// What sending one mail gave.
struct ZendResultaat {
    enum class Soort {
        Verzonden, // the server took it
        Geweigerd, // the server refused this mail (its recipient): go on with the others
        Gestopt,   // no connection, login refused...: stop the mailing
        Afgebroken // the user stopped it while it went: the server did not confirm it, so it
                   // is not noted and goes again in the next run
    } soort = Soort::Verzonden;
    std::string fout; // UTF-8, Dutch
};
using StandMailZender = std::function<ZendResultaat(const MailOpmaak&)>;

struct MailingUitkomst {
    int verzonden = 0;
    int alGehad = 0;                 // skipped: sent before
    std::vector<std::string> fouten; // UTF-8: refusals and the reason of a stop
    bool gestopt = false;            // by a failure
    bool afgebroken = false;         // by the user
};

// Sends every mail not sent before, noting each in the log once sent. voortgang(n, m) after
// each mail; stop is checked before each mail (a sender may also stop the mail under way when
// stop is set, see Soort::Afgebroken). With several senders (each its own
// connection), each takes the next mail waiting, on a thread of its own; a failure that stops
// one stops all before their next mail. voortgang is then called from those threads, one
// call at a time.
MailingUitkomst VerstuurStandMailing(const Poule& p, const StandMailing& mailing, StandMailLog& log,
                                     const std::vector<StandMailZender>& zenders,
                                     const std::function<void(int, int)>& voortgang,
                                     const std::atomic<bool>* stop);
inline MailingUitkomst VerstuurStandMailing(const Poule& p, const StandMailing& mailing,
                                            StandMailLog& log, const StandMailZender& zend,
                                            const std::function<void(int, int)>& voortgang,
                                            const std::atomic<bool>* stop) {
    return VerstuurStandMailing(p, mailing, log, std::vector<StandMailZender>{zend}, voortgang,
                                stop);
}

} // namespace koersgok
