// The mailbox password in the Windows Credential Manager: a generic credential per pool folder,
// kept for the user on this computer. The calls are local and answer at once, so the time limit
// of the Secret Service has nothing to guard here.

#include "platform/sleutelring/sleutelring.h"

#include "pool/systeem.h"

#include <windows.h>
// (after windows.h, which it needs)
#include <wincred.h>

namespace koersgok {

namespace {

// The credential's name: the program's and the pool folder's, so that pools do not mix.
std::wstring Doel(const std::string& poule) {
    return Utf8NaarBreed("Koersgok:" + poule);
}

} // namespace

Sleutelring::Sleutelring(std::chrono::milliseconds limiet) : m_limiet(limiet) {}

bool Sleutelring::Beschikbaar() {
    return true;
}

std::optional<std::string> Sleutelring::Haal(const std::string& poule) {
    PCREDENTIALW c = nullptr;
    if (!CredReadW(Doel(poule).c_str(), CRED_TYPE_GENERIC, 0, &c)) {
        if (GetLastError() == ERROR_NOT_FOUND)
            m_bekend[poule] = std::nullopt;
        return std::nullopt;
    }
    std::string wachtwoord(reinterpret_cast<const char*>(c->CredentialBlob), c->CredentialBlobSize);
    CredFree(c);
    m_bekend[poule] = wachtwoord;
    return wachtwoord;
}

bool Sleutelring::Bewaar(const std::string& poule, const std::string& wachtwoord) {
    if (const auto b = m_bekend.find(poule); b != m_bekend.end() && b->second == wachtwoord)
        return true;
    std::wstring doel = Doel(poule);
    std::wstring gebruiker = L"Koersgok";
    std::wstring uitleg = Utf8NaarBreed("Koersgok: wachtwoord van de postbus");
    std::string blob = wachtwoord;
    CREDENTIALW c{};
    c.Type = CRED_TYPE_GENERIC;
    c.TargetName = doel.data();
    c.Comment = uitleg.data();
    c.CredentialBlobSize = static_cast<DWORD>(blob.size());
    c.CredentialBlob = reinterpret_cast<LPBYTE>(blob.data());
    c.Persist = CRED_PERSIST_LOCAL_MACHINE;
    c.UserName = gebruiker.data();
    const bool ok = CredWriteW(&c, 0);
    SecureZeroMemory(blob.data(), blob.size());
    if (ok)
        m_bekend[poule] = wachtwoord;
    return ok;
}

bool Sleutelring::Wis(const std::string& poule) {
    if (const auto b = m_bekend.find(poule); b != m_bekend.end() && !b->second)
        return true;
    const bool ok =
        CredDeleteW(Doel(poule).c_str(), CRED_TYPE_GENERIC, 0) || GetLastError() == ERROR_NOT_FOUND;
    if (ok)
        m_bekend[poule] = std::nullopt;
    return ok;
}

} // namespace koersgok
