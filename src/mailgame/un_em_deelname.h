#pragma once
// Tfrm_em_deelname: one participation message, from the mailbox or from a saved message
// file. "Analyseer" shows what was read; "Verwerk" sends the confirmation, keeps the
// analysis as a text file, enters the participant and deletes the message from the mailbox.
// The confirmation goes through the mail worker: the window keeps answering meanwhile, and
// closing it cancels a confirmation still under way (nothing is then entered).

#include "mailbericht/bericht.h"
#include "mailgame/postwerker.h"
#include "platform/mail/mime.h"
#include "pool/poule.h"

#include <QDialog>
#include <functional>
#include <optional>
#include <string>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace koersgok {

// Tfrm_bericht: any message as it arrived, read-only: its subject and sender, its decoded
// text and, with "Bron tonen", its source. Everything is shown as plain text.
class Tfrm_bericht : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_bericht(const Bericht& bericht, QWidget* parent = nullptr);
    ~Tfrm_bericht() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void ToonInhoud();

    QString m_tekst;
    QString m_bron;
    QCheckBox* m_toonBron;
    QPlainTextEdit* m_inhoud;
};

class Tfrm_em_deelname : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_em_deelname(Poule& pool, QWidget* parent = nullptr);
    ~Tfrm_em_deelname() override;

    // Deletes the opened message from the mailbox (the mailbox hands the deletion to the
    // mail worker and reports a failure itself).
    using WisBericht = std::function<void()>;

    // What Verwerk did with a message.
    enum class Afloop {
        Niets,       // not entered
        Verwerkt,    // entered (with a confirmation when that was ticked)
        ZonderAdres, // entered after the organiser agreed: its address is no address
    };
    // Told when the participant of the message was entered (also when that happens after
    // the window closed), before the message is deleted.
    using BijAfloop = std::function<void(Afloop)>;

    // Shows a message of the mailbox modally; wis deletes it, bijAfloop hears what became
    // of it.
    void ToonPostbusBericht(const Bericht& bericht, WisBericht wis, BijAfloop bijAfloop);
    // Whether a confirmation is on its way (Verwerk not finished).
    bool Bezig() const { return m_bezig; }
    // The check boxes, which "Verwerk alle nieuwe" of the mailbox follows too.
    bool MetBevestiging() const;
    bool MetOpslaan() const;
    // Asks for a saved message file and shows it modally; false when none was chosen or it
    // could not be read (which was reported).
    bool ToonBerichtBestand();

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    void FormActivate();
    bool KiesBestand();
    // The steps of Verwerk after the confirmation; their data travels with them, so that a
    // confirmation that comes back after the window closed enters the message it was for.
    struct Invoer;
    void VoerIn(const Invoer& invoer);
    void ZetBezig(bool bezig);
    // VerwerkBericht on the message: the analysis with its remarks.
    std::vector<std::string> Analyseer();
    void btn_analyseClick();
    void btn_verwerkingClick();
    void ToonAnalyse(const std::vector<std::string>& regels);
    void Meld(const QString& tekst);

    Poule& m_pool;
    Bericht m_huidigBericht;        // HuidigBericht
    WisBericht m_wis;               // empty for a message from a file
    BijAfloop m_bijAfloop;          // likewise
    TDeelnemer m_nieuweDeelnemer{}; // NieuweDeelnemer
    int m_getoond = 0;              // counts the messages shown: which one the window shows
    bool m_bezig = false;
    Afbreker m_afbreker = NieuweAfbreker();

    QCheckBox* m_deletein;
    QCheckBox* m_opslaan;
    QCheckBox* m_bevestiging;
    QLabel* m_naam2;
    QLabel* m_deelnemer2;
    QLabel* m_email2;
    QLabel* m_verwerkt;
    QPushButton* m_openen;
    QPushButton* m_analyse;
    QPushButton* m_verwerking;
    QPushButton* m_tonen;
    QPlainTextEdit* m_resultaat;
    QPushButton* m_ok;
};

} // namespace koersgok
