/*
 * Runs real mail servers as child processes for tests: dovecot for POP3, and Python scripts for
 * SMTP, a delaying POP3 relay and deliberately misbehaving servers. Each server has its own
 * temporary folder, a loopback port picked by VrijePoort, and a Proces that owns the child and
 * stops it on destruction. Each constructor waits until its port accepts connections and throws
 * with the server's log if it never does. The TLS variants share one self-signed certificate, made
 * by openssl on first use. Tests read the results back from files in the server's folder: the
 * Maildir, the .eml files and the logs.
 */
#include "support/mailservers.h"
#include "support/bestanden.h"

#include <algorithm>
#include <arpa/inet.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <netinet/in.h>
#include <pwd.h>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "platform/mail/mailserver.h"

// The children get the test process's environment through posix_spawn.
extern char** environ;

namespace koersgok::test {

namespace fs = std::filesystem;

namespace {

using koersgok::test::Inhoud;
using koersgok::test::Schrijf;

// Failures throw, so a server that cannot start ends the test with a readable reason.
[[noreturn]] void Mislukt(const std::string& wat) {
    throw std::runtime_error(wat);
}

// Where the scripts of the test servers are.
fs::path Scripts() {
    // KOERSGOK_TESTBRONNEN names the folder the mail scripts live under.
    return fs::path(KOERSGOK_TESTBRONNEN) / "mailgame";
}

struct Certificaat {
    TijdelijkeMap map;
    Certificaat() {
        const std::string opdracht =
            "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 "
            "-addext subjectAltName=IP:127.0.0.1 -keyout " +
            (map / "key.pem").string() + " -out " + (map / "cert.pem").string() + " >" +
            (map / "openssl.log").string() + " 2>&1";
        if (std::system(opdracht.c_str()) != 0)
            Mislukt("openssl: " + Inhoud(map / "openssl.log"));
    }
};

// A function-local static is made once, on first use, and lives until the program ends, so every
// TLS server in a run shares one pair. If the constructor throws, the next call tries again.
const Certificaat& HetCertificaat() {
    static const Certificaat c;
    return c;
}

} // namespace

fs::path TestCertificaat() {
    return HetCertificaat().map / "cert.pem";
}

fs::path TestSleutel() {
    return HetCertificaat().map / "key.pem";
}

// The child's stdin is /dev/null and its stdout is appended to the log, with stderr duplicated
// onto it, so both streams land in one file. posix_spawn does not search PATH, so argumenten[0]
// must be a full path.
Proces::Proces(const std::vector<std::string>& argumenten, const fs::path& log) {
    posix_spawn_file_actions_t acties;
    posix_spawn_file_actions_init(&acties);
    posix_spawn_file_actions_addopen(&acties, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&acties, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&acties, 1, 2);
    std::vector<char*> argv;
    for (const std::string& a : argumenten)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int fout = posix_spawn(&pid, argv[0], &acties, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&acties);
    if (fout != 0)
        Mislukt("kan " + argumenten[0] + " niet starten");
    m_pid = pid;
}

Proces::~Proces() {
    Stop();
}

// The moved-from object gets -1, so its destructor does not stop the child the new one now owns.
Proces::Proces(Proces&& ander) noexcept : m_pid(ander.m_pid) {
    ander.m_pid = -1;
}

// Stops any child this object already owns before taking over the other one's. The constructors
// rely on this when they assign a new Proces to m_proces.
Proces& Proces::operator=(Proces&& ander) noexcept {
    if (this != &ander) {
        Stop();
        m_pid = ander.m_pid;
        ander.m_pid = -1;
    }
    return *this;
}

bool Proces::Loopt() const {
    // With WNOHANG, waitpid returns 0 while the child still runs.
    return m_pid > 0 && waitpid(m_pid, nullptr, WNOHANG) == 0;
}

void Proces::Stop() {
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGTERM);
    // Give it five seconds to end cleanly, then end it.
    for (int i = 0; i < 500; ++i) {
        if (waitpid(m_pid, nullptr, WNOHANG) != 0) {
            m_pid = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
    m_pid = -1;
}

// Binding to port 0 lets the kernel choose a free port, which getsockname reads back. The socket
// is closed, so the server started next can bind that number itself.
int VrijePoort() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    socklen_t lengte = sizeof a;
    if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        getsockname(s, reinterpret_cast<sockaddr*>(&a), &lengte) != 0) {
        close(s);
        Mislukt("geen vrije poort");
    }
    close(s);
    return ntohs(a.sin_port);
}

bool WachtOpPoort(int poort, int milliseconden) {
    // Tries a connection every 20 ms until the time is spent; for 1000 ms that is 50 attempts. The
    // sleeps are counted but the time spent connecting is not.
    for (int t = 0; t < milliseconden; t += 20) {
        const int s = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(static_cast<std::uint16_t>(poort));
        const bool open = connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        close(s);
        if (open)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

Pop3Server::Pop3Server(Beveiliging beveiliging) : m_beveiliging(beveiliging) {
    const fs::path m = m_map.pad();
    // Other users may read and enter the folder, so dovecot's processes reach it when they run as
    // nobody.
    fs::permissions(m, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                           fs::perms::others_read | fs::perms::others_exec);
    // The mailbox belongs to an unprivileged user: nobody when the tests run as root,
    // otherwise the user who runs them (dovecot then runs all of itself as that user).
    const bool root = geteuid() == 0;
    const uid_t uid = root ? 65534 : geteuid();
    const gid_t gid = root ? 65534 : getegid();
    // Maildir needs new, cur and tmp.
    for (const char* sub : {"home/Maildir/new", "home/Maildir/cur", "home/Maildir/tmp"})
        fs::create_directories(m / sub);
    // The recursive iterator does not visit home itself, so home is changed separately below.
    for (const auto& e : fs::recursive_directory_iterator(m / "home"))
        if (chown(e.path().c_str(), uid, gid) != 0)
            Mislukt("chown " + e.path().string());
    if (chown((m / "home").c_str(), uid, gid) != 0)
        Mislukt("chown home");
    // One user, with a plain password in dovecot's passwd-file format.
    Schrijf(m / "users", Gebruiker() + ":{PLAIN}" + Wachtwoord() + "\n");

    m_poort = VrijePoort();
    // Plain-text login is allowed and failed logins are not delayed, so tests of wrong passwords
    // do not wait. The valid uid and gid range is pinned to the single mailbox owner.
    std::string conf =
        "protocols = pop3\n"
        "listen = 127.0.0.1\n"
        "base_dir = " +
        (m / "run").string() +
        "\n"
        "state_dir = " +
        (m / "state").string() +
        "\n"
        "log_path = " +
        (m / "dovecot.log").string() +
        "\n"
        "info_log_path = " +
        (m / "dovecot.log").string() +
        "\n"
        "disable_plaintext_auth = no\n"
        "auth_failure_delay = 0\n"
        "auth_mechanisms = plain login\n"
        "mail_location = maildir:~/Maildir\n"
        "first_valid_uid = " +
        std::to_string(uid) +
        "\n"
        "last_valid_uid = " +
        std::to_string(uid) +
        "\n"
        "first_valid_gid = " +
        std::to_string(gid) +
        "\n"
        "last_valid_gid = " +
        std::to_string(gid) +
        "\n"
        "passdb {\n  driver = passwd-file\n  args = scheme=PLAIN username_format=%u " +
        (m / "users").string() +
        "\n}\n"
        "userdb {\n  driver = static\n  args = uid=" +
        std::to_string(uid) + " gid=" + std::to_string(gid) + " home=" + (m / "home").string() +
        "\n}\n";
    // When not running as root, dovecot cannot switch users, so its internal and login users are
    // the current user.
    if (!root) {
        const passwd* pw = getpwuid(geteuid());
        const std::string ik = pw ? pw->pw_name : "nobody";
        conf += "default_internal_user = " + ik + "\ndefault_login_user = " + ik + "\n";
    }
    // Both TLS kinds require TLS. m_vertrouwd holds the certificate a client of this server has to
    // trust.
    if (m_beveiliging != Beveiliging::Onversleuteld) {
        conf += "ssl = required\n"
                "ssl_cert = <" +
                TestCertificaat().string() +
                "\n"
                "ssl_key = <" +
                TestSleutel().string() + "\n";
        m_vertrouwd.emplace(TestCertificaat().string());
    } else {
        conf += "ssl = no\n";
    }
    // With Tls the port belongs to the pop3s listener and the plain listener gets port 0;
    // otherwise it is the reverse.
    const bool direct = m_beveiliging == Beveiliging::Tls;
    const std::string poort = std::to_string(m_poort);
    conf += "service pop3-login {\n  chroot =\n"
            "  inet_listener pop3 {\n    address = 127.0.0.1\n    port = " +
            (direct ? "0" : poort) +
            "\n  }\n"
            "  inet_listener pop3s {\n    address = 127.0.0.1\n    port = " +
            (direct ? poort : "0") + "\n  }\n}\n";
    // No chroot for the helper processes: the test folder lies outside any chroot.
    conf += "service anvil {\n  chroot =\n}\n";
    Schrijf(m / "dovecot.conf", conf);
    // -F keeps dovecot in the foreground, so the pid Proces holds is dovecot itself and Stop
    // reaches it.
    m_proces =
        Proces({"/usr/sbin/dovecot", "-F", "-c", (m / "dovecot.conf").string()}, m / "dovecot.uit");
    if (!WachtOpPoort(m_poort))
        Mislukt("dovecot luistert niet: " + Log());
}

Pop3Server::~Pop3Server() {
    Stop();
}

std::string Pop3Server::Host() const {
    // Tls gives "pop3s", Onversleuteld gives "pop3+plain", and any other kind gives "pop3".
    const char* schema = m_beveiliging == Beveiliging::Tls             ? "pop3s"
                         : m_beveiliging == Beveiliging::Onversleuteld ? "pop3+plain"
                                                                       : "pop3";
    return std::string(schema) + "://127.0.0.1:" + std::to_string(m_poort);
}

void Pop3Server::ZetBericht(const std::string& ruw) {
    // Maildir names that sort in the order the messages were put in.
    ++m_volgnummer;
    char naam[64];
    std::snprintf(naam, sizeof naam, "%010d.M%dP1.koersgok", 1000000000 + m_volgnummer,
                  m_volgnummer);
    const fs::path tmp = m_map / "home" / "Maildir" / "tmp" / naam;
    // The message is written in tmp and then renamed into new, so the server never sees a
    // half-written message.
    Schrijf(tmp, ruw);
    const bool root = geteuid() == 0;
    if (chown(tmp.c_str(), root ? 65534 : geteuid(), root ? 65534 : getegid()) != 0)
        Mislukt("chown bericht");
    fs::rename(tmp, m_map / "home" / "Maildir" / "new" / naam);
}

// Collects messages from both new and cur, sorted by file name before only the contents are kept.
std::vector<std::string> Pop3Server::Berichten() const {
    std::vector<std::pair<std::string, std::string>> gevonden;
    for (const char* sub : {"new", "cur"})
        for (const auto& e : fs::directory_iterator(m_map / "home" / "Maildir" / sub))
            gevonden.emplace_back(e.path().filename().string(), Inhoud(e.path()));
    std::sort(gevonden.begin(), gevonden.end());
    std::vector<std::string> uit;
    for (auto& [naam, inhoud] : gevonden)
        uit.push_back(std::move(inhoud));
    return uit;
}

std::string Pop3Server::Log() const {
    // Dovecot's own output comes first, followed by its log file.
    return Inhoud(m_map / "dovecot.uit") + Inhoud(m_map / "dovecot.log");
}

SmtpServer::SmtpServer(std::optional<std::pair<std::string, std::string>> login,
                       Beveiliging beveiliging)
    : m_beveiliging(beveiliging) {
    m_poort = VrijePoort();
    fs::create_directories(m_map / "post");
    // The script gets its port and the folder where it writes each received message as an .eml
    // file.
    std::vector<std::string> argumenten = {"/usr/bin/python3",
                                           (Scripts() / "smtp_server.py").string(),
                                           std::to_string(m_poort), (m_map / "post").string()};
    if (login) {
        argumenten.push_back("--login");
        argumenten.push_back(login->first + ":" + login->second);
    }
    // Tls is refused before any process starts.
    if (m_beveiliging == Beveiliging::Tls)
        Mislukt("de SMTP-testserver kent alleen STARTTLS");
    if (m_beveiliging == Beveiliging::StartTls) {
        argumenten.insert(argumenten.end(),
                          {"--tls", TestCertificaat().string(), TestSleutel().string()});
        m_vertrouwd.emplace(TestCertificaat().string());
    }
    m_proces = Proces(argumenten, m_map / "smtp.log");
    if (!WachtOpPoort(m_poort))
        Mislukt("SMTP-server luistert niet: " + Log());
}

SmtpServer::~SmtpServer() {
    Stop();
}

std::string SmtpServer::Host() const {
    return std::string(m_beveiliging == Beveiliging::Onversleuteld ? "smtp+plain" : "smtp") +
           "://127.0.0.1:" + std::to_string(m_poort);
}

// Only .eml files count, in the order their paths sort.
std::vector<std::string> SmtpServer::Berichten() const {
    std::vector<fs::path> namen;
    for (const auto& e : fs::directory_iterator(m_map / "post"))
        if (e.path().extension() == ".eml")
            namen.push_back(e.path());
    std::sort(namen.begin(), namen.end());
    std::vector<std::string> uit;
    for (const fs::path& n : namen)
        uit.push_back(Inhoud(n));
    return uit;
}

std::string SmtpServer::Log() const {
    return Inhoud(m_map / "smtp.log");
}

Pop3Vertrager::Pop3Vertrager(int serverPoort, int vertragingMs, int poort) {
    // A positive port fixes the relay's address; otherwise a free one is chosen.
    m_poort = poort > 0 ? poort : VrijePoort();
    // The script logs the commands it relays to opdrachten.log. The file "vasthouden" is the one
    // Houd creates and removes.
    m_proces =
        Proces({"/usr/bin/python3", (Scripts() / "pop3_vertrager.py").string(),
                std::to_string(m_poort), std::to_string(serverPoort), std::to_string(vertragingMs),
                (m_map / "opdrachten.log").string(), "900", (m_map / "vasthouden").string()},
               m_map / "vertrager.log");
    if (!WachtOpPoort(m_poort))
        Mislukt("vertrager luistert niet: " + Inhoud(m_map / "vertrager.log"));
}

Pop3Vertrager::~Pop3Vertrager() {
    m_proces.Stop();
}

void Pop3Vertrager::Houd(bool vasthouden) {
    // The script is told through the presence of a file, so this works while the relay runs.
    if (vasthouden)
        std::ofstream(m_map / "vasthouden") << "ja";
    else
        std::filesystem::remove(m_map / "vasthouden");
}

std::string Pop3Vertrager::Host() const {
    // It reads the commands it passes on: only a server without TLS can be put behind it.
    return "pop3+plain://127.0.0.1:" + std::to_string(m_poort);
}

// One command per line of the relay's log, in the order logged.
std::vector<std::string> Pop3Vertrager::Opdrachten() const {
    std::vector<std::string> uit;
    std::istringstream log(Inhoud(m_map / "opdrachten.log"));
    for (std::string regel; std::getline(log, regel);)
        uit.push_back(regel);
    return uit;
}

SlechteServer::SlechteServer(Soort soort, const std::vector<int>& extra) {
    m_poort = VrijePoort();
    // The kind picks the script's mode. Any kind not listed here falls through to "pop3-groot".
    const char* naam = soort == Soort::Stil            ? "stil"
                       : soort == Soort::Pop3Breekt    ? "pop3-breekt"
                       : soort == Soort::Pop3ZonderTls ? "pop3-zonder-tls"
                       : soort == Soort::SmtpZonderTls ? "smtp-zonder-tls"
                                                       : "pop3-groot";
    std::vector<std::string> argumenten{
        "/usr/bin/python3", (Scripts() / "slechte_server.py").string(), naam,
        std::to_string(m_poort), (m_map / "ontvangen.log").string()};
    // The extra numbers follow the log path as further arguments.
    for (const int e : extra)
        argumenten.push_back(std::to_string(e));
    m_proces = Proces(argumenten, m_map / "server.log");
    if (!WachtOpPoort(m_poort))
        Mislukt("testserver luistert niet: " + Inhoud(m_map / "server.log"));
}

SlechteServer::~SlechteServer() {
    m_proces.Stop();
}

// What the script logged as received, read from its log.
std::string SlechteServer::Ontvangen() const {
    return Inhoud(m_map / "ontvangen.log");
}

} // namespace koersgok::test
