/*
 * Holds the main menu as a table and looks items up in it. Hoofdmenu builds the seven menus once,
 * in order, on first use. ZoekMenuItem searches all of them by object name and returns a pointer
 * into that table. WachtTekst supplies the message shown while the standings are calculated.
 */
#include "shell/hoofdmenu.h"

namespace koersgok {

const std::vector<Menu>& Hoofdmenu() {
    // The table is built by a lambda the first time Hoofdmenu runs. As a function-local static it
    // is built once, even with calls from several threads, and lives until the program ends, so
    // pointers into it stay valid.
    static const std::vector<Menu> menu = [] {
        // A plain item. herberekenen defaults to false, and altijdUit is always false for these
        // items.
        auto item = [](const char* menu, const char* tekst, const char* naam, int help,
                       bool herberekenen = false) {
            return MenuItem{menu, tekst, naam, help, herberekenen, false};
        };
        // A submenu whose entries are filled while the program runs; it never recalculates and is
        // never marked altijdUit.
        auto lijst = [](const char* menu, const char* tekst, const char* naam, int help) {
            return MenuItem{menu, tekst, naam, help, false, false, true};
        };
        std::vector<Menu> m;
        m.push_back({"&Poule",
                     "mnu_poule",
                     10,
                     {item("&Poule", "&Nieuwe poule", "mnu_p_nieuw", 12),
                      item("&Poule", "Nieuwe poule in nieuwe &map...", "mnu_p_nieuwemap", 12),
                      item("&Poule", "-", "mnu_p_lijn1", 0),
                      item("&Poule", "&Openen...", "mnu_p_openen", 10),
                      lijst("&Poule", "&Recente poules", "mnu_p_recent", 10),
                      item("&Poule", "Reservekopie &terugzetten...", "mnu_p_terugzetten", 10),
                      item("&Poule", "-", "mnu_p_lijn2", 0),
                      item("&Poule", "&Afsluiten", "mnu_p_afsluiten", 13)}});
        m.push_back({"&Voorbereidingen",
                     "mnu_voorbereidingen",
                     20,
                     {item("&Voorbereidingen", "Para&meters", "mnu_v_parameters", 21),
                      item("&Voorbereidingen", "-", "mnu_v_lijn1", 0),
                      item("&Voorbereidingen", "&Ploegen", "mnu_v_ploegen", 29),
                      item("&Voorbereidingen", "&Wielrenners", "mnu_v_wielrenners", 30),
                      item("&Voorbereidingen", "&Importeren", "mnu_v_import", 31),
                      item("&Voorbereidingen", "-", "mnu_v_lijn2", 0),
                      item("&Voorbereidingen", "&Uitvoer wielrenners", "mnu_v_lijstwielrenners", 32,
                           true)}});
        m.push_back({"&Deelnemers",
                     "mnu_deelnemers",
                     34,
                     {item("&Deelnemers", "&Muteren", "mnu_d_muteren", 35),
                      item("&Deelnemers", "&Importeren...", "mnu_d_import", 38),
                      item("&Deelnemers", "&Uitvoer", "mnu_d_lijst1", 40, true),
                      item("&Deelnemers", "&Verdeling", "mnu_d_verdeling", 42, true)}});
        // This menu and all its items have help context 0, meaning none.
        m.push_back({"&E-tourspel",
                     "mnu_etourspel",
                     0,
                     {item("&E-tourspel", "&Deelname-formulier", "mnu_e_deelnemen", 0),
                      item("&E-tourspel", "&Email verzenden", "mnu_e_verzenden", 0),
                      item("&E-tourspel", "E&mail verwerken", "mnu_e_ontvangen", 0),
                      item("&E-tourspel", "&Infosite genereren", "mnu_e_infosite", 0, true),
                      item("&E-tourspel", "&Publiceren", "mnu_e_publiceren", 0, true),
                      item("&E-tourspel", "&Stand mailen", "mnu_e_standmail", 0, true)}});
        m.push_back(
            {"Ver&werking",
             "mnu_verwerking",
             50,
             {item("Ver&werking", "&Etappe-uitslag", "mnu_w_etappeuitslag", 51),
              item("Ver&werking", "&Uitvoer etappe-uitslag", "mnu_w_lijstetappeuitslag", 52, true),
              item("Ver&werking", "Uitvoer &tussenstand", "mnu_w_tussenstand", 53, true),
              item("Ver&werking", "-", "mnu_w_lijn1", 0),
              item("Ver&werking", "&Raadplegen", "mnu_w_raadplegen", 54, true)}});
        m.push_back(
            {"&Afwerking",
             "mnu_afwerking",
             60,
             {item("&Afwerking", "&Extra vragen", "mnu_a_extravragen", 61),
              item("&Afwerking", "&Uitvoer extra vragen", "mnu_a_lijstextravragen", 62, true),
              item("&Afwerking", "-", "mnu_a_lijn1", 0),
              item("&Afwerking", "Uitvoer eind&stand", "mnu_a_eindstand", 64, true)}});
        m.push_back(
            {"&Help",
             "mnu_help",
             70,
             {item("&Help", "&Index", "mnu_h_index", 71), item("&Help", "-", "mnu_h_streep1", 0),
              item("&Help", "&Over...", "mnu_h_over", 72)}});
        return m;
    }();
    return menu;
}

const MenuItem* ZoekMenuItem(std::string_view naam) {
    // Linear search over every item of every menu. With unique object names the first match is the
    // only one.
    for (const Menu& m : Hoofdmenu())
        for (const MenuItem& i : m.items)
            if (i.naam == naam)
                return &i;
    return nullptr;
}

const std::string& WachtTekst() {
    // Windows-1252 text with "\r\n" line breaks. The escape after the word before the last line
    // break is a single Windows-1252 byte, not UTF-8.
    static const std::string tekst = "Een moment, dan wordt de nieuwe stand berekend. \r\n"
                                     "Dit kan afhankelijk van uw processor, \r\n"
                                     "het aantal deelnemers, de stand van de maan \r\n"
                                     "en de mate van gezondheid van MS Windows \xAE \r\n"
                                     "tussen de 5 seconden en 3 uur in beslag nemen....";
    return tekst;
}

} // namespace koersgok
