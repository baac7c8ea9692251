#pragma once
// Tfrm_etappeuitslag: keeps the stages (abbreviation, description, date, weighting and the
// riders on places 1..N, N = "Aantal etappewinnaars") with the record navigator and a search
// in description and abbreviation. The rider picker puts riders on the selected place of the
// grid: a double-click, Enter, a dragged entry, or a bib number typed and Enter, after which
// the next place is selected. "Plakken..." reads a finishing order copied from a results
// list. Writes Koersgok.Eta however it closes.

#include "invoer/navigatordialoog.h"
#include "invoer/rennerkiezer.h"
#include "stages/etappeuitslag_regels.h"

class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace koersgok {

class KeuzeGroep;
class Tfrm_plakken;
class UitslagModel;

class Tfrm_etappeuitslag : public NavigatorDialoog {
    Q_OBJECT
public:
    // rennersDialoog: the program's riders dialog, which "Wielrenners..." opens.
    Tfrm_etappeuitslag(Poule& pool, QDialog& rennersDialoog, QWidget* parent = nullptr);

    RennerKiezer* kiezer() const { return m_kiezer; }
    Tfrm_plakken* plakken() const { return m_plakken; }

protected:
    void FormActivate() override;
    bool VoorSluiten() override;
    bool eventFilter(QObject* object, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // The navigator's hooks.
    std::optional<std::string> Weigering(int slot) override;
    void WisRecord(int slot) override;
    std::optional<std::string> OntbrekendeSleutel(int slot) override;
    void BewaarWachtend() override;
    void ToonRecord() override;
    MogelijkeFout SchrijfTabel() override;
    void Toon();
    void HaalUitslagop();
    void SlaUitslagop();
    void Kies(const std::string& rennerTekst);
    void KiesPlaats(int rij);
    void KiesEersteLegePlaats();
    void BewaarDatum();
    void BewaarZwaarte();
    void OpenPlakken();
    bool DropOpGrid(QEvent* event);
    bool ToetsInGrid(QKeyEvent* toets);
    TEtappe& Huidige();

    Poule& m_pool;
    bool m_tonen = false; // the controls are being filled, not edited

    QLineEdit* m_afko;
    QDateEdit* m_datum;
    QLineEdit* m_naam;
    KeuzeGroep* m_zwaarte;
    UitslagModel* m_uitslagModel; // the grid's places with their riders
    QTableView* m_uitslag;
    QPushButton* m_plakKnop;
    RennerKiezer* m_kiezer;
    QGroupBox* m_zoeken;
    Tfrm_plakken* m_plakken;
};

} // namespace koersgok
