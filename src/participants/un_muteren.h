#pragma once
// Tfrm_muteren: keeps the participants (name, address lines, e-mail, picks, reserves and the
// answers to the extra questions) with the record navigator and a search by name. The rider
// picker on the left hands its choices to the page shown on the right: the picks, the
// reserves or the answer of the current question. Writes Koersgok.Gok however it closes.

// The pool headers come before Qt's: Qt's `slots` macro would eat the tables' member.
#include "participants/muteren_regels.h"
#include "participants/rennerkiezer.h"
#include "preparation/navigator.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QGroupBox;

namespace koersgok {

class NavigatorBalk;

class Tfrm_muteren : public QDialog, private NavigatorHaken {
    Q_OBJECT
public:
    // rennersDialoog: the program's riders dialog, which "Wielrenners..." opens.
    Tfrm_muteren(Poule& pool, QDialog& rennersDialoog, QWidget* parent = nullptr);

    NavigatorBalk* navigator() const { return m_navigator; }
    RennerKiezer* kiezer() const { return m_kiezer; }
    // What the lists and the grid hold now (not yet stored into the record).
    const Deelnemerkeuzes& Keuzes() const { return m_keuzes; }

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
    // The pages of pgc_invoer.
    enum Pagina { Wielrenners = 0, Reserves = 1, Extra = 2 };

    void FormActivate();
    void Toon();
    void HaalWielrennersop();
    void SlaWielrennersop();
    void Onderhoudgekozen(const std::string& keuze);
    void Onderhoudreserves(const std::string& keuze);
    void Kies(const std::string& keuze, KeuzeWijze wijze);
    void KiesPloeg(bool volgendeRij);
    void Verwijder(bool reserves);
    void PaginaGetoond(int pagina);
    void KiesRij(int rij);
    void ZetCel(int rij, const std::string& tekst);
    void NaarVolgendeRij();
    void VulPloegen();
    void ToonLijsten();
    void ToonAntwoorden();
    void WerkControlesBij();
    bool DropOp(QObject* doel, QEvent* event);
    int HuidigeRij() const;
    int SoortVanRij(int rij) const;
    TDeelnemer& Huidige();

    Poule& m_pool;
    std::vector<VraagRij> m_rijen;
    Deelnemerkeuzes m_keuzes;
    bool m_tonen = false; // the controls are being filled, not edited

    QLineEdit* m_naam;
    QLabel* m_lblAdres1;
    QLineEdit* m_adres1;
    QLabel* m_lblAdres2;
    QLineEdit* m_adres2;
    QLabel* m_lblEmail;
    QLineEdit* m_email;
    RennerKiezer* m_kiezer;
    QListWidget* m_ploegen;
    QLabel* m_lblAntwoord;
    QLineEdit* m_antwoord;
    QTabWidget* m_pgc;
    QLabel* m_telGekozen;
    QListWidget* m_gekozen;
    QLabel* m_dreksbak;
    QLabel* m_reserveTel;
    QListWidget* m_reserves;
    QLabel* m_resDreks;
    QTableWidget* m_extra;
    QLabel* m_controle;
    QGroupBox* m_zoeken;
    QLineEdit* m_zoekVeld;
    QPushButton* m_zoekKnop;
    NavigatorBalk* m_navigator;
    QPushButton* m_ok;
};

} // namespace koersgok
