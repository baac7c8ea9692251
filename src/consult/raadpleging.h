#pragma once
// What the consult window does, without the window: its tabs and grids, the selected rows of
// the lists, the records shown on the detail tabs, the navigator, the search shared by all
// tabs, the double clicks that look a name up on another tab, and which pages "Opslaan als
// HTML..." writes for a tab. Tfrm_raadplegen shows this state and passes the user's actions.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "consult/raadplegen_regels.h"
#include "invoer/navigator.h"
#include "pool/betaald.h"

namespace koersgok {

// The tabs of the window, in their order.
enum class Tab {
    Totaalstand,
    ExtraVragen,
    Tussenstand,
    Deelnemer,
    Etappes,
    Etappe,
    Wielrenners,
    Wielrenner,
    Ploegen,
    Ploeg,
};
inline constexpr int AantalTabs = 10;

// The grids of the window.
enum class Rooster {
    Totaal,
    Extra,
    Tussen,
    DWielrenners,
    DEtappes,
    DVragen,
    Etappes,
    Etappe,
    Wielrenners,
    WEtappes,
    WPopi,
    Ploegen,
    Ploeg,
};
inline constexpr int AantalRoosters = 13;

std::string_view TabNaam(Tab t);         // object name, "ts_totaalstand"
std::string_view TabTekst(Tab t);        // caption, "Totaalstand"
std::string_view RoosterNaam(Rooster r); // object name, "asg_totaal"
Tab TabVan(Rooster r);                   // the tab the grid lies on

// The list tabs (one grid whose rows the navigator moves through), and their grid.
bool IsLijstTab(Tab t);
Rooster LijstVan(Tab lijstTab);

// The tab a double click on a column of a grid opens, or nullopt: that column does nothing.
std::optional<Tab> DubbelklikDoel(Rooster r, int kolom);
// The message of a search without a match on a tab.
std::string_view NietGevondenTekst(Tab t);

// A page "Opslaan als HTML..." writes for a tab: its grid, the proposed file name and the
// page title. naam is the name shown on the tab's detail (participant, stage description,
// rider, team), as its value label shows it.
struct TabPagina {
    Rooster rooster;
    std::string bestand;
    std::string titel;
};
std::vector<TabPagina> TabPaginas(Tab t, std::string_view naam);
// The participants' list as the window shows it: a last column "Betaald" with "ja" on the
// rows of participants who paid the entry fee. Only the window shows it; the pages written
// from the list leave it out.
Raster MetBetaaldKolom(const Poule& p, const Betalingen& betaald, Raster lijst);

// A name as part of a file name: letters without accents in small type and digits, every
// other run of characters one '-' ("Jan de Vries-Éclair" -> "jan-de-vries-eclair").
std::string NaamVoorBestand(std::string_view naam);

class Raadpleging {
public:
    explicit Raadpleging(Poule& p);

    // On every opening: fills every list in the window's order, the detail tabs on the lowest
    // slot in use, a fresh search, "Totaalstand" open.
    void Activeer();

    Tab OpenTab() const { return m_tab; }
    void KiesTab(Tab t) { m_tab = t; }

    // The present contents of a grid.
    const Raster& Inhoud(Rooster r) const;
    // The selected row of a list tab's grid (from 0), -1 when it has no rows.
    int GekozenRij(Tab lijstTab) const;
    void KiesRij(Tab lijstTab, int rij);

    // The slot shown on a detail tab, and what it shows.
    int Slot(Tab detailTab) const;
    const DeelnemerDetail& Deelnemer() const { return m_deelnemer; }
    const EtappeDetail& Etappe() const { return m_etappe; }
    const WielrennerDetail& Wielrenner() const { return m_wielrenner; }
    const PloegDetail& Ploeg() const { return m_ploeg; }

    // The item chosen in "Wie heeft deze wielrenner gekozen?" (from 0); lists its participants.
    int PopiItem() const { return m_popiItem; }
    void KiesPopiItem(int item);

    // The four buttons of the navigator on the open tab (Eerste, Vorige, Volgende, Laatste).
    void Navigeren(NavKnop knop);

    // The search button for the text in the search field.
    ZoekKnopStand ZoekKnop(const std::string& veld) const;
    // Searches the open tab; returns the message to show when nothing matched, else empty.
    std::string Zoek(const std::string& veld);

    // A double click on a cell. nullopt when the column does nothing or the cell is empty;
    // otherwise the text that
    // goes into the search field, after which the target tab is open and searched (with the
    // message, when nothing matched).
    struct Dubbelklik {
        std::string zoektekst;
        std::string melding;
    };
    std::optional<Dubbelklik> DubbelKlik(Rooster r, int rij, int kolom);

private:
    void ToonSlot(Tab detailTab, int slot);
    int LijstIndex(Tab lijstTab) const;

    Poule& m_pool;
    Lijsten m_lijsten;
    Tab m_tab = Tab::Totaalstand;
    int m_rij[AantalTabs] = {};
    int m_deelnemerSlot = 1, m_etappeSlot = 1, m_wielrennerSlot = 1, m_ploegSlot = 1;
    DeelnemerDetail m_deelnemer;
    EtappeDetail m_etappe;
    WielrennerDetail m_wielrenner;
    PloegDetail m_ploeg;
    int m_popiItem = 0;
    // The last search text, shared by all tabs.
    ZoekGeheugen m_zoeken;
};

} // namespace koersgok
