#pragma once
// The mailbox password in the desktop's keyring, one entry per pool folder: the Secret Service
// through libsecret on Linux (sleutelring.cpp), the Credential Manager on Windows
// (sleutelring_windows.cpp). Every call has a time limit: a keyring that does not answer in
// time counts as absent for the rest of the run, and the pool files keep the protected field.

#include <chrono>
#include <map>
#include <optional>
#include <string>

#include "pool/wachtwoord.h"

namespace koersgok {

class Sleutelring : public WachtwoordKluis {
public:
    explicit Sleutelring(std::chrono::milliseconds limiet = std::chrono::seconds(5));

    bool Beschikbaar() override;
    std::optional<std::string> Haal(const std::string& poule) override;
    bool Bewaar(const std::string& poule, const std::string& wachtwoord) override;
    bool Wis(const std::string& poule) override;

private:
    std::chrono::milliseconds m_limiet;
    std::optional<bool> m_beschikbaar;
    // What the keyring holds per pool as far as this run knows, so that saving the same
    // password again asks nothing of it; nullopt: known to hold nothing.
    std::map<std::string, std::optional<std::string>> m_bekend;
};

} // namespace koersgok
