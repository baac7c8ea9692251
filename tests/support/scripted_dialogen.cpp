/*
 * Answers the program's dialogs from queues that the test fills beforehand. Each dialog call first
 * appends an event to the log and then takes the front answer of its own queue. When that queue is
 * empty, it marks the script as unexpected and answers no or cancel. The destructor turns either
 * an unexpected dialog or a leftover answer into a failure, unless the test asked about that
 * itself.
 */
#include "support/scripted_dialogen.h"

#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace koersgok::test {

ScriptedDialogen::ScriptedDialogen() = default;

// Reports only one fault, the unexpected dialog before a leftover answer. It reports nothing while
// an exception is unwinding the stack, so the exception already in flight is not cut off by a
// failure or an abort.
ScriptedDialogen::~ScriptedDialogen() {
    const char* fout = nullptr;
    if (!onverwachtGezien_ && onverwacht_)
        fout = "a dialog came that the test queued no answer for";
    else if (!ongebruiktGezien_ && ongebruikt())
        fout = "an answer was queued that no dialog asked for";
    if (!fout || std::uncaught_exceptions() > 0)
        return;
    if (QTest::currentTestFunction()) {
        QTest::qFail(fout, __FILE__, __LINE__);
        return;
    }
    // Outside a Qt test (GoogleTest) there is no failure to record: stop loudly.
    std::fprintf(stderr, "ScriptedDialogen: %s\n", fout);
    std::abort();
}

QStringList ScriptedDialogen::Meldingen() const {
    QStringList uit;
    for (const auto& g : log_)
        if (g.soort == Soort::Melding)
            uit << g.tekst;
    return uit;
}

QStringList ScriptedDialogen::Vragen() const {
    QStringList uit;
    for (const auto& g : log_)
        if (g.soort == Soort::Vraag)
            uit << g.tekst;
    return uit;
}

// Calling it counts as the test having checked, so the destructor skips this check afterwards.
bool ScriptedDialogen::ongebruikt() const {
    ongebruiktGezien_ = true;
    return !vragen_.empty() || !invoer_.empty() || !open_.empty() || !bewaar_.empty();
}

// Leaves the looked-at flags alone, so a check the test made before the reset still keeps the
// destructor quiet.
void ScriptedDialogen::Wis() {
    log_.clear();
    vragen_.clear();
    invoer_.clear();
    open_.clear();
    bewaar_.clear();
    onverwacht_ = false;
}

void ScriptedDialogen::Melding(QWidget*, const QString& tekst, MeldingSoort soort,
                               const QString& titel) {
    log_.push_back({Soort::Melding, titel, tekst, soort, {}});
}

bool ScriptedDialogen::VraagStandaardNee(QWidget* ouder, const QString& tekst,
                                         const QString& titel) {
    // Vraag always appends to log_ before it returns, so back() is this question's own event.
    const bool ja = Vraag(ouder, tekst, titel);
    log_.back().standaardNee = true;
    return ja;
}

bool ScriptedDialogen::Vraag(QWidget*, const QString& tekst, const QString& titel) {
    log_.push_back({Soort::Vraag, titel, tekst, MeldingSoort::Informatie, {}});
    // With no queued answer the question counts as unexpected and gets false, as if answered Nee.
    if (vragen_.empty()) {
        onverwacht_ = true;
        return false;
    }
    const bool ja = vragen_.front();
    vragen_.pop_front();
    return ja;
}

std::optional<QString> ScriptedDialogen::Invoer(QWidget*, const QString& titel,
                                                const QString& vraag, const QString&) {
    log_.push_back({Soort::Invoer, titel, vraag, MeldingSoort::Informatie, {}});
    if (invoer_.empty()) {
        onverwacht_ = true;
        return std::nullopt;
    }
    const auto [gegeven, tekst] = invoer_.front();
    invoer_.pop_front();
    return gegeven ? std::optional<QString>(tekst) : std::nullopt;
}

QStringList ScriptedDialogen::OpenBestanden(QWidget*, const BestandKeuze& keuze) {
    log_.push_back(
        {Soort::Open, keuze.titel, keuze.voorgesteldeNaam, MeldingSoort::Informatie, keuze});
    if (open_.empty()) {
        onverwacht_ = true;
        return {};
    }
    auto a = open_.front();
    open_.pop_front();
    return a;
}

std::optional<QString> ScriptedDialogen::BewaarBestand(QWidget*, const BestandKeuze& keuze) {
    log_.push_back(
        {Soort::Bewaar, keuze.titel, keuze.voorgesteldeNaam, MeldingSoort::Informatie, keuze});
    if (bewaar_.empty()) {
        onverwacht_ = true;
        return std::nullopt;
    }
    const BewaarAntwoord a = bewaar_.front();
    bewaar_.pop_front();
    // Writes the chosen filter only for a given answer, and only when the caller passed somewhere
    // to put it. Without a queued filter it is the first entry of the dialog's filter: "PDF
    // (*.pdf);;Alle (*)" gives "PDF (*.pdf)".
    if (a.gegeven && keuze.gekozenFilter)
        *keuze.gekozenFilter =
            a.filter.isEmpty() ? keuze.filter.section(QStringLiteral(";;"), 0, 0) : a.filter;
    return a.gegeven ? std::optional<QString>(a.naam) : std::nullopt;
}

} // namespace koersgok::test
