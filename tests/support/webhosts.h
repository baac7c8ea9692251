#pragma once
// Web hosts for the publishing tests, each on a free port of 127.0.0.1 with its own files in
// a temporary folder, started by the constructor and stopped by the destructor: OpenSSH's
// sshd serving only SFTP (internal-sftp) with generated host and user keys in a private
// configuration, and vsftpd with FTPS (TLS required, the test certificate) or plain FTP. A
// system's own sshd or vsftpd is neither used nor disturbed.

#include <filesystem>
#include <optional>
#include <string>

#include "platform/mail/mailserver.h"
#include "support/mailservers.h"
#include "support/tijdelijkemap.h"

namespace koersgok::test {

class SftpServer {
public:
    // The user's key (ed25519) is made in SshMap() as id_ed25519, with the passphrase when
    // one is given; the host's key is an ed25519 key of its own.
    explicit SftpServer(const std::string& wachtwoordzin = "");
    ~SftpServer();

    int Poort() const { return m_poort; }
    // "sftp://USER@127.0.0.1:PORT/.../www/": the folder the site goes into.
    std::string Adres() const;
    std::filesystem::path Map() const { return m_map / "www"; }
    // The client's ~/.ssh: the user's key; known_hosts is not there until a key is trusted.
    std::filesystem::path SshMap() const { return m_map / "ssh"; }
    // The host's public key as a known_hosts line, and another key's as if it had changed.
    std::string KnownHostsRegel() const;
    std::string AndereKnownHostsRegel() const;
    void Stop() { m_proces.Stop(); }
    std::string Log() const;

private:
    TijdelijkeMap m_map;
    int m_poort = 0;
    Proces m_proces;
};

class FtpServer {
public:
    // tls: FTPS with TLS required for the login and the data (the test certificate, trusted
    // by the mail layer's seam while the server lives); otherwise plain FTP. perIp: how many
    // connections one address may have at once (0: any number).
    explicit FtpServer(bool tls = true, int perIp = 0);
    ~FtpServer();

    int Poort() const { return m_poort; }
    // "ftps://127.0.0.1:PORT/site/" or "ftp://...": anonymous login, folder site.
    std::string Adres() const;
    std::filesystem::path Map() const { return m_map / "root" / "site"; }
    void Stop() { m_proces.Stop(); }
    std::string Log() const;

private:
    TijdelijkeMap m_map;
    int m_poort = 0;
    bool m_tls;
    std::optional<testnaad::VervangCaBestand> m_vertrouwd;
    Proces m_proces;
};

// An SFTP host that logs its one user in with a password only (tests/support/sftp_wachtwoord.py,
// on paramiko): OpenSSH's sshd checks a password only against an account of the system, which
// a test does not make. The folder the site goes into is Map().
class SftpWachtwoordServer {
public:
    SftpWachtwoordServer(const std::string& gebruiker, const std::string& wachtwoord);
    ~SftpWachtwoordServer();
    int Poort() const { return m_poort; }
    // "sftp://USER@127.0.0.1:PORT/site/".
    std::string Adres() const;
    std::filesystem::path Map() const { return m_map / "root" / "site"; }
    // The client's ~/.ssh: no key of the user; known_hosts to be written by the test.
    std::filesystem::path SshMap() const { return m_map / "ssh"; }
    std::string KnownHostsRegel() const;
    std::string Log() const;

private:
    TijdelijkeMap m_map;
    std::string m_gebruiker;
    int m_poort = 0;
    Proces m_proces;
};

// A TCP proxy on 127.0.0.1 that holds every piece of data the client sends for a while before
// passing it on, so that every round trip takes that much longer: a host at the other end of
// a slow line. Data sent meanwhile is held as long, not longer: it is a delay, not a queue.
class TcpVertrager {
public:
    TcpVertrager(int serverPoort, int vertragingMs);
    ~TcpVertrager();
    int Poort() const { return m_poort; }

private:
    TijdelijkeMap m_map;
    int m_poort = 0;
    Proces m_proces;
};

} // namespace koersgok::test
