#pragma once
// Tfrm_muteren: keeps the participants (name, address lines, e-mail, picks, reserves and the
// answers to the extra questions) with the record navigator, an overview list by name or as
// entered with the count "Deelnemer n van m", and a search by name. The rider picker on the
// left hands its choices to the page shown on the right: the picks, the reserves or the
// answer of the chosen question (the shared answers grid). Writes Koersgok.Gok however it
// closes.

#include "invoer/navigatordialoog.h"
#include "invoer/rennerkiezer.h"
#include "participants/muteren_regels.h"
#include "pool/betaald.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTabWidget;

namespace koersgok {

class Antwoordenraster;

class Tfrm_muteren : public NavigatorDialoog {
    Q_OBJECT
public:
    // rennersDialoog: the program's riders dialog, which "Wielrenners..." opens.
    Tfrm_muteren(Poule& pool, QDialog& rennersDialoog, QWidget* parent = nullptr);

    RennerKiezer* kiezer() const { return m_kiezer; }
    Antwoordenraster* raster() const { return m_raster; }
    // What the lists and the grid hold now (not yet stored into the record).
    const Deelnemerkeuzes& Keuzes() const { return m_keuzes; }
    DeelnemerVolgorde Volgorde() const;

protected:
    void FormActivate() override;
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    // The navigator's hooks.
    std::optional<std::string> Weigering(int slot) override;
    void WisRecord(int slot) override;
    std::optional<std::string> OntbrekendeSleutel(int slot) override;
    void BewaarWachtend() override;
    void ToonRecord() override;
    MogelijkeFout SchrijfTabel() override;
    // The pages of pgc_invoer.
    enum Pagina { Wielrenners = 0, Reserves = 1, Extra = 2 };

    void Toon();
    void HaalWielrennersop();
    void SlaWielrennersop();
    void Onderhoudgekozen(const std::string& keuze);
    void Onderhoudreserves(const std::string& keuze);
    void Kies(const std::string& keuze, KeuzeWijze wijze);
    void Verwijder(bool reserves);
    void PaginaGetoond(int pagina);
    void ToonLijsten();
    void WerkControlesBij();
    void WerkTellerBij();
    // "Inleg betaald" for the participant shown, and its click.
    void ToonBetaald();
    void chk_betaaldClick(bool aan);
    bool DropOp(QObject* doel, QEvent* event);
    TDeelnemer& Huidige();

    Poule& m_pool;
    std::vector<VraagRij> m_rijen;
    Deelnemerkeuzes m_keuzes;
    bool m_naamGewijzigd = false; // the name was typed in since the list was built

    QLineEdit* m_naam;
    QLabel* m_lblAdres1;
    QLineEdit* m_adres1;
    QLabel* m_lblAdres2;
    QLineEdit* m_adres2;
    QLabel* m_lblEmail;
    QLineEdit* m_email;
    QCheckBox* m_betaald;
    Betalingen m_betalingen;
    RennerKiezer* m_kiezer;
    Antwoordenraster* m_raster;
    QTabWidget* m_pgc;
    QLabel* m_telGekozen;
    QListWidget* m_gekozen;
    QLabel* m_dreksbak;
    QLabel* m_reserveTel;
    QListWidget* m_reserves;
    QLabel* m_resDreks;
    QLabel* m_controle;
    QGroupBox* m_zoeken;
    QGroupBox* m_sorteren;
    QButtonGroup* m_volgorde;
    QLabel* m_teller;
    QListWidget* m_overzicht;
};

} // namespace koersgok
