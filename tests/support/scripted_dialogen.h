#pragma once
// Scripted user dialogs for GUI tests: answers are queued beforehand, every message and
// question is recorded. Installs itself for its lifetime; when it ends, the dialogs in use
// before it are back (also when a test stops early). A question without a queued answer, or
// an answer never asked for, fails the test when the script ends, unless the test checked
// that itself (onverwacht(), ongebruikt()).

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

#include "platform/dialogen.h"

namespace koersgok::test {

class ScriptedDialogen : public Dialogen {
public:
    enum class Soort { Melding, Vraag, Invoer, Open, Bewaar };
    struct Gebeurtenis {
        Soort soort;
        QString titel;
        QString tekst;
        MeldingSoort meldingSoort = MeldingSoort::Informatie;
        BestandKeuze keuze;        // for the file dialogs
        bool standaardNee = false; // a question whose default button is "Nee"
    };

    ScriptedDialogen();
    ~ScriptedDialogen() override;

    // Queue the answers, in the order the questions will come.
    void AntwoordJa() { vragen_.push_back(true); }
    void AntwoordNee() { vragen_.push_back(false); }
    void AntwoordInvoer(std::optional<QString> tekst) {
        invoer_.push_back({tekst.has_value(), tekst.value_or(QString())});
    }
    void AntwoordOpen(QStringList bestanden) { open_.push_back(std::move(bestanden)); }
    // filter: the file type chosen in the dialog; empty: the first of its filter.
    void AntwoordBewaar(std::optional<QString> naam, QString filter = {}) {
        bewaar_.push_back({naam.has_value(), naam.value_or(QString()), std::move(filter)});
    }

    const std::vector<Gebeurtenis>& gebeurtenissen() const { return log_; }
    QStringList Meldingen() const; // texts of the message boxes, in order
    QStringList Vragen() const;    // texts of the questions, in order
    // A question came without a queued answer (it was answered "Nee" / cancelled).
    bool onverwacht() const {
        onverwachtGezien_ = true;
        return onverwacht_;
    }
    // Answers queued but never asked for.
    bool ongebruikt() const;
    void Wis();

    void Melding(QWidget* ouder, const QString& tekst, MeldingSoort soort,
                 const QString& titel) override;
    bool Vraag(QWidget* ouder, const QString& tekst, const QString& titel) override;
    bool VraagStandaardNee(QWidget* ouder, const QString& tekst, const QString& titel) override;
    std::optional<QString> Invoer(QWidget* ouder, const QString& titel, const QString& vraag,
                                  const QString& standaard) override;
    QStringList OpenBestanden(QWidget* ouder, const BestandKeuze& keuze) override;
    std::optional<QString> BewaarBestand(QWidget* ouder, const BestandKeuze& keuze) override;

private:
    std::vector<Gebeurtenis> log_;
    std::deque<bool> vragen_;
    std::deque<std::pair<bool, QString>> invoer_; // (given, text)
    std::deque<QStringList> open_;
    struct BewaarAntwoord {
        bool gegeven;
        QString naam;
        QString filter;
    };
    std::deque<BewaarAntwoord> bewaar_;
    bool onverwacht_ = false;
    mutable bool onverwachtGezien_ = false; // the test looked itself
    mutable bool ongebruiktGezien_ = false;
    GebruikDialogen installatie_{*this};
};

} // namespace koersgok::test
