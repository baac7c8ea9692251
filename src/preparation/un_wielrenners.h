#pragma once
// Tfrm_wielrenners: keeps the riders (name, team, bib number, Dutch, drop-out and its date)
// with the record navigator, an overview list in three orders and a search by name. Writes
// Koersgok.Ren however it closes.

#include "invoer/navigatordialoog.h"
#include "pool/poule.h"
#include "preparation/wielrenners_regels.h"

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

class Tfrm_wielrenners : public NavigatorDialoog {
    Q_OBJECT
public:
    // ploegenDialoog: the program's teams dialog, which "..." opens.
    Tfrm_wielrenners(Poule& pool, QDialog& ploegenDialoog, QWidget* parent = nullptr);

    RennerVolgorde Volgorde() const;

protected:
    void FormActivate() override;
    bool VoorSluiten() override;
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    // The navigator's hooks.
    std::optional<std::string> Weigering(int slot) override;
    void WisRecord(int slot) override;
    std::optional<std::string> OntbrekendeSleutel(int slot) override;
    void BewaarWachtend() override;
    void ToonRecord() override;
    MogelijkeFout SchrijfTabel() override;
    void Toon();
    void VulPloegen();
    void ToonPloegVanRenner();
    void ToonUitvalDatum();
    void OpenPloegen();
    void ControleerRugnummer(int slot);
    void StopWachten();
    void ZetLijstLettertype();
    TWielrenner& Huidige();

    Poule& m_pool;
    QDialog& m_ploegenDialoog;
    int m_rugnummerWacht = 0;     // the rider whose bib number is checked once the mouse is let go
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
    QGroupBox* m_sorteren;
    QButtonGroup* m_volgorde;
    QListWidget* m_overzicht;
};

} // namespace koersgok
