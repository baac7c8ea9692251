#pragma once
// Tfrm_em_deelname: one participation message, from the mailbox or from a saved message
// file. "Analyseer" shows what was read; "Verwerk" sends the confirmation, keeps the
// analysis as a text file, enters the participant and deletes the message from the mailbox.

// The pool headers come before Qt's: Qt's `slots` macro would eat the tables' member.
#include "mailbericht/bericht.h"
#include "platform/mail/mime.h"
#include "platform/mail/smtp.h"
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

class Tfrm_em_deelname : public QDialog, private StilleSmtpGebeurtenissen {
    Q_OBJECT
public:
    explicit Tfrm_em_deelname(Poule& pool, QWidget* parent = nullptr);
    ~Tfrm_em_deelname() override;

    // Deletes the opened message from the mailbox; the Dutch text of a failure.
    using WisBericht = std::function<std::optional<std::string>()>;

    // What Verwerk did with the message last shown.
    enum class Afloop {
        Niets,       // not entered
        Verwerkt,    // entered (with a confirmation when that was ticked)
        ZonderAdres, // entered after the organiser agreed: its address is no address
    };

    // Shows a message of the mailbox modally; wis deletes it.
    void ToonPostbusBericht(const Bericht& bericht, WisBericht wis);
    Afloop Uitkomst() const { return m_afloop; }
    // Whether the message was deleted from the mailbox while it was shown.
    bool Gewist() const { return m_gewist; }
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
    // VerwerkBericht on the message: the analysis with its remarks.
    std::vector<std::string> Analyseer();
    void btn_analyseClick();
    void btn_verwerkingClick();
    std::optional<std::string> ConnectSMTP();
    void ToonAnalyse(const std::vector<std::string>& regels);
    void Meld(const QString& tekst);

    Poule& m_pool;
    Bericht m_huidigBericht;        // HuidigBericht
    WisBericht m_wis;               // empty for a message from a file
    TDeelnemer m_nieuweDeelnemer{}; // NieuweDeelnemer
    Afloop m_afloop = Afloop::Niets;
    bool m_gewist = false;
    SmtpClient m_smtp;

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
