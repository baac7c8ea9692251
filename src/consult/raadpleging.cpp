/*
 * Keeps the consult window's state apart from the window itself. Tables indexed by the Tab and
 * Rooster enums give each tab's names, captions and not-found messages, and each grid/column's
 * double-click target. Raadpleging holds the filled lists, one selected row per list tab, and one
 * slot with its built record per detail tab. Activeer must run first: it fills the lists from the
 * pool and picks the first rows and slots. Navigeren, Zoek and DubbelKlik then act on the open
 * tab: they move a list's row within its grid, or a detail tab's slot through the pool's tables,
 * and ToonSlot rebuilds the record.
 */
#include "consult/raadpleging.h"
#include "invoer/navigator.h"

#include <algorithm>
#include <array>

#include "pool/tekst.h"

namespace koersgok {

namespace {

// One row of Tabs: the tab's object name, its caption and the message for a search without a
// match.
struct TabGegevens {
    std::string_view naam;
    std::string_view tekst;
    std::string_view nietGevonden;
};

// Indexed by the value of Tab, so the rows must stay in the enum's order, with AantalTabs rows.
constexpr std::array<TabGegevens, AantalTabs> Tabs{{
    {"ts_totaalstand", "Totaalstand", "Deelnemer niet gevonden."},
    {"ts_extra", "Extra vragen", "Deelnemer niet gevonden."},
    {"ts_tussenstand", "Tussenstand", "Deelnemer niet gevonden."},
    {"ts_deelnemer", "Deelnemer", "Deelnemer niet gevonden."},
    {"ts_etappes", "Etappes", "Etappe niet gevonden."},
    {"ts_etappe", "Etappe", "Etappe niet gevonden."},
    {"ts_wielrenners", "Wielrenners", "Wielrenner niet gevonden."},
    {"ts_wielrenner", "Wielrenner", "Wielrenner niet gevonden."},
    {"ts_ploegen", "Ploegen", "Ploeg niet gevonden."},
    {"ts_ploeg", "Ploeg", "Ploeg niet gevonden."},
}};

// One row of Roosters: the grid's object name and the tab it lies on.
struct RoosterGegevens {
    std::string_view naam;
    Tab tab;
};

// Indexed by the value of Rooster, so the rows must stay in that enum's order, with AantalRoosters
// rows.
constexpr std::array<RoosterGegevens, AantalRoosters> Roosters{{
    {"asg_totaal", Tab::Totaalstand},
    {"asg_extra", Tab::ExtraVragen},
    {"asg_tussen", Tab::Tussenstand},
    {"asg_d_wielrenners", Tab::Deelnemer},
    {"asg_d_etappes", Tab::Deelnemer},
    {"asg_d_vragen", Tab::Deelnemer},
    {"asg_etappes", Tab::Etappes},
    {"asg_etappe", Tab::Etappe},
    {"asg_wielrenners", Tab::Wielrenners},
    {"asg_w_etappes", Tab::Wielrenner},
    {"asg_w_popi", Tab::Wielrenner},
    {"asg_ploegen", Tab::Ploegen},
    {"asg_ploeg", Tab::Ploeg},
}};

// Which column of which grid opens which tab on a double click.
struct DubbelklikRegel {
    Rooster rooster;
    int kolom;
    Tab doel;
};

// Searched front to back by DubbelklikDoel, and each grid/column pair appears once, so the order
// decides nothing. For example, column 1 of Totaal opens Deelnemer, while column 0 there has no
// rule and does nothing.
constexpr DubbelklikRegel DubbelklikRegels[] = {
    {Rooster::Totaal, 1, Tab::Deelnemer},       {Rooster::Extra, 1, Tab::Deelnemer},
    {Rooster::Tussen, 1, Tab::Deelnemer},       {Rooster::DWielrenners, 0, Tab::Wielrenner},
    {Rooster::DEtappes, 0, Tab::Etappe},        {Rooster::DVragen, 1, Tab::Wielrenner},
    {Rooster::DVragen, 2, Tab::Wielrenner},     {Rooster::Etappes, 0, Tab::Etappe},
    {Rooster::Etappes, 1, Tab::Etappe},         {Rooster::Etappe, 1, Tab::Wielrenner},
    {Rooster::Wielrenners, 1, Tab::Wielrenner}, {Rooster::Wielrenners, 2, Tab::Ploeg},
    {Rooster::WEtappes, 0, Tab::Etappe},        {Rooster::WEtappes, 1, Tab::Etappe},
    {Rooster::WPopi, 0, Tab::Deelnemer},        {Rooster::Ploegen, 1, Tab::Ploeg},
    {Rooster::Ploeg, 0, Tab::Wielrenner},
};

// The position of a tab in Tabs and in m_rij; this relies on Tab's enumerators running from 0
// without gaps, as declared.
std::size_t Index(Tab t) {
    return static_cast<std::size_t>(t);
}

// The columns the search compares on a list tab.
std::vector<int> ZoekKolommen(Tab t) {
    // Etappes compares its first two columns; every other list tab compares only column 1.
    return t == Tab::Etappes ? std::vector<int>{0, 1} : std::vector<int>{1};
}

// The first row from `van` whose compared columns hold the text; -1 when none.
int ZoekRij(const Raster& r, const std::vector<int>& kolommen, std::string_view tekst, int van) {
    // Rows before van are never looked at: there is no wrap-around. Within a row, the columns are
    // tried in order, and the first hit returns that row.
    for (int rij = std::max(van, 0); rij < r.Rijen(); ++rij)
        for (int k : kolommen)
            if (BevatZoektekst(r.Cel(rij, k), tekst))
                return rij;
    return -1;
}

} // namespace

std::string_view TabNaam(Tab t) {
    return Tabs[Index(t)].naam;
}

std::string_view TabTekst(Tab t) {
    return Tabs[Index(t)].tekst;
}

// Precondition: r is one of the enum's values, because the table is indexed without a check.
std::string_view RoosterNaam(Rooster r) {
    return Roosters[static_cast<std::size_t>(r)].naam;
}

Tab TabVan(Rooster r) {
    return Roosters[static_cast<std::size_t>(r)].tab;
}

// Six of the ten tabs are lists; Deelnemer, Etappe, Wielrenner and Ploeg are the detail tabs,
// which use Slot instead of a row.
bool IsLijstTab(Tab t) {
    switch (t) {
    case Tab::Totaalstand:
    case Tab::ExtraVragen:
    case Tab::Tussenstand:
    case Tab::Etappes:
    case Tab::Wielrenners:
    case Tab::Ploegen:
        return true;
    default:
        return false;
    }
}

// Totaalstand falls to the default, and so do the detail tabs. For that reason each call in this
// file sits behind an IsLijstTab check.
Rooster LijstVan(Tab t) {
    switch (t) {
    case Tab::ExtraVragen:
        return Rooster::Extra;
    case Tab::Tussenstand:
        return Rooster::Tussen;
    case Tab::Etappes:
        return Rooster::Etappes;
    case Tab::Wielrenners:
        return Rooster::Wielrenners;
    case Tab::Ploegen:
        return Rooster::Ploegen;
    default:
        return Rooster::Totaal;
    }
}

std::optional<Tab> DubbelklikDoel(Rooster r, int kolom) {
    for (const DubbelklikRegel& d : DubbelklikRegels)
        if (d.rooster == r && d.kolom == kolom)
            return d.doel;
    return std::nullopt;
}

std::string_view NietGevondenTekst(Tab t) {
    return Tabs[Index(t)].nietGevonden;
}

// lijst is taken by value and returned with the column added. Width 60 is added only when the
// widths were in step with the headings: with 3 headings and 3 widths, the new heading makes 4 and
// 3 + 1 == 4 adds it; with no widths, none is added.
Raster MetBetaaldKolom(const Poule& p, const Betalingen& betaald, Raster lijst) {
    lijst.koppen.push_back("Betaald");
    if (lijst.breedtes.size() + 1 == lijst.koppen.size())
        lijst.breedtes.push_back(60);
    for (int rij = 0; rij < lijst.Rijen(); ++rij)
        lijst.rijen[static_cast<std::size_t>(rij)].push_back(
            betaald.Betaald(p, lijst.Slot(rij)) ? "ja" : "");
    return lijst;
}

std::string NaamVoorBestand(std::string_view naam) {
    std::string uit;
    for (const char c : Grondvorm(naam)) {
        // A kept character is copied. Any other character adds a '-', but only right after a kept
        // one, so leading separators vanish and a run gives one '-'. Grondvorm output "  jan  de
        // vries!" becomes "jan-de-vries-", and the loop below drops the trailing '-'.
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            uit += c;
        else if (!uit.empty() && uit.back() != '-')
            uit += '-';
    }
    while (!uit.empty() && uit.back() == '-')
        uit.pop_back();
    // A name with no letter or digit gives "naamloos", so the participant pages become
    // "deelnemer-naamloos-renners.htm" rather than "deelnemer--renners.htm".
    return uit.empty() ? "naamloos" : uit;
}

// Each tab except Deelnemer gives one page under a fixed file name, so a second stage, rider or
// team written reuses that name. Deelnemer gives one page per grid, and for Wielrenner only the
// stage grid WEtappes is written. n goes only into titles.
std::vector<TabPagina> TabPaginas(Tab t, std::string_view naam) {
    const std::string n(naam);
    switch (t) {
    case Tab::Totaalstand:
        return {{Rooster::Totaal, "totaalstand.htm", "Totaalstand"}};
    case Tab::ExtraVragen:
        return {{Rooster::Extra, "extravragen.htm", "Extra vragen"}};
    case Tab::Tussenstand:
        return {{Rooster::Tussen, "tussenstand.htm", "Tussenstand"}};
    case Tab::Deelnemer: {
        // Named after the participant, so that the next one does not overwrite them.
        const std::string deel = "deelnemer-" + NaamVoorBestand(naam);
        return {
            {Rooster::DWielrenners, deel + "-renners.htm", "Deelnemer: " + n + " - wielrenners"},
            {Rooster::DEtappes, deel + "-etappes.htm", "Deelnemer: " + n + " - etappes"},
            {Rooster::DVragen, deel + "-extravragen.htm", "Deelnemer: " + n + " - vragen"}};
    }
    case Tab::Etappes:
        return {{Rooster::Etappes, "etappes.htm", "Etappes"}};
    case Tab::Etappe:
        return {{Rooster::Etappe, "etappe.htm", "Etappe: " + n + " "}};
    case Tab::Wielrenners:
        return {{Rooster::Wielrenners, "wielrenners.htm", "Wielrenners"}};
    case Tab::Wielrenner:
        return {{Rooster::WEtappes, "wielrenner.htm", "Wielrenner: " + n + " "}};
    case Tab::Ploegen:
        return {{Rooster::Ploegen, "ploegen.htm", "Ploegen"}};
    case Tab::Ploeg:
        return {{Rooster::Ploeg, "ploeg.htm", "Ploeg: " + n + " "}};
    }
    // Reached only for a value outside the enum.
    return {};
}

Raadpleging::Raadpleging(Poule& p) : m_pool(p) {}

void Raadpleging::Activeer() {
    m_zoeken.Reset();
    // The lists are filled before the rows are chosen, because each row count below comes from the
    // new lists.
    m_lijsten = VulLijsten(m_pool);
    // Row 0 on a list with rows, -1 on an empty one. The m_rij entries of detail tabs are never
    // read, since GekozenRij returns -1 for them.
    for (int t = 0; t < AantalTabs; ++t)
        if (IsLijstTab(static_cast<Tab>(t)))
            m_rij[t] = Inhoud(LijstVan(static_cast<Tab>(t))).Rijen() > 0 ? 0 : -1;
    // Slot 0 makes ToonSlot ask the navigator for a slot, rebuilding each detail record.
    for (Tab t : {Tab::Deelnemer, Tab::Etappe, Tab::Wielrenner, Tab::Ploeg})
        ToonSlot(t, 0);
    m_tab = Tab::Totaalstand;
}

// Detail grids belong to the record last built by ToonSlot (or by KiesPopiItem, for WPopi), so the
// contents behind a returned reference change with the next navigation or search.
const Raster& Raadpleging::Inhoud(Rooster r) const {
    switch (r) {
    case Rooster::Totaal:
        return m_lijsten.totaalstand;
    case Rooster::Extra:
        return m_lijsten.extraVragen;
    case Rooster::Tussen:
        return m_lijsten.tussenstand;
    case Rooster::DWielrenners:
        return m_deelnemer.wielrenners;
    case Rooster::DEtappes:
        return m_deelnemer.etappes;
    case Rooster::DVragen:
        return m_deelnemer.vragen;
    case Rooster::Etappes:
        return m_lijsten.etappes;
    case Rooster::Etappe:
        return m_etappe.uitslag;
    case Rooster::Wielrenners:
        return m_lijsten.wielrenners;
    case Rooster::WEtappes:
        return m_wielrenner.etappes;
    case Rooster::WPopi:
        return m_wielrenner.popi;
    case Rooster::Ploegen:
        return m_lijsten.ploegen;
    case Rooster::Ploeg:
        return m_ploeg.renners;
    }
    return m_lijsten.totaalstand;
}

int Raadpleging::GekozenRij(Tab t) const {
    return IsLijstTab(t) ? m_rij[Index(t)] : -1;
}

void Raadpleging::KiesRij(Tab t, int rij) {
    // Ignores non-list tabs and rows outside the grid: on a 5-row list, rij 5 or -1 leaves the
    // selection as it was.
    if (IsLijstTab(t) && rij >= 0 && rij < Inhoud(LijstVan(t)).Rijen())
        m_rij[Index(t)] = rij;
}

int Raadpleging::Slot(Tab t) const {
    switch (t) {
    case Tab::Deelnemer:
        return m_deelnemerSlot;
    case Tab::Etappe:
        return m_etappeSlot;
    case Tab::Wielrenner:
        return m_wielrennerSlot;
    case Tab::Ploeg:
        return m_ploegSlot;
    default:
        return 0;
    }
}

// An index outside the shown rider's items is ignored. Otherwise WPopi is rebuilt for the rider in
// m_wielrennerSlot, from that item.
void Raadpleging::KiesPopiItem(int item) {
    const auto& items = m_wielrenner.popiItems;
    if (item < 0 || item >= static_cast<int>(items.size()))
        return;
    m_popiItem = item;
    m_wielrenner.popi =
        Populariteit(m_pool, m_wielrennerSlot, items[static_cast<std::size_t>(item)]);
}

namespace {

// Moves the slot of a detail tab as the record navigator does, over that tab's table.
int VerplaatsDetail(Poule& p, Tab t, int richting, int van) {
    switch (t) {
    case Tab::Deelnemer:
        // Participants use PouleGroeiTabel and the other three tables use PouleTabel; the
        // navigator's Verplaats moves from slot van.
        return Verplaats(PouleGroeiTabel(p.Deelnemers), richting, van);
    case Tab::Etappe:
        return Verplaats(PouleTabel(p.Etappes), richting, van);
    case Tab::Wielrenner:
        return Verplaats(PouleTabel(p.Wielrenners), richting, van);
    case Tab::Ploeg:
        return Verplaats(PouleTabel(p.Ploegen), richting, van);
    default:
        // Non-detail tabs get slot 0.
        return 0;
    }
}

// The navigator's search from slot van over the tab's table; Zoek treats a result of 0 as no
// match.
int ZoekDetail(Poule& p, Tab t, std::string_view tekst, int van) {
    switch (t) {
    case Tab::Deelnemer:
        return ZoekVanaf(PouleGroeiTabel(p.Deelnemers), tekst, van);
    case Tab::Etappe:
        return ZoekVanaf(PouleTabel(p.Etappes), tekst, van);
    case Tab::Wielrenner:
        return ZoekVanaf(PouleTabel(p.Wielrenners), tekst, van);
    case Tab::Ploeg:
        return ZoekVanaf(PouleTabel(p.Ploegen), tekst, van);
    default:
        return 0;
    }
}

// Maps the four buttons to the navigator's directions. Anything else becomes Volgende, but
// Navigeren lets only the four through.
int Richting(NavKnop knop) {
    switch (knop) {
    case NavKnop::Eerste:
        return richting::Eerste;
    case NavKnop::Vorige:
        return richting::Vorige;
    case NavKnop::Laatste:
        return richting::Laatste;
    default:
        return richting::Volgende;
    }
}

} // namespace

// Shows a slot on a detail tab; slot 0 chooses the lowest slot in use (slot 1 when none).
void Raadpleging::ToonSlot(Tab t, int slot) {
    if (slot == 0)
        slot = VerplaatsDetail(m_pool, t, richting::Volgende, 0);
    switch (t) {
    case Tab::Deelnemer:
        m_deelnemerSlot = slot;
        m_deelnemer = ToonDeelnemer(m_pool, slot);
        break;
    case Tab::Etappe:
        m_etappeSlot = slot;
        m_etappe = ToonEtappe(m_pool, slot);
        break;
    case Tab::Wielrenner:
        m_wielrennerSlot = slot;
        m_wielrenner = ToonWielrenner(m_pool, slot);
        // A new rider starts on item 0, to match the popi grid that ToonWielrenner fills for the
        // first item.
        m_popiItem = 0;
        break;
    case Tab::Ploeg:
        m_ploegSlot = slot;
        m_ploeg = ToonPloeg(m_pool, slot);
        break;
    // List tabs have no slot, so nothing changes.
    default:
        break;
    }
}

void Raadpleging::Navigeren(NavKnop knop) {
    // Any other button of the navigator does nothing here.
    if (knop != NavKnop::Eerste && knop != NavKnop::Vorige && knop != NavKnop::Volgende &&
        knop != NavKnop::Laatste)
        return;
    if (IsLijstTab(m_tab)) {
        const int rijen = Inhoud(LijstVan(m_tab)).Rijen();
        // An empty list keeps its row at -1.
        if (rijen == 0)
            return;
        int& rij = m_rij[Index(m_tab)];
        // Rows clamp at both ends without wrapping: with 5 rows, Volgende on row 4 stays at 4, and
        // Vorige on row 0 stays at 0.
        switch (knop) {
        case NavKnop::Eerste:
            rij = 0;
            break;
        case NavKnop::Vorige:
            rij = std::max(rij - 1, 0);
            break;
        case NavKnop::Volgende:
            rij = std::min(rij + 1, rijen - 1);
            break;
        default:
            rij = rijen - 1;
            break;
        }
        return;
    }
    // A detail tab on slot 0 has no slot to move from, so it stays as it is.
    if (Slot(m_tab) == 0)
        return;
    // The navigator picks the new slot from the current one, and ToonSlot rebuilds that tab's
    // record.
    ToonSlot(m_tab, VerplaatsDetail(m_pool, m_tab, Richting(knop), Slot(m_tab)));
}

ZoekKnopStand Raadpleging::ZoekKnop(const std::string& veld) const {
    return m_zoeken.Knop(veld);
}

std::string Raadpleging::Zoek(const std::string& veld) {
    // When Begin returns true, the scan starts at the top; otherwise it starts just after the
    // current row or slot, so pressing again steps on to the next match.
    const bool opnieuw = m_zoeken.Begin(veld);
    if (IsLijstTab(m_tab)) {
        // Example: row 3 selected, and the text matches rows 1 and 7. A continued search selects
        // 7; the next one finds nothing after 7, returns the message and leaves row 7 selected.
        const int van = opnieuw ? 0 : GekozenRij(m_tab) + 1;
        const int rij = ZoekRij(Inhoud(LijstVan(m_tab)), ZoekKolommen(m_tab), veld, van);
        if (rij >= 0) {
            m_rij[Index(m_tab)] = rij;
            return {};
        }
    } else if (Slot(m_tab) != 0) {
        // Detail slots count from 1.
        const int van = opnieuw ? 1 : Slot(m_tab) + 1;
        if (const int slot = ZoekDetail(m_pool, m_tab, veld, van)) {
            ToonSlot(m_tab, slot);
            return {};
        }
    }
    // Without a match the row or slot is unchanged. A detail tab on slot 0 also ends here, without
    // searching.
    return std::string(NietGevondenTekst(m_tab));
}

std::optional<Raadpleging::Dubbelklik> Raadpleging::DubbelKlik(Rooster r, int rij, int kolom) {
    const std::optional<Tab> doel = DubbelklikDoel(r, kolom);
    // An empty cell names nothing: like the search button, which is off without a text.
    if (!doel || Inhoud(r).Cel(rij, kolom).empty())
        return std::nullopt;
    // The cell's text is copied before anything changes, and the open tab is switched before Zoek,
    // so the search runs on the target tab through the same search memory as the search button.
    Dubbelklik uit;
    uit.zoektekst = Inhoud(r).Cel(rij, kolom);
    m_tab = *doel;
    uit.melding = Zoek(uit.zoektekst);
    return uit;
}

} // namespace koersgok
