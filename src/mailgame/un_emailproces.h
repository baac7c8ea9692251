#pragma once
// Tfrm_emailproces: lists the organiser's POP3 mailbox and opens a participation message in
// Tfrm_em_deelname. The mail work runs on the program's mail worker (PostWerker), so the
// window keeps painting, shows how far the listing is and can cancel it; closing it never
// waits for the server. The list is built from
// the messages' headers only, and what was seen is remembered per mailbox in the pool
// folder (PostbusGeheugen): a second listing fetches the headers of new messages only.
// Opening, deleting and "Verwerk alle nieuwe" work on the session of the listing, so the
// numbers always mean the messages the list shows.

#include "mailgame/postbus.h"
#include "mailgame/postbusmodel.h"
#include "mailgame/postwerker.h"
#include "mailgame/un_em_deelname.h"
#include "platform/dialoog.h"
#include "pool/poule.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QTableView;

namespace koersgok {

struct Bericht;

class Tfrm_emailproces : public Dialoog {
    Q_OBJECT
public:
    // The message dialog is made here: it belongs to the mailbox.
    explicit Tfrm_emailproces(Poule& pool, QWidget* parent = nullptr);
    ~Tfrm_emailproces() override;

    Tfrm_em_deelname* BerichtDialoog() const { return m_deelname; }
    // Whether mail work is under way (listing, opening, deleting, processing, a
    // confirmation of the message dialog).
    bool Bezig() const;

Q_SIGNALS:
    // Emitted whenever mail work ends, successfully or not.
    void Klaar();

protected:
    void FormActivate() override { Reset(); }
    void done(int r) override;

private:
    struct AllesNieuw; // the run of "Verwerk alle nieuwe"

    void Reset();
    void ZetBezig(bool bezig);
    void Meld(const std::string& fout);
    void MeldVerbroken(const std::string& fout, bool verbroken);
    int RijVan(const std::string& uid) const { return m_model->RijVan(uid); }
    void SchrijfGeheugen();

    void btn_connectClick();
    void BijLijst(int ronde, const std::vector<std::pair<int, std::string>>& uidl);
    void BijKop(int ronde, const std::string& uid, const Bericht& kop);
    void BijLijstKlaar(int ronde, const std::optional<MailFout>& fout);
    void LijstKlaar(const std::optional<MailFout>& fout);

    void asg_overzichtDblClick(int rij);
    void BijGeopend(int ronde, const std::string& uid, const std::string& ruw);

    void btn_wisClick();
    // Deletes the message: remembered as to be deleted first (so a deletion the server never
    // confirms is done at the next listing), its row goes, the worker sends DELE.
    void Wis(const std::string& uid, bool gevraagd);
    void BijAfloop(const std::string& uid, Tfrm_em_deelname::Afloop afloop);

    void btn_allesClick();
    void VolgendeNieuwe();
    void BijNieuwBericht(int ronde, const std::string& uid, const std::string& ruw);
    void BijBevestigd(int ronde, const std::optional<MailFout>& fout);
    // The message under way needs the organiser: marked "te beoordelen" with the reason,
    // listed in the summary, and the batch goes on.
    void TeBeoordelen(const std::string& reden);
    void NieuwIngevoerd();
    void EindeNieuwe(const std::string& fout = {});

    Poule& m_pool;
    Afbreker m_afbreker = NieuweAfbreker(); // of the mail work under way
    Tfrm_em_deelname* m_deelname;
    PostbusGeheugen m_geheugen;
    PostbusModel* m_model; // the rows of the list, over m_geheugen
    std::unique_ptr<AllesNieuw> m_alles;
    int m_ronde = 0;     // the listing callbacks belong to; older ones are ignored
    int m_opgehaald = 0; // rows whose header is known
    // The end of the listing, kept until the list shows every row.
    std::function<void()> m_naVullen;
    bool m_verbonden = false; // the session of the list is open
    bool m_bezig = false;

    QTableView* m_overzicht;
    QLabel* m_status;
    QPushButton* m_connect;
    QPushButton* m_afbreken;
    QPushButton* m_bestand;
    QPushButton* m_wis;
    QPushButton* m_alle;
    QPushButton* m_ok;
};

} // namespace koersgok
