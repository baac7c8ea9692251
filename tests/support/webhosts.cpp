/*
 * Starts throwaway SFTP, FTP/FTPS and delay servers as child processes for tests, each with its
 * files in a temporary folder and a port taken from VrijePoort. Each constructor writes keys and a
 * configuration, starts the server through Proces, and waits until the port accepts connections.
 * It throws std::runtime_error with the server's log when a step fails. The known_hosts lines and
 * addresses are read from those files and the port, so they are valid only while the object lives.
 */
#include "support/webhosts.h"

#include <cstdlib>
#include <pwd.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

#include "support/bestanden.h"

namespace koersgok::test {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Mislukt(const std::string& wat) {
    throw std::runtime_error(wat);
}

// Runs a shell command with stdout and stderr both redirected into the log file, e.g. "ssh-keygen
// ... >DIR/keygen.log 2>&1". A nonzero result from std::system throws with the log's contents as
// the message.
void Voer(const std::string& opdracht, const fs::path& log) {
    if (std::system((opdracht + " >" + log.string() + " 2>&1").c_str()) != 0)
        Mislukt(opdracht + ": " + Inhoud(log));
}

// An ed25519 key pair without a passphrase, or with one.
void MaakSleutel(const fs::path& bestand, const std::string& wachtwoordzin, const fs::path& log) {
    Voer("ssh-keygen -q -t ed25519 -N '" + wachtwoordzin + "' -C koersgok-test -f " +
             bestand.string(),
         log);
}

// For a .pub line "ssh-ed25519 AAAA... koersgok-test", eerste is the first space and tweede the
// second, so the result is "ssh-ed25519 AAAA...". Keys from MaakSleutel always carry the comment,
// so the second space exists; without it npos keeps the whole line.
std::string PubliekeSleutel(const fs::path& bestand) {
    std::string regel = Inhoud(fs::path(bestand.string() + ".pub"));
    // "type base64 comment": the type and the key.
    const auto eerste = regel.find(' ');
    const auto tweede = regel.find(' ', eerste + 1);
    return regel.substr(0, tweede);
}

std::string EigenNaam() {
    // Returns the effective user's name, which becomes the login in Adres(), because sshd runs as
    // that same account. Falls back to "root" when getpwuid finds no entry.
    const passwd* pw = ::getpwuid(::geteuid());
    return pw ? pw->pw_name : "root";
}

} // namespace

SftpServer::SftpServer(const std::string& wachtwoordzin) {
    const fs::path m = m_map.pad();
    const fs::path log = m / "keygen.log";
    // Only hostkey is handed to sshd; anderekey never serves, so its known_hosts line always
    // mismatches the real host key.
    MaakSleutel(m / "hostkey", "", log);
    MaakSleutel(m / "anderekey", "", log);
    fs::create_directories(m / "ssh");
    // Restricted to the owner, as a ~/.ssh folder usually is, because the client reads the user's
    // key from here.
    fs::permissions(m / "ssh", fs::perms::owner_all);
    MaakSleutel(m / "ssh" / "id_ed25519", wachtwoordzin, log);
    // The user's public key, derived from the private one.
    const std::string afleiden = "ssh-keygen -y -P '" + wachtwoordzin + "' -f " +
                                 (m / "ssh" / "id_ed25519").string() + " >" +
                                 (m / "authorized_keys").string() + " 2>" + log.string();
    // Run directly rather than through Voer, which would send stdout to the log: stdout here must
    // become the authorized_keys file, with only stderr going to the log.
    if (std::system(afleiden.c_str()) != 0)
        Mislukt("ssh-keygen -y: " + Inhoud(log));
    fs::create_directories(m / "www");
    // As root, sshd needs its privilege separation folder, which the system's service makes at
    // its start (an empty folder owned by root).
    if (::geteuid() == 0 && !fs::exists("/run/sshd")) {
        fs::create_directories("/run/sshd");
        // Mode 0755 on a root-owned folder; the folder is made only when running as root and only
        // when it is absent.
        fs::permissions("/run/sshd", fs::perms::owner_all | fs::perms::group_read |
                                         fs::perms::group_exec | fs::perms::others_read |
                                         fs::perms::others_exec);
    }
    // The port is taken before the configuration, which embeds it, is written.
    m_poort = VrijePoort();
    // StrictModes no lets sshd accept the temporary files whatever their owner and mode.
    // PermitRootLogin prohibit-password still allows a key login when the tests run as root.
    // ForceCommand makes every session SFTP only.
    const std::string conf = "Port " + std::to_string(m_poort) +
                             "\n"
                             "ListenAddress 127.0.0.1\n"
                             "HostKey " +
                             (m / "hostkey").string() +
                             "\n"
                             "PidFile " +
                             (m / "sshd.pid").string() +
                             "\n"
                             "AuthorizedKeysFile " +
                             (m / "authorized_keys").string() +
                             "\n"
                             "UsePAM no\n"
                             "PasswordAuthentication no\n"
                             "KbdInteractiveAuthentication no\n"
                             "PermitRootLogin prohibit-password\n"
                             "StrictModes no\n"
                             "Subsystem sftp internal-sftp\n"
                             "ForceCommand internal-sftp\n"
                             "MaxStartups 50\n"
                             "LogLevel ERROR\n";
    Schrijf(m / "sshd_config", conf);
    m_proces =
        Proces({"/usr/sbin/sshd", "-D", "-e", "-f", (m / "sshd_config").string()}, m / "sshd.log");
    if (!WachtOpPoort(m_poort))
        Mislukt("sshd luistert niet: " + Log());
}

SftpServer::~SftpServer() {
    m_proces.Stop();
}

std::string SftpServer::Adres() const {
    return "sftp://" + EigenNaam() + "@127.0.0.1:" + std::to_string(m_poort) + Map().string() + "/";
}

std::string SftpServer::KnownHostsRegel() const {
    return "[127.0.0.1]:" + std::to_string(m_poort) + " " + PubliekeSleutel(m_map / "hostkey") +
           "\n";
}

std::string SftpServer::AndereKnownHostsRegel() const {
    return "[127.0.0.1]:" + std::to_string(m_poort) + " " + PubliekeSleutel(m_map / "anderekey") +
           "\n";
}

std::string SftpServer::Log() const {
    return Inhoud(m_map / "sshd.log");
}

FtpServer::FtpServer(bool tls, int perIp) : m_tls(tls) {
    const fs::path m = m_map.pad();
    // vsftpd refuses a login folder that the anonymous user may write to: the site's folder
    // under it is writable.
    fs::create_directories(m / "root" / "site");
    fs::create_directories(m / "leeg");
    // Mode 0755 on the top folder lets vsftpd's anonymous account, a different user, reach root.
    // Mode 0777 on site is what lets it upload there.
    fs::permissions(m_map.pad(), fs::perms::owner_all | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read |
                                     fs::perms::others_exec);
    fs::permissions(m / "root" / "site", fs::perms::all);
    m_poort = VrijePoort();
    // max_per_ip is passed through unchanged, so 0 imposes no limit. secure_chroot_dir points at
    // the empty leeg folder.
    std::string conf = "listen=YES\n"
                       "listen_address=127.0.0.1\n"
                       "listen_port=" +
                       std::to_string(m_poort) +
                       "\n"
                       "background=NO\n"
                       "anonymous_enable=YES\n"
                       "local_enable=NO\n"
                       "write_enable=YES\n"
                       "anon_upload_enable=YES\n"
                       "anon_mkdir_write_enable=YES\n"
                       "anon_other_write_enable=YES\n"
                       "anon_world_readable_only=NO\n"
                       "anon_root=" +
                       (m / "root").string() +
                       "\n"
                       "anon_umask=022\n"
                       "no_anon_password=YES\n"
                       "pasv_enable=YES\n"
                       "pasv_address=127.0.0.1\n"
                       "seccomp_sandbox=NO\n"
                       "secure_chroot_dir=" +
                       (m / "leeg").string() +
                       "\n"
                       "xferlog_enable=NO\n"
                       "syslog_enable=NO\n"
                       "max_per_ip=" +
                       std::to_string(perIp) +
                       "\n"
                       "vsftpd_log_file=" +
                       (m / "vsftpd.log").string() + "\n";
    if (tls) {
        conf += "ssl_enable=YES\n"
                "allow_anon_ssl=YES\n"
                "force_anon_logins_ssl=YES\n"
                "force_anon_data_ssl=YES\n"
                "require_ssl_reuse=NO\n"
                "rsa_cert_file=" +
                TestCertificaat().string() +
                "\n"
                "rsa_private_key_file=" +
                TestSleutel().string() + "\n";
        // Held in the optional member, so the certificate stays trusted until the FtpServer is
        // destroyed; plain FTP leaves it empty.
        m_vertrouwd.emplace(TestCertificaat().string());
    }
    Schrijf(m / "vsftpd.conf", conf);
    m_proces = Proces({"/usr/sbin/vsftpd", (m / "vsftpd.conf").string()}, m / "vsftpd.out");
    if (!WachtOpPoort(m_poort))
        Mislukt("vsftpd luistert niet: " + Log());
}

FtpServer::~FtpServer() {
    m_proces.Stop();
}

std::string FtpServer::Adres() const {
    return std::string(m_tls ? "ftps" : "ftp") + "://127.0.0.1:" + std::to_string(m_poort) +
           "/site/";
}

std::string FtpServer::Log() const {
    // Concatenates vsftpd's own output with its vsftpd_log_file, in that order.
    return Inhoud(m_map / "vsftpd.out") + Inhoud(m_map / "vsftpd.log");
}

SftpWachtwoordServer::SftpWachtwoordServer(const std::string& gebruiker,
                                           const std::string& wachtwoord)
    : m_gebruiker(gebruiker) {
    const fs::path m = m_map.pad();
    MaakSleutel(m / "hostkey", "", m / "keygen.log");
    // Creating Map() also creates its parent root, the folder handed to the Python server.
    fs::create_directories(Map());
    fs::create_directories(SshMap());
    fs::permissions(SshMap(), fs::perms::owner_all);
    m_poort = VrijePoort();
    // Arguments in the order the script takes them: port, host key, user, password, served root.
    m_proces = Proces({"/usr/bin/python3",
                       (fs::path(KOERSGOK_TESTBRONNEN) / "support" / "sftp_wachtwoord.py").string(),
                       std::to_string(m_poort), (m / "hostkey").string(), gebruiker, wachtwoord,
                       (m / "root").string()},
                      m / "server.log");
    if (!WachtOpPoort(m_poort))
        Mislukt("de SFTP-server met wachtwoord luistert niet: " + Log());
}

SftpWachtwoordServer::~SftpWachtwoordServer() {
    m_proces.Stop();
}

std::string SftpWachtwoordServer::Adres() const {
    // The path is relative to the served root, unlike SftpServer's full path.
    return "sftp://" + m_gebruiker + "@127.0.0.1:" + std::to_string(m_poort) + "/site/";
}

std::string SftpWachtwoordServer::KnownHostsRegel() const {
    return "[127.0.0.1]:" + std::to_string(m_poort) + " " + PubliekeSleutel(m_map / "hostkey") +
           "\n";
}

std::string SftpWachtwoordServer::Log() const {
    return Inhoud(m_map / "server.log");
}

TcpVertrager::TcpVertrager(int serverPoort, int vertragingMs) {
    m_poort = VrijePoort();
    // Listens on its own free port and forwards to serverPoort; the caller connects to Poort()
    // instead of the server's port.
    m_proces =
        Proces({"/usr/bin/python3",
                (fs::path(KOERSGOK_TESTBRONNEN) / "support" / "tcp_vertrager.py").string(),
                std::to_string(m_poort), std::to_string(serverPoort), std::to_string(vertragingMs)},
               m_map / "vertrager.log");
    if (!WachtOpPoort(m_poort))
        Mislukt("vertrager luistert niet: " + Inhoud(m_map / "vertrager.log"));
}

TcpVertrager::~TcpVertrager() {
    m_proces.Stop();
}

} // namespace koersgok::test
