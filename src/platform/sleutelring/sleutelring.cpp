/*
 * Keeps the mailbox password per pool in the Secret Service through libsecret, running each
 * keyring call on a detached thread with a time limit. MetLimiet starts the work and waits on a
 * condition variable; on time-out it cancels through the shared GCancellable and returns nullopt,
 * which every Sleutelring method takes as the keyring being gone for the rest of the run.
 * Beschikbaar probes once and caches the outcome; Haal, Bewaar and Wis check it first and record
 * in m_bekend what the keyring holds, so Bewaar and Wis can skip a call whose outcome is already
 * known.
 */
#include "platform/sleutelring/sleutelring.h"

#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include <libsecret/secret.h>

namespace koersgok {

namespace {

const SecretSchema& Schema() {
    // One string attribute, "poule"; the entry with nullptr ends the attribute list and the rest
    // fills the remaining fields. Lookup, store and clear all pass this same schema, so they
    // address the same items.
    static const SecretSchema schema = {
        "nl.koersgok.Postbus",
        SECRET_SCHEMA_NONE,
        {{"poule", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr};
    return schema;
}

// What a call to the keyring gave: ok false when it failed or was cancelled.
struct Antwoord {
    bool ok = false;
    std::optional<std::string> wachtwoord;
};

// One call on a thread of its own, so that a keyring that hangs cannot hold up the caller:
// after the time limit the call is cancelled and left to end by itself.
struct Opdracht {
    std::mutex slot;
    std::condition_variable klaar;
    bool gedaan = false;
    Antwoord antwoord;
    // Made with the Opdracht and released in its destructor, which runs when the last of the
    // waiter and the thread lets go of the shared pointer.
    GCancellable* annuleer = g_cancellable_new();
    ~Opdracht() { g_object_unref(annuleer); }
};

std::optional<Antwoord> MetLimiet(std::chrono::milliseconds limiet,
                                  std::function<Antwoord(GCancellable*)> werk) {
    // Shared so the Opdracht outlives this function when the thread is still busy after a
    // time-out; the thread keeps its own copy.
    auto opdracht = std::make_shared<Opdracht>();
    std::thread([opdracht, werk = std::move(werk)] {
        Antwoord a = werk(opdracht->annuleer);
        std::lock_guard slot(opdracht->slot);
        opdracht->antwoord = std::move(a);
        opdracht->gedaan = true;
        opdracht->klaar.notify_all();
    }).detach();
    std::unique_lock slot(opdracht->slot);
    // The predicate covers spurious wake-ups and a thread that finished before the wait began.
    if (!opdracht->klaar.wait_for(slot, limiet, [&] { return opdracht->gedaan; })) {
        // After the time-out the thread may still store its answer later; nobody reads it, and the
        // Opdracht is freed when the thread ends.
        g_cancellable_cancel(opdracht->annuleer);
        return std::nullopt;
    }
    // Copied out while the lock is still held.
    return opdracht->antwoord;
}

Antwoord Zoek(const std::string& poule, GCancellable* annuleer) {
    GError* fout = nullptr;
    SecretValue* waarde = secret_password_lookup_binary_sync(&Schema(), annuleer, &fout, "poule",
                                                             poule.c_str(), nullptr);
    // Any error, cancellation included, gives ok false; no error and no value means the keyring
    // answered and holds nothing for this pool.
    if (fout) {
        g_error_free(fout);
        return {};
    }
    Antwoord a{true, std::nullopt};
    if (waarde) {
        gsize lengte = 0;
        const gchar* bytes = secret_value_get(waarde, &lengte);
        a.wachtwoord = std::string(bytes, lengte);
        secret_value_unref(waarde);
    }
    return a;
}

} // namespace

Sleutelring::Sleutelring(std::chrono::milliseconds limiet) : m_limiet(limiet) {}

bool Sleutelring::Beschikbaar() {
    if (!m_beschikbaar) {
        // Without a session bus there is no keyring; not even an attempt to start a bus.
        const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        // An unset or empty bus address gives false without any call to libsecret.
        if (!bus || !*bus) {
            m_beschikbaar = false;
        } else {
            // A question the keyring must be able to answer: it is there and reachable.
            const auto a = MetLimiet(m_limiet, [](GCancellable* c) { return Zoek("", c); });
            // A time-out and an error both mean absent; the result is cached, so later calls never
            // probe again.
            m_beschikbaar = a && a->ok;
        }
    }
    return *m_beschikbaar;
}

std::optional<std::string> Sleutelring::Haal(const std::string& poule) {
    if (!Beschikbaar())
        return std::nullopt;
    const auto a = MetLimiet(m_limiet, [poule](GCancellable* c) { return Zoek(poule, c); });
    // A time-out marks the keyring absent for the rest of the run and leaves m_bekend as it was.
    if (!a) {
        m_beschikbaar = false;
        return std::nullopt;
    }
    // After a successful lookup its answer is remembered, a password or none; a failed lookup
    // returns nullopt and records nothing.
    if (a->ok)
        m_bekend[poule] = a->wachtwoord;
    return a->wachtwoord;
}

bool Sleutelring::Bewaar(const std::string& poule, const std::string& wachtwoord) {
    if (!Beschikbaar())
        return false;
    // The same password already known to be stored: true without a call.
    if (const auto b = m_bekend.find(poule); b != m_bekend.end() && b->second == wachtwoord)
        return true;
    const auto a = MetLimiet(m_limiet, [poule, wachtwoord](GCancellable* c) {
        SecretValue* waarde = secret_value_new(
            wachtwoord.data(), static_cast<gssize>(wachtwoord.size()), "application/octet-stream");
        const std::string label = "Koersgok: wachtwoord van de postbus (" + poule + ")";
        GError* fout = nullptr;
        const gboolean ok =
            secret_password_store_binary_sync(&Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(),
                                              waarde, c, &fout, "poule", poule.c_str(), nullptr);
        secret_value_unref(waarde);
        if (fout)
            g_error_free(fout);
        return Antwoord{ok == TRUE, std::nullopt};
    });
    if (!a) {
        m_beschikbaar = false;
        return false;
    }
    if (a->ok)
        m_bekend[poule] = wachtwoord;
    return a->ok;
}

bool Sleutelring::Wis(const std::string& poule) {
    if (!Beschikbaar())
        return false;
    if (const auto b = m_bekend.find(poule); b != m_bekend.end() && !b->second)
        return true;
    const auto a = MetLimiet(m_limiet, [poule](GCancellable* c) {
        GError* fout = nullptr;
        // Success is judged only by whether an error was set; the returned boolean is not looked
        // at.
        secret_password_clear_sync(&Schema(), c, &fout, "poule", poule.c_str(), nullptr);
        const bool ok = fout == nullptr;
        if (fout)
            g_error_free(fout);
        return Antwoord{ok, std::nullopt};
    });
    if (!a) {
        m_beschikbaar = false;
        return false;
    }
    if (a->ok)
        m_bekend[poule] = std::nullopt;
    return a->ok;
}

} // namespace koersgok
