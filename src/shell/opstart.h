#pragma once
// The start-up of the program: the splash window, the main window with the pool, and every
// other window, each created once and living until the program ends.

#include <QString>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "pool/poule.h"
#include "shell/un_hoofd.h"

namespace koersgok {

// One window of the program: it is created at start-up by maak, which also wires it to its
// menu item(s) of the main window.
struct Venster {
    QString naam; // the window's class name, e.g. "Tfrm_nieuw"
    std::function<void(Tfrm_hoofd&)> maak;
    bool voortgang = true; // advances the splash bar by 3 per cent once created
};

// A modal dialog with the constructor (Poule&, QWidget*), shown by its menu item. daarna
// runs after the dialog has closed (the parameters dialog refills the main window's titles).
template <class Dialoog>
Venster MenuDialoog(const QString& naam, const QString& menuItem,
                    std::function<void(Tfrm_hoofd&)> daarna = {}, bool voortgang = true) {
    return {naam,
            [naam, menuItem, daarna](Tfrm_hoofd& hoofd) {
                auto* d = new Dialoog(hoofd.Pool(), &hoofd); // owned by the main window
                if (d->objectName().isEmpty())
                    d->setObjectName(naam);
                hoofd.KoppelMenu(menuItem, [d, &hoofd, daarna] {
                    d->exec();
                    if (daarna)
                        daarna(hoofd);
                });
            },
            voortgang};
}

// A modal dialog whose constructor takes more than the pool: (Poule&, extra..., QWidget*).
template <class Dialoog, class... Extra>
Venster MenuDialoogMet(const QString& naam, const QString& menuItem, Extra... extra) {
    return {naam, [naam, menuItem, extra...](Tfrm_hoofd& hoofd) {
                auto* d = new Dialoog(hoofd.Pool(), extra..., &hoofd); // owned by the main window
                if (d->objectName().isEmpty())
                    d->setObjectName(naam);
                hoofd.KoppelMenu(menuItem, [d] { d->exec(); });
            }};
}

// A window of the program that a window made later needs: kept in plek when it is made
// (again on every switch of pools), so that the later one gets it in its constructor.
template <class Dialoog> using Plek = std::shared_ptr<Dialoog*>;

// A modal dialog shown by its menu item that opens another window of the program, made
// before it in the list (the riders dialog opens the teams dialog, the participant and stage
// dialogs the riders dialog): its constructor is (Poule&, Nodig&, QWidget*). When plek is
// given, the dialog is kept there for a window made after it.
template <class Dialoog, class Nodig>
Venster MenuDialoogMetVenster(const QString& naam, const QString& menuItem, Plek<Nodig> nodig,
                              Plek<Dialoog> plek = nullptr) {
    return {naam, [naam, menuItem, nodig, plek](Tfrm_hoofd& hoofd) {
                if (!*nodig)
                    qFatal("%s: the window it needs comes earlier in the list", qPrintable(naam));
                auto* d = new Dialoog(hoofd.Pool(), **nodig, &hoofd); // owned by the main window
                if (d->objectName().isEmpty())
                    d->setObjectName(naam);
                if (plek)
                    *plek = d;
                hoofd.KoppelMenu(menuItem, [d] { d->exec(); });
            }};
}

// A modal dialog with the constructor (Poule&, QWidget*), shown by its menu item and kept in
// plek for a window made after it.
template <class Dialoog>
Venster MenuDialoogGedeeld(const QString& naam, const QString& menuItem, Plek<Dialoog> plek) {
    return {naam, [naam, menuItem, plek](Tfrm_hoofd& hoofd) {
                auto* d = new Dialoog(hoofd.Pool(), &hoofd); // owned by the main window
                if (d->objectName().isEmpty())
                    d->setObjectName(naam);
                *plek = d;
                hoofd.KoppelMenu(menuItem, [d] { d->exec(); });
            }};
}

// A window without a menu item of its own, opened by another window: it is created in its
// place in the order with the constructor (Poule&, QWidget*), and plek receives it for the
// window that opens it (which is made later and holds the same plek).
template <class Dialoog>
Venster GedeeldVenster(const QString& naam, std::shared_ptr<Dialoog*> plek) {
    return {naam, [naam, plek](Tfrm_hoofd& hoofd) {
                *plek = new Dialoog(hoofd.Pool(), &hoofd); // owned by the main window
                if ((*plek)->objectName().isEmpty())
                    (*plek)->setObjectName(naam);
            }};
}

// The windows of the program in the order they are created.
std::vector<Venster> Vensters();

// Shows the splash window, creates the main window (which loads the pool) and then every
// window of the list, advancing the splash bar, and closes the splash window. The pool's
// folder goes to the front of the recent pools and gets its daily backup; the Poule menu
// (open, recent pools, new pool in a new folder, put back a backup) is wired. The main
// window is returned, not yet shown.
std::unique_ptr<Tfrm_hoofd> StartOp(Poule& pool, const std::vector<Venster>& vensters);

// Switches the program to the pool in map: every other open window is closed first (when
// one stays open nothing changes and false is returned), the windows of the list are made
// anew, so none keeps what it showed of the old pool, the pool is loaded from map (which
// becomes the working folder) and, when openingsKopie, gets its daily backup. map goes to
// the front of the recent pools. A map that is not a folder is reported (false).
bool WisselPoule(Tfrm_hoofd& hoofd, const std::vector<Venster>& vensters,
                 const std::filesystem::path& map, bool openingsKopie = true);

// The recent pool folders, newest first, as kept in the user's settings.
QStringList RecentePoulesInstelling();

} // namespace koersgok
