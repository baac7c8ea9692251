#pragma once
// Tfrm_sendemail: mails generated files (standings pages, exported lists) with a short text
// to chosen participants, over the SMTP server of the settings, with a log of what happens.

// The pool headers come before Qt's: Qt's `slots` macro would eat the tables' member.
#include "platform/dialoog.h"
#include "platform/mail/smtp.h"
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

class Tfrm_sendemail : public Dialoog, private SmtpGebeurtenissen {
    Q_OBJECT
public:
    explicit Tfrm_sendemail(Poule& pool, QWidget* parent = nullptr);
    ~Tfrm_sendemail() override;

protected:
    void done(int r) override;

private:
    void FormActivate() override;
    void ToonLog(bool zichtbaar);
    void Log(const QString& regel);
    void btn_connectClick();
    void btn_sendClick();
    void Bladeren();

    void BijVerbinden() override;
    void BijVerbreken() override;
    void BijVerzenden() override;
    void BijCoderenBegin(const std::string& bestandUtf8) override;
    void BijCoderenEind(const std::string& bestandUtf8) override;
    void BijVerzonden() override;
    void BijMislukt() override;
    void BijOntvangerGeweigerd(const std::string& adres) override;
    void BijBijlageOntbreekt(const std::string& bestandUtf8) override;
    void BijAanmeldenMislukt() override;

    Poule& m_pool;
    SmtpClient m_smtp;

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
    QLabel* m_lblStatus;
    QPlainTextEdit* m_details;
};

} // namespace koersgok
