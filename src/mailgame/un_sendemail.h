#pragma once
// Tfrm_sendemail: mails generated files (standings pages, exported lists) with a short text
// to chosen participants, over the SMTP server of the settings, with a log of what happens.
// Connecting and sending run on the program's mail worker: the window keeps answering, and
// closing it cancels what is under way without waiting for the server.

#include "mailgame/postwerker.h"
#include "platform/dialoog.h"
#include "pool/poule.h"

#include <QDialog>
#include <QListWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace koersgok {

// A list of addresses that takes entries dragged from its partner list only.
class AdresLijst : public QListWidget {
    Q_OBJECT
public:
    explicit AdresLijst(QWidget* parent);
    void ZetPartner(AdresLijst* partner) { m_partner = partner; }

protected:
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    AdresLijst* m_partner = nullptr;
};

class Tfrm_sendemail : public Dialoog {
    Q_OBJECT
public:
    explicit Tfrm_sendemail(Poule& pool, QWidget* parent = nullptr);
    ~Tfrm_sendemail() override;

    // Whether connecting or sending is under way.
    bool Bezig() const { return m_bezig; }

protected:
    void done(int r) override;

private:
    void FormActivate() override;
    void ToonLog(bool zichtbaar);
    void Log(const QString& regel);
    void btn_connectClick();
    void btn_sendClick();
    void Bladeren();
    void ZetBezig(bool bezig);
    void ZetVerbonden(bool verbonden);
    // The log line of what the SMTP client reports.
    void BijStap(SmtpStap stap, const std::string& tekst);

    Poule& m_pool;
    bool m_verbonden = false; // the worker's SMTP client holds this window's connection
    bool m_bezig = false;
    Afbreker m_afbreker = NieuweAfbreker();

    AdresLijst* m_beschikbaar;
    AdresLijst* m_selected;
    QPushButton* m_add;
    QPushButton* m_alle;
    QPushButton* m_remove;
    QPushButton* m_none;
    QPlainTextEdit* m_onderwerp;
    QListWidget* m_bijlagen;
    QToolButton* m_bladeren;
    QPushButton* m_connect;
    QPushButton* m_send;
    QPushButton* m_annuleren;
    QWidget* m_linksVak; // everything but the log
    QLabel* m_lblStatus;
    QPlainTextEdit* m_details;
};

} // namespace koersgok
