#pragma once
// Tfrm_emailproces: fetches every message of the organiser's POP3 mailbox and lists it; a
// double-click opens a participation message in Tfrm_em_deelname, after which the mailbox
// is fetched again (which also carries out a deletion).

// The pool headers come before Qt's: Qt's `slots` macro would eat the tables' member.
#include "platform/mail/pop3.h"
#include "pool/poule.h"

#include <QDialog>
#include <optional>

class QLabel;
class QPushButton;
class QTableWidget;

namespace koersgok {

class Tfrm_em_deelname;

class Tfrm_emailproces : public QDialog, private Pop3Gebeurtenissen {
    Q_OBJECT
public:
    // The message dialog is made here: it belongs to the mailbox.
    explicit Tfrm_emailproces(Poule& pool, QWidget* parent = nullptr);
    ~Tfrm_emailproces() override;

    Tfrm_em_deelname* BerichtDialoog() const { return m_deelname; }

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    enum class Ophaalmodus { Geen, Lijst, Openen };

    void Reset();
    void btn_connectClick();
    void asg_overzichtDblClick(int rij);
    void BijVerbinden(int aantal) override;
    void BijOpgehaald(int nummer, const std::string& ruw) override;
    void Meld(const std::string& fout);

    Poule& m_pool;
    Pop3Client m_pop;
    Tfrm_em_deelname* m_deelname;
    Ophaalmodus m_modus = Ophaalmodus::Geen;
    int m_teller = 0;
    int m_geopend = 0; // number of the opened message in the mailbox
    bool m_getoond = false;

    QTableWidget* m_overzicht;
    QLabel* m_status;
    QPushButton* m_connect;
    QPushButton* m_bestand;
    QPushButton* m_ok;
};

} // namespace koersgok
