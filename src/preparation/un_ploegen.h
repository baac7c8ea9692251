#pragma once
// Tfrm_ploegen: keeps the teams (name, country, team manager) with the record navigator and
// an overview list. Writes Koersgok.Plg however it closes.

// The pool headers come before Qt's: Qt's `slots` macro would eat the tables' member.
#include "pool/poule.h"
#include "preparation/navigator.h"

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace koersgok {

class NavigatorBalk;

class Tfrm_ploegen : public QDialog, private NavigatorHaken {
    Q_OBJECT
public:
    explicit Tfrm_ploegen(Poule& pool, QWidget* parent = nullptr);

    NavigatorBalk* navigator() const { return m_navigator; }

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    // The navigator's hooks.
    std::optional<std::string> Weigering(int slot) override;
    void WisRecord(int slot) override;
    void BewaarWachtend() override;
    void ToonRecord() override;
    MogelijkeFout SchrijfTabel() override;
    void FormActivate();
    void Toon();
    TPloeg& Huidige();

    Poule& m_pool;
    QLineEdit* m_naam;
    QLineEdit* m_land;
    QLineEdit* m_ploegleider;
    QListWidget* m_overzicht;
    NavigatorBalk* m_navigator;
    QPushButton* m_ok;
};

} // namespace koersgok
