#pragma once
// The user dialogs every window goes through: message boxes, the question box, the input
// box and the file dialogs. The program installs the Qt implementation; tests install a
// scripted one. No window calls QMessageBox or QFileDialog itself.

#include <QString>
#include <QStringList>
#include <optional>
#include <string>

#include "pool/bestand.h"

class QWidget;

namespace koersgok {

enum class MeldingSoort { Informatie, Waarschuwing, Fout };

struct BestandKeuze {
    QString titel;
    QString filter;                   // "Tekstbestanden (*.txt);;Alle bestanden (*)"
    QString standaardExtensie;        // appended to a name typed without extension, e.g. "csv"
    QString voorgesteldeNaam;         // file name or full path proposed
    QString map;                      // folder to start in
    bool meerdere = false;            // open: several files may be chosen
    bool mapKiezen = false;           // open: one folder is chosen (it may be new), not files
    QString* gekozenFilter = nullptr; // save: when set, receives the filter the user chose
};

class Dialogen {
public:
    virtual ~Dialogen() = default;

    // A message box with an OK button.
    virtual void Melding(QWidget* ouder, const QString& tekst,
                         MeldingSoort soort = MeldingSoort::Informatie,
                         const QString& titel = QString()) = 0;
    // A question with the buttons "Ja" and "Nee" and a question icon; true for "Ja".
    virtual bool Vraag(QWidget* ouder, const QString& tekst,
                       const QString& titel = QStringLiteral("Zeker weten?")) = 0;
    // The same question with "Nee" as the default button, for what cannot be undone.
    virtual bool VraagStandaardNee(QWidget* ouder, const QString& tekst,
                                   const QString& titel = QStringLiteral("Zeker weten?")) {
        return Vraag(ouder, tekst, titel);
    }
    // The input box: the typed text, or nullopt when cancelled.
    virtual std::optional<QString> Invoer(QWidget* ouder, const QString& titel,
                                          const QString& vraag, const QString& standaard) = 0;
    // File dialogs: the chosen files (empty when cancelled) or the chosen name.
    virtual QStringList OpenBestanden(QWidget* ouder, const BestandKeuze& keuze) = 0;
    virtual std::optional<QString> BewaarBestand(QWidget* ouder, const BestandKeuze& keuze) = 0;
};

// The dialogs in use. With none installed it stops the program with a message that says
// so, in every build.
Dialogen& dialogen();
// Makes d the dialogs in use from now on (the program's, in main()). While a guard below is
// alive this lasts until that guard ends.
void ZetDialogen(Dialogen* d);

// Installs dialogs for the guard's lifetime (tests: ScriptedDialogen holds one). When it
// ends, the dialogs in use before it are back, in whatever order guards end.
class GebruikDialogen {
public:
    explicit GebruikDialogen(Dialogen& d);
    ~GebruikDialogen();
    GebruikDialogen(const GebruikDialogen&) = delete;
    GebruikDialogen& operator=(const GebruikDialogen&) = delete;
};

// A file error from the pool as a Dutch message box naming the file and the reason.
void ToonFout(QWidget* ouder, const BestandsFout& fout);
// Shows the error when there is one; returns true when there was none.
bool GeenFout(QWidget* ouder, const MogelijkeFout& fout);
// What a save of Koersgok.Sys left to say (Poule::WachtwoordMelding: the stored password was
// kept as it was because its key could not be read, UTF-8), as a warning; then cleared.
void ToonWachtwoordMelding(QWidget* ouder, std::string& melding);

} // namespace koersgok
