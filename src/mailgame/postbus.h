#pragma once
// What the mailbox window and koersgok-cli remember of a mailbox between listings: per
// message (by its POP3 unique identification) the sender, the subject, the participant's
// name and address once the message was read, and whether it was processed. Kept in a
// small file of its own in the pool folder, one per mailbox, so that a second listing
// fetches only the headers of new messages. Texts are Windows-1252.

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "pool/bestand.h"
#include "pool/poule.h"

namespace koersgok {

// What became of a message in the mailbox window.
enum class PostStaat {
    Nieuw,         // listed, not yet processed
    Verwerkt,      // its participant was entered
    TeBeoordelen,  // "Verwerk alle nieuwe" left it for the organiser (see reden)
    AdresOngeldig, // entered after the organiser agreed, without a confirmation
    TeWissen       // deleted by the organiser; sent again at each listing until it is gone
};

struct PostRegel {
    std::string afzender;
    std::string onderwerp;
    std::string naam;  // from the form, once the message was read; else empty
    std::string email; // likewise
    PostStaat staat = PostStaat::Nieuw;
    std::string reden; // why it waits for the organiser (TeBeoordelen), UTF-8
};

// The remembered messages of one mailbox, by unique identification.
class PostbusGeheugen {
public:
    // The file of the mailbox host and user in the pool folder.
    static std::filesystem::path Bestand(const Poule& p);
    // The largest file that is read; a larger one is reported and starts the memory anew.
    static constexpr std::size_t MaxBestand = 16 * 1024 * 1024;

    // Reads the file; a missing file is an empty memory. On an error the memory is empty
    // and the error is returned (the next listing then fetches every header again). A
    // damaged line is left out on its own (its message is listed as new); beschadigd counts
    // them.
    MogelijkeFout Laad(const std::filesystem::path& pad);
    int beschadigd = 0;
    // Writes the file atomically, readable by the owner only.
    MogelijkeFout Schrijf(const std::filesystem::path& pad) const;

    // A new message of the listing, from its header.
    void NeemKopOp(const std::string& uid, std::string afzender, std::string onderwerp);
    // Forgets every message whose identification is not among these (deleted meanwhile).
    void Houd(const std::vector<std::string>& aanwezig);
    // The messages the organiser deleted whose deletion the server has not carried out yet.
    std::set<std::string> TeWissen() const;

    std::map<std::string, PostRegel> regels;
};

// The status column of the list (UTF-8).
std::string StaatTekst(const PostRegel& r);

// Why "Verwerk alle nieuwe" leaves a read participation message to the organiser (UTF-8):
// no name, a name that is already taken, no or no valid e-mail address, no rider found.
// Empty when it can be entered as it is.
std::string TeBeoordelenReden(const Poule& p, const TDeelnemer& d);
// The same for a message read by AnalyseerBericht: also no form at all, fewer picks or
// reserves than asked and a piece that names no rider or several; the reasons joined by ", ".
struct BerichtAnalyse;
std::string TeBeoordelenReden(const Poule& p, const TDeelnemer& d, const BerichtAnalyse& a);

} // namespace koersgok
