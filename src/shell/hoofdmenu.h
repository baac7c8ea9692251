#pragma once
// The main menu as data: every item with its caption, object name, help context and
// whether it recalculates before opening its window. Captions and texts are Windows-1252,
// like every text of the rules layer; the window converts them with NaarQt.

#include <string>
#include <string_view>
#include <vector>

namespace koersgok {

struct MenuItem {
    std::string menu;          // caption of the menu it belongs to, e.g. "&Poule"
    std::string tekst;         // caption of the item; "-" is a separator
    std::string naam;          // object name, e.g. "mnu_p_nieuw"
    int help = 0;              // help context, 0 none
    bool herberekenen = false; // runs the standings calculation before its window opens
    bool altijdUit = false;    // shown, but never enabled
    bool lijst = false;        // a submenu whose items are filled while the program runs
};

struct Menu {
    std::string tekst; // "&Poule"
    std::string naam;  // "mnu_poule"
    int help = 0;
    std::vector<MenuItem> items;
};

// The main menu of the program, in order.
const std::vector<Menu>& Hoofdmenu();

// The item with this object name, or nullptr.
const MenuItem* ZoekMenuItem(std::string_view naam);

// The text the main window shows while the standings are calculated (Windows-1252; "\r\n"
// separates the lines).
const std::string& WachtTekst();

} // namespace koersgok
