#pragma once
// Tfrm_raadplegen: the consult window over everything the standings calculation produced,
// ten tabs of lists and details with a navigator, a search, double clicks that look a name
// up on another tab, and "Opslaan als HTML..." for the open tab. The rules are in Raadpleging;
// this window shows its state and passes the user's actions to it.

#include "consult/raadpleging.h"
#include "pool/verloop.h"

#include <QDialog>
#include <QString>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace koersgok {

class GrafiekPaneel;
class KeuzeGroep;
class RasterTabel;

class Tfrm_raadplegen : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_raadplegen(Poule& pool, QWidget* parent = nullptr);

    const Raadpleging& regels() const { return m_regels; }
    // The course of the standings the tab "Verloop" draws (the top of the stage points).
    const Verloop& verloop() const { return m_verloop; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FormActivate();
    void Navigeren(NavKnop knop);
    void edt_zoekenChange();
    void btn_zoekenClick();
    void btn_exportClick();
    void rg_w_popiClick(int item);
    void Dubbelklik(Rooster r, int rij, int kolom);
    void pgc_kijkenChange(int index);

    // Brings every control in line with the rules' state: the open tab, the selected rows and
    // the detail tabs.
    void ToonStand();
    void ToonDetails();
    // The name shown on a detail tab's value label (the page title uses it).
    std::string GetoondeNaam(Tab t) const;
    RasterTabel* Grid(Rooster r) const { return m_roosters[static_cast<std::size_t>(r)]; }

    Poule& m_pool;
    Raadpleging m_regels;
    bool m_bijwerken = false; // true while the window itself changes its controls
    QString m_exportMap;      // the folder of the last page saved, for the next proposal

    QTabWidget* m_tabs;
    std::array<RasterTabel*, AantalRoosters> m_roosters{};
    QLineEdit* m_zoeken;
    QPushButton* m_zoekKnop;
    QPushButton* m_export;

    QLabel *m_dNaam, *m_dEmailKop, *m_dEmail, *m_dAdresKop, *m_dAdres, *m_dPlaatsKop, *m_dPlaats;
    RasterTabel* m_dReserves; // the participant's reserves in their order of priority
    QLabel *m_eAfko, *m_eOms, *m_eDatum;
    QLabel *m_wNaam, *m_wPloeg, *m_wRugnr, *m_wNl, *m_wUit;
    KeuzeGroep* m_popi;
    QLabel *m_pNaam, *m_pLand, *m_pLeider;
    Verloop m_verloop;
    GrafiekPaneel* m_grafiek;
};

} // namespace koersgok
