#pragma once
// Tfrm_plakken: a finishing order pasted from a results list. The text area (mem_uitslag)
// takes the pasted lines; the table (stg_plaatsen) shows every line read with its place and
// the rider found, "niet gevonden" or a note. A place can be corrected with the rider picker
// (select the row, then choose a rider or type his bib number and Enter) or emptied with
// Del. Nothing is stored: "Overnemen" hands the riders per place to the stage dialog.

#include "invoer/rennerkiezer.h"
#include "stages/plakuitslag.h"

#include <QDialog>
#include <map>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace koersgok {

class Tfrm_plakken : public QDialog {
    Q_OBJECT
public:
    Tfrm_plakken(const Poule& pool, QWidget* parent = nullptr);

    // Before showing: the number of places and the text to start with (the clipboard's).
    void Begin(int plaatsen, const QString& tekst);
    // The rider per place 1..plaatsen (index 0 is place 1), 0 for an empty place.
    std::vector<int> Plaatsen() const;

    RennerKiezer* kiezer() const { return m_kiezer; }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void Lees();
    void Toon();
    void Kies(const std::string& rennerTekst);
    void KiesRij(int rij);
    int PlaatsVanRij(int rij) const;

    const Poule& m_pool;
    int m_plaatsen = 0;
    GeplakteUitslag m_gelezen;
    std::map<int, int> m_correcties; // place -> rider (0: emptied), until the text changes
    std::vector<int> m_rijPlaats;    // the place of each table row, 0 for a skipped line

    QLabel* m_uitleg;
    QPlainTextEdit* m_tekst;
    QTableWidget* m_tabel;
    QLabel* m_overig;
    RennerKiezer* m_kiezer;
    QPushButton* m_overnemen;
    QPushButton* m_annuleren;
};

} // namespace koersgok
