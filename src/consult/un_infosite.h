#pragma once
// "Infosite genereren": asks for the site's folder (the last one chosen is proposed, also in
// the next run of the program) and writes the pool's web site there.

class QString;
class QWidget;

namespace koersgok {

struct Poule;

// The site's folder as "Infosite genereren" proposes it: the one chosen last, else the
// "Map infobestand" of the settings. "Publiceren" writes the site there too.
QString InfositeMapVoorstel(const Poule& pool);

// Runs after the menu's recalculation. Tells the user what was written, or why nothing was.
void GenereerInfosite(QWidget* ouder, Poule& pool);

} // namespace koersgok
