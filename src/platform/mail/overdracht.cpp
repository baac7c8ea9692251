#include "platform/mail/overdracht.h"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <curl/curl.h>
#include <glib.h>
#include <mutex>
#include <pwd.h>
#include <thread>
#include <unistd.h>

#include "platform/mail/mailserver.h"
#include "pool/tekst.h"

namespace koersgok {

namespace fs = std::filesystem;

namespace {

// Seconds a single transfer may take at most.
constexpr long HeleOverdrachtLimiet = 3600;

// The temporary name of a file while it goes up: hidden, beside its target.
std::string TijdelijkeNaam(const std::string& naam) {
    return "." + naam + ".koersgok-nieuw";
}

// A path in an SFTP command, quoted as libcurl reads it.
std::string Aangehaald(const std::string& pad) {
    std::string uit = "\"";
    for (char c : pad) {
        if (c == '"' || c == '\\')
            uit += '\\';
        uit += c;
    }
    return uit + "\"";
}

// "SHA256:..." as ssh shows a key: the SHA-256 of the key's bytes in base64 without padding.
std::string Vingerafdruk(const curl_khkey* sleutel) {
    std::string ruw;
    if (sleutel->len > 0) {
        ruw.assign(sleutel->key, sleutel->len);
    } else {
        gsize n = 0;
        guchar* bytes = g_base64_decode(sleutel->key, &n);
        ruw.assign(reinterpret_cast<const char*>(bytes), n);
        g_free(bytes);
    }
    GChecksum* som = g_checksum_new(G_CHECKSUM_SHA256);
    g_checksum_update(som, reinterpret_cast<const guchar*>(ruw.data()),
                      static_cast<gssize>(ruw.size()));
    guint8 digest[32];
    gsize lengte = sizeof digest;
    g_checksum_get_digest(som, digest, &lengte);
    g_checksum_free(som);
    gchar* b64 = g_base64_encode(digest, lengte);
    std::string uit = std::string("SHA256:") + b64;
    g_free(b64);
    while (uit.ends_with('='))
        uit.pop_back();
    return uit;
}

std::string EigenGebruiker() {
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_name)
        return pw->pw_name;
    if (const char* u = std::getenv("USER"))
        return u;
    return {};
}

// The private keys of the user that ssh tries by default. An RSA key goes last: libssh2 1.10
// signs with SHA-1, which hosts of today refuse.
std::vector<fs::path> SshSleutels(const fs::path& map) {
    std::vector<fs::path> uit;
    for (const char* naam : {"id_ed25519", "id_ecdsa", "id_rsa"}) {
        std::error_code ec;
        if (!map.empty() && fs::is_regular_file(map / naam, ec))
            uit.push_back(map / naam);
    }
    return uit;
}

size_t LeesUit(char* buffer, size_t grootte, size_t aantal, void* data) {
    auto* bron = static_cast<std::pair<const std::string*, std::size_t>*>(data);
    const std::size_t over = bron->first->size() - bron->second;
    const std::size_t n = std::min(over, grootte * aantal);
    std::memcpy(buffer, bron->first->data() + bron->second, n);
    bron->second += n;
    return n;
}

size_t Negeer(char*, size_t grootte, size_t aantal, void*) {
    return grootte * aantal;
}

} // namespace

fs::path StandaardSshMap() {
    const char* home = std::getenv("HOME");
    if (home && *home)
        return fs::path(home) / ".ssh";
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir)
        return fs::path(pw->pw_dir) / ".ssh";
    return {};
}

struct SiteOverdracht::Staat {
    OverdrachtOpties opties;
    CurlHandle handle;
    char foutBuffer[CURL_ERROR_SIZE] = {};
    std::string gebruiker;
    std::string knownHosts;
    std::string sleutel; // the private key in use
    std::string leeg;
    // What the host-key check saw during the last transfer.
    enum class Sleutelstaat {
        Goed,
        Onbekend,
        Geweigerd,
        Veranderd
    } sleutelstaat = Sleutelstaat::Goed;
    std::string vingerafdruk;
    bool afgebroken = false;

    std::string HostTekst() const {
        const PubliceerAdres& a = opties.adres;
        return a.host + (a.poort > 0 ? ":" + std::to_string(a.poort) : std::string());
    }

    static int SleutelCheck(CURL*, const curl_khkey*, const curl_khkey* gevonden,
                            curl_khmatch match, void* data) {
        auto* s = static_cast<Staat*>(data);
        s->vingerafdruk = Vingerafdruk(gevonden);
        switch (match) {
        case CURLKHMATCH_OK:
            s->sleutelstaat = Sleutelstaat::Goed;
            return CURLKHSTAT_FINE;
        case CURLKHMATCH_MISMATCH:
            s->sleutelstaat = Sleutelstaat::Veranderd;
            return CURLKHSTAT_REJECT;
        default:
            break;
        }
        if (s->opties.vraagSleutel && s->opties.vraagSleutel(s->HostTekst(), s->vingerafdruk)) {
            s->sleutelstaat = Sleutelstaat::Goed;
            return CURLKHSTAT_FINE_ADD_TO_FILE;
        }
        s->sleutelstaat = Sleutelstaat::Geweigerd;
        return CURLKHSTAT_REJECT;
    }

    static int Voortgang(void* data, curl_off_t, curl_off_t, curl_off_t totaal, curl_off_t nu) {
        auto* s = static_cast<Staat*>(data);
        // Once every byte went up, the file is closed and renamed into place (two or three
        // round trips): not stopped then, so that no old file is removed without its new one.
        const bool verstuurd = totaal > 0 && nu >= totaal;
        if (!verstuurd && s->opties.stop && s->opties.stop->load()) {
            s->afgebroken = true;
            return 1;
        }
        return 0;
    }

    // The handle for a transfer: the connection kept from the one before, every option of a
    // single transfer set anew.
    CURL* Bereid(const std::string& url) {
        if (!handle) {
            static std::once_flag klaar;
            std::call_once(klaar, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
            handle.reset(curl_easy_init());
        } else {
            curl_easy_reset(handle.get());
        }
        CURL* c = handle.get();
        foutBuffer[0] = '\0';
        const PubliceerAdres& a = opties.adres;
        curl_easy_setopt(c, CURLOPT_ERRORBUFFER, foutBuffer);
        curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR,
                         a.soort == Overdrachtsoort::Sftp ? "sftp" : "ftp");
        const long seconden = static_cast<long>(testnaad::tijdslimiet.count());
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, seconden);
        curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, seconden);
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, seconden);
        // A limit on the whole transfer, far beyond any file of a site (the low-speed limit
        // catches a stalled host). Without one, libcurl's SFTP waits for the host's answers
        // with a wait of 0 ms: a thread per connection spinning on the processor.
        curl_easy_setopt(c, CURLOPT_TIMEOUT, HeleOverdrachtLimiet);
        curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Voortgang);
        curl_easy_setopt(c, CURLOPT_XFERINFODATA, this);
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Negeer);
        curl_easy_setopt(c, CURLOPT_FTP_CREATE_MISSING_DIRS, static_cast<long>(CURLFTP_CREATE_DIR));
        curl_easy_setopt(c, CURLOPT_USERNAME, gebruiker.c_str());
        if (!opties.wachtwoord.empty())
            curl_easy_setopt(c, CURLOPT_PASSWORD, opties.wachtwoord.c_str());
        if (a.soort == Overdrachtsoort::Sftp) {
            curl_easy_setopt(c, CURLOPT_SSH_KNOWNHOSTS, knownHosts.c_str());
            curl_easy_setopt(c, CURLOPT_SSH_KEYFUNCTION, SleutelCheck);
            curl_easy_setopt(c, CURLOPT_SSH_KEYDATA, this);
            long soorten = CURLSSH_AUTH_PUBLICKEY | CURLSSH_AUTH_AGENT;
            if (!opties.wachtwoord.empty())
                soorten |= CURLSSH_AUTH_PASSWORD | CURLSSH_AUTH_KEYBOARD;
            curl_easy_setopt(c, CURLOPT_SSH_AUTH_TYPES, soorten);
            if (!sleutel.empty()) {
                curl_easy_setopt(c, CURLOPT_SSH_PRIVATE_KEYFILE, sleutel.c_str());
                // Empty: libssh2 derives the public key from the private one.
                curl_easy_setopt(c, CURLOPT_SSH_PUBLIC_KEYFILE, leeg.c_str());
                if (!opties.wachtwoord.empty())
                    curl_easy_setopt(c, CURLOPT_KEYPASSWD, opties.wachtwoord.c_str());
            }
            curl_easy_setopt(c, CURLOPT_NEW_FILE_PERMS, 0644L);
        } else {
            curl_easy_setopt(c, CURLOPT_USE_SSL,
                             static_cast<long>(a.soort == Overdrachtsoort::Ftps ? CURLUSESSL_ALL
                                                                                : CURLUSESSL_NONE));
            curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
            curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
            if (!testnaad::caBestand.empty())
                curl_easy_setopt(c, CURLOPT_CAINFO, testnaad::caBestand.c_str());
            curl_easy_setopt(c, CURLOPT_FTP_USE_EPSV, 1L);
        }
        curl_easy_setopt(c, CURLOPT_URL, url.c_str());
        afgebroken = false;
        return c;
    }

    std::optional<std::string> Fout(CURLcode r) {
        if (r == CURLE_OK)
            return std::nullopt;
        const std::string host = HostTekst();
        if (afgebroken || r == CURLE_ABORTED_BY_CALLBACK)
            return "Het publiceren naar " + host + " is afgebroken.";
        switch (sleutelstaat) {
        case Sleutelstaat::Veranderd:
            return "WAARSCHUWING: de sleutel van host " + host +
                   " is veranderd sinds de vorige verbinding (nu " + vingerafdruk +
                   "). Misschien onderschept iemand de verbinding; er is niets verstuurd. Weet "
                   "u zeker dat de host een nieuwe sleutel heeft, verwijder dan de oude regel "
                   "van " +
                   host + " uit " + knownHosts + ".";
        case Sleutelstaat::Geweigerd:
            return "De sleutel van host " + host + " (" + vingerafdruk +
                   ") is niet vertrouwd; er is niets verstuurd.";
        default:
            break;
        }
        std::string wat;
        switch (r) {
        case CURLE_COULDNT_RESOLVE_HOST:
            wat = "De host " + opties.adres.host + " is onbekend: die naam wordt niet gevonden.";
            break;
        case CURLE_COULDNT_CONNECT:
            wat = "Kan geen verbinding maken met host " + opties.adres.host + " (poort " +
                  std::to_string(opties.adres.Poort()) + ").";
            break;
        case CURLE_LOGIN_DENIED:
            wat = "Aanmelden geweigerd door host " + host +
                  ": gebruikersnaam, sleutel of wachtwoord onjuist.";
            break;
        case CURLE_PEER_FAILED_VERIFICATION:
            wat = "Het certificaat van host " + host + " wordt niet vertrouwd.";
            break;
        case CURLE_USE_SSL_FAILED:
            wat = "Host " + host +
                  " biedt geen beveiligde verbinding (TLS); er is niets verstuurd, ook het "
                  "wachtwoord niet.";
            break;
        case CURLE_SSL_CONNECT_ERROR:
            wat = "Geen beveiligde verbinding met host " + host + " mogelijk.";
            break;
        case CURLE_OPERATION_TIMEDOUT:
            wat = "Host " + host + " antwoordt niet binnen de tijd.";
            break;
        case CURLE_REMOTE_ACCESS_DENIED:
        case CURLE_QUOTE_ERROR:
        case CURLE_UPLOAD_FAILED:
        case CURLE_REMOTE_FILE_NOT_FOUND:
        case CURLE_REMOTE_DISK_FULL:
            wat = "Host " + host + " weigert een bestand in de map " + opties.adres.map + ".";
            break;
        case CURLE_SSH:
        case CURLE_GOT_NOTHING:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
            wat = "De verbinding met host " + host + " is verbroken.";
            break;
        default:
            wat = "Fout bij het publiceren naar host " + host + ".";
            break;
        }
        const std::string reden = foutBuffer[0] ? foutBuffer : curl_easy_strerror(r);
        return wat + " (" + opties.adres.Tekst() + ": " + ZonderStuurtekens(reden) + ")";
    }

    CURLcode Doe(const std::string& url, curl_slist* quote, curl_slist* postquote,
                 const std::string* inhoud) {
        CURL* c = Bereid(url);
        std::pair<const std::string*, std::size_t> bron{inhoud, 0};
        if (quote)
            curl_easy_setopt(c, CURLOPT_QUOTE, quote);
        if (postquote)
            curl_easy_setopt(c, CURLOPT_POSTQUOTE, postquote);
        if (inhoud) {
            curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
            curl_easy_setopt(c, CURLOPT_READFUNCTION, LeesUit);
            curl_easy_setopt(c, CURLOPT_READDATA, &bron);
            curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(inhoud->size()));
        } else {
            curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
        }
        return curl_easy_perform(c);
    }
};

SiteOverdracht::SiteOverdracht(OverdrachtOpties opties) : m(std::make_unique<Staat>()) {
    m->opties = std::move(opties);
    m->gebruiker = m->opties.adres.gebruiker;
    if (m->gebruiker.empty())
        m->gebruiker =
            m->opties.adres.soort == Overdrachtsoort::Sftp ? EigenGebruiker() : "anonymous";
    m->knownHosts = (m->opties.sshMap / "known_hosts").string();
    if (m->opties.adres.soort == Overdrachtsoort::Sftp) {
        if (!m->opties.sshSleutel.empty())
            m->sleutel = m->opties.sshSleutel.string();
        else if (const auto sleutels = SshSleutels(m->opties.sshMap); !sleutels.empty())
            m->sleutel = sleutels.front().string();
    }
}

std::filesystem::path SiteOverdracht::GebruikteSleutel() const {
    return m->sleutel;
}

SiteOverdracht::~SiteOverdracht() = default;

bool SiteOverdracht::Afgebroken() const {
    return m->afgebroken;
}

std::optional<std::string> SiteOverdracht::Verbind() {
    const PubliceerAdres& a = m->opties.adres;
    std::vector<std::string> sleutels;
    if (a.soort == Overdrachtsoort::Sftp && !m->opties.sshSleutel.empty()) {
        sleutels.push_back(m->opties.sshSleutel.string());
    } else if (a.soort == Overdrachtsoort::Sftp) {
        // known_hosts can only be added to in a folder that exists; ssh makes it so too.
        std::error_code ec;
        if (!m->opties.sshMap.empty() && !fs::exists(m->opties.sshMap, ec)) {
            fs::create_directories(m->opties.sshMap, ec);
            fs::permissions(m->opties.sshMap, fs::perms::owner_all, ec);
        }
        for (const fs::path& k : SshSleutels(m->opties.sshMap))
            sleutels.push_back(k.string());
    }
    if (sleutels.empty())
        sleutels.push_back({});
    // The folder itself: connecting, the host check and the login, nothing transferred. A
    // refused login is tried again with the next of the user's keys, as ssh does.
    std::optional<std::string> fout;
    for (const std::string& sleutel : sleutels) {
        m->sleutel = sleutel;
        m->sleutelstaat = Staat::Sleutelstaat::Goed;
        CURL* c = m->Bereid(a.Server() + "/");
        curl_easy_setopt(c, CURLOPT_CONNECT_ONLY, 1L);
        const CURLcode r = curl_easy_perform(c);
        fout = m->Fout(r);
        if (r != CURLE_LOGIN_DENIED)
            break;
        m->handle.reset(); // a new connection for the next key
    }
    if (fout)
        m->handle.reset();
    else
        m->handle.reset(); // CONNECT_ONLY leaves a connection curl cannot reuse for transfers
    return fout;
}

std::optional<std::string> SiteOverdracht::Stuur(const std::string& naam, const std::string& inhoud,
                                                 bool bestaatAl) {
    const PubliceerAdres& a = m->opties.adres;
    const std::string tijdelijk = TijdelijkeNaam(naam);
    curl_slist* na = nullptr;
    if (a.soort == Overdrachtsoort::Sftp) {
        // An SFTP server of version 3 (OpenSSH) does not rename over an existing file: the old
        // one goes right before the rename.
        if (bestaatAl)
            na = curl_slist_append(na, ("*rm " + Aangehaald(a.map + naam)).c_str());
        na = curl_slist_append(
            na,
            ("rename " + Aangehaald(a.map + tijdelijk) + " " + Aangehaald(a.map + naam)).c_str());
    } else {
        // In the file's folder: RNFR/RNTO replace a file as one step.
        na = curl_slist_append(na, ("RNFR " + tijdelijk).c_str());
        na = curl_slist_append(na, ("RNTO " + naam).c_str());
    }
    const CURLcode r = m->Doe(a.Url(tijdelijk), nullptr, na, &inhoud);
    curl_slist_free_all(na);
    return m->Fout(r);
}

std::optional<std::string> SiteOverdracht::Verwijder(const std::string& naam) {
    const PubliceerAdres& a = m->opties.adres;
    curl_slist* opdracht = nullptr;
    // '*': a file that is not there (any more) is no failure.
    if (a.soort == Overdrachtsoort::Sftp)
        opdracht = curl_slist_append(opdracht, ("*rm " + Aangehaald(a.map + naam)).c_str());
    else // after the change into the folder, as the renames of an upload
        opdracht = curl_slist_append(opdracht, ("*DELE " + naam).c_str());
    const bool sftp = a.soort == Overdrachtsoort::Sftp;
    const CURLcode r = m->Doe(sftp ? a.Server() + "/" : a.Url(""), sftp ? opdracht : nullptr,
                              sftp ? nullptr : opdracht, nullptr);
    curl_slist_free_all(opdracht);
    return m->Fout(r);
}

PubliceerUitkomst VoerPlanUit(const OverdrachtOpties& opties, const std::vector<SiteBestand>& site,
                              const std::vector<PubliceerStap>& plan, HostLijst& lijst,
                              const std::function<void(const HostLijst&)>& bewaar,
                              const std::function<void(int, int)>& voortgang, int verbindingen) {
    PubliceerUitkomst uit;
    if (plan.empty())
        return uit;
    std::mutex slot;
    std::condition_variable veranderd;
    PlanVoortgang v(plan);
    int bezig = 0;
    int aanmeldend = 0;        // further connections at their first file
    bool eersteBinnen = false; // the first connection did its first file: others may come
    bool stoppen = false;
    auto laatsteBewaard = std::chrono::steady_clock::now();
    const HostLijst voorheen = lijst;

    // eerste: the connection already made, whose failures count. A further connection is
    // made at its first file; when that fails, it gives up and its file goes back.
    auto werk = [&](SiteOverdracht& o, bool eerste) {
        bool verbonden = eerste;
        std::unique_lock lock(slot);
        while (true) {
            if (stoppen)
                return;
            if (v.AllesGestart()) {
                // The first connection stays while a further one may still give its file back.
                if (!eerste || aanmeldend == 0)
                    return;
                veranderd.wait(lock);
                continue;
            }
            // The first connection logs in again at its first file (the check by Verbind
            // keeps no connection); the others wait for it, so that a host that lets in only
            // a few connections lets in the one that counts.
            if (!verbonden && (!eersteBinnen || aanmeldend >= TegelijkAanmelden)) {
                veranderd.wait(lock);
                continue;
            }
            const int s = v.Volgende();
            if (s < 0) {
                if (bezig == 0)
                    return; // cannot happen with a plan from MaakPubliceerPlan
                veranderd.wait(lock);
                continue;
            }
            ++bezig;
            aanmeldend += !verbonden;
            const PubliceerStap& stap = plan[static_cast<std::size_t>(s)];
            lock.unlock();
            std::optional<std::string> fout;
            if (opties.stop && opties.stop->load())
                fout = "Het publiceren naar " + opties.adres.host + " is afgebroken.";
            else if (stap.soort == PubliceerStap::Soort::Stuur)
                fout = o.Stuur(stap.naam, site[static_cast<std::size_t>(stap.bestand)].inhoud,
                               voorheen.count(stap.naam) > 0);
            else
                fout = o.Verwijder(stap.naam);
            lock.lock();
            --bezig;
            if (eerste && !eersteBinnen) {
                eersteBinnen = true;
                veranderd.notify_all();
            }
            if (!verbonden) {
                --aanmeldend;
                veranderd.notify_all();
            }
            if (fout && !verbonden && !(opties.stop && opties.stop->load())) {
                v.TerugZetten(s);
                return;
            }
            verbonden = true;
            if (fout) {
                if (!stoppen) {
                    uit.fout = fout;
                    uit.afgebroken = opties.stop && opties.stop->load();
                }
                stoppen = true;
                veranderd.notify_all();
                return;
            }
            if (stap.soort == PubliceerStap::Soort::Stuur) {
                lijst[stap.naam] = stap.hash;
                ++uit.gestuurd;
            } else {
                lijst.erase(stap.naam);
                ++uit.verwijderd;
            }
            v.Klaar(s);
            if (voortgang)
                voortgang(v.Gedaan(), static_cast<int>(plan.size()));
            const auto nu = std::chrono::steady_clock::now();
            if (bewaar && nu - laatsteBewaard > std::chrono::seconds(1)) {
                bewaar(lijst);
                laatsteBewaard = nu;
            }
            veranderd.notify_all();
        }
    };

    // The first connection on the caller's thread: its question about the host's key comes
    // before any other connection is made.
    auto eerste = std::make_unique<SiteOverdracht>(opties);
    if (auto fout = eerste->Verbind()) {
        uit.fout = fout;
        uit.afgebroken = eerste->Afgebroken();
        return uit;
    }
    const int extra = std::max(0, std::min(verbindingen, static_cast<int>(plan.size())) - 1);
    std::vector<std::thread> draden;
    OverdrachtOpties zonderVraag = opties;
    zonderVraag.vraagSleutel = nullptr; // the key is known now, or the first one failed
    zonderVraag.sshSleutel = eerste->GebruikteSleutel(); // the key the host took
    for (int i = 0; i < extra; ++i)
        draden.emplace_back([&, zonderVraag] {
            SiteOverdracht o(zonderVraag);
            werk(o, false);
        });
    werk(*eerste, true);
    for (std::thread& d : draden)
        d.join();
    if (bewaar)
        bewaar(lijst);
    return uit;
}

} // namespace koersgok

namespace koersgok {

PubliceerRapport PubliceerSite(Poule& p, const OverdrachtOpties& opties, const Datum& datum,
                               const std::function<void(int, int)>& voortgang, int verbindingen,
                               const fs::path& lokaleMap) {
    PubliceerRapport uit;
    const std::vector<SiteBestand> site = BouwInfosite(p, datum);
    if (!lokaleMap.empty()) {
        const InfositeUitkomst lokaal = SchrijfInfosite(site, lokaleMap);
        if (lokaal.fout) {
            uit.fout = *lokaal.fout + " Er is niets verstuurd.";
            return uit;
        }
        uit.lokaal = lokaal.bestanden;
    }
    const fs::path lijstPad = HostLijstBestand(p, opties.adres);
    GelezenHostLijst gelezen = LeesHostLijst(lijstPad);
    if (gelezen.fout) {
        uit.fout = gelezen.fout->Tekst();
        return uit;
    }
    HostLijst lijst = std::move(gelezen.lijst);
    const std::vector<PubliceerStap> plan = MaakPubliceerPlan(site, lijst);
    for (const PubliceerStap& s : plan)
        ++(s.soort == PubliceerStap::Soort::Stuur ? uit.teSturen : uit.teVerwijderen);
    uit.bestanden = static_cast<int>(site.size());
    MogelijkeFout lijstFout;
    const PubliceerUitkomst u = VoerPlanUit(
        opties, site, plan, lijst,
        [&](const HostLijst& l) {
            if (auto f = SchrijfHostLijst(p, lijstPad, l))
                lijstFout = f;
        },
        voortgang, verbindingen);
    uit.gestuurd = u.gestuurd;
    uit.verwijderd = u.verwijderd;
    uit.afgebroken = u.afgebroken;
    uit.fout = u.fout;
    if (!uit.fout && lijstFout)
        uit.fout = lijstFout->Tekst();
    return uit;
}

} // namespace koersgok
