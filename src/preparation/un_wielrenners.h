#pragma once
// Tfrm_wielrenners: keeps the riders (name, team, bib number, Dutch, drop-out and its date)
// with the record navigator, an overview list in three orders and a search by name. Writes
// Koersgok.Ren however it closes.

// The pool headers come before Qt's: Qt's `slots` macro would eat the tables' member.
#include "pool/poule.h"
#include "preparation/navigator.h"
#include "preparation/wielrenners_regels.h"

#include <QDialog>
#include <QPointer>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

namespace koersgok {

class NavigatorBalk;
class Tfrm_ploegen;

class Tfrm_wielrenners : public QDialog, private NavigatorHaken {
    Q_OBJECT
public:
    explicit Tfrm_wielrenners(Poule& pool, QWidget* parent = nullptr);

    // The teams dialog that "..." opens. Without one it uses the teams dialog that shares its
    // parent (the program's one, created beside it), else it makes its own on first use.
    void ZetPloegenDialoog(Tfrm_ploegen* ploegen);

    NavigatorBalk* navigator() const { return m_navigator; }
    RennerVolgorde Volgorde() const;

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    // The navigator's hooks.
    std::optional<std::string> Weigering(int slot) override;
    void WisRecord(int slot) override;
    void BewaarWachtend() override;
    void ToonRecord() override;
    MogelijkeFout SchrijfTabel() override;
    void FormActivate();
    void Toon();
    void VulPloegen();
    void ToonPloegVanRenner();
    void ToonUitvalDatum();
    void OpenPloegen();
    void ControleerRugnummer(int slot);
    void ZetLijstLettertype();
    TWielrenner& Huidige();

    Poule& m_pool;
    QPointer<Tfrm_ploegen> m_ploegenDialoog;
    bool m_tonen = false;         // the controls are being filled, not edited
    bool m_naamGewijzigd = false; // the name was typed in since the list was built

    QLineEdit* m_naam;
    QComboBox* m_ploeg;
    QToolButton* m_ploegen;
    QLineEdit* m_rugnummer;
    QCheckBox* m_nederland;
    QCheckBox* m_uit;
    QDateEdit* m_uitval;
    QGroupBox* m_zoeken;
    QLineEdit* m_zoek;
    QPushButton* m_zoekKnop;
    QGroupBox* m_sorteren;
    QButtonGroup* m_volgorde;
    QListWidget* m_overzicht;
    NavigatorBalk* m_navigator;
    QPushButton* m_ok;
};

} // namespace koersgok
