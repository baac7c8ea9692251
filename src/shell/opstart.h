#pragma once
// The start-up of the program: the splash window, the main window with the pool, and the
// list of the other windows, each made when it is first opened and kept until the program
// ends or switches pools. A window is added to the program with one line in Vensters().

#include <QPointer>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "pool/poule.h"
#include "shell/un_hoofd.h"

namespace koersgok {

// One window of the program in the list of Vensters(). maak runs when the main window is made
// (and again after a switch of pools): it wires the window's menu item(s) and registers the
// window with the main window (Tfrm_hoofd::Venster). The window itself is made when it is
// first opened, so start-up builds only the main window.
struct Venster {
    QString naam; // the window's class name, e.g. "Tfrm_nieuw"
    std::function<void(Tfrm_hoofd&)> maak;
    bool voortgang = true; // advances the splash bar by 3 per cent once wired
};

// Where one window of the program lives: made by its maker when first asked for, as a child
// of the main window, and made anew when asked for after it was deleted (a switch of pools
// deletes every window).
template <class Dialoog> class VensterPlek {
public:
    using Maker = std::function<Dialoog*(Tfrm_hoofd&)>;
    // How the window is made; set when the list is wired to the main window.
    void ZetMaker(Tfrm_hoofd& hoofd, QString naam, Maker maak) {
        m_hoofd = &hoofd;
        m_naam = std::move(naam);
        m_maak = std::move(maak);
    }
    // The window, made now when it is not there.
    Dialoog& Geef() {
        if (!m_venster) {
            if (!m_maak)
                qFatal("the window is not in the list of Vensters()");
            m_venster = m_maak(*m_hoofd);
            if (m_venster->objectName().isEmpty())
                m_venster->setObjectName(m_naam);
        }
        return *m_venster;
    }

private:
    Tfrm_hoofd* m_hoofd = nullptr;
    QString m_naam;
    Maker m_maak;
    QPointer<Dialoog> m_venster;
};

// A window that another window of the program needs (the riders dialog opens the teams
// dialog): both hold the same plek, and the one that needs it gets it in its constructor.
template <class Dialoog> using Plek = std::shared_ptr<VensterPlek<Dialoog>>;
template <class Dialoog> Plek<Dialoog> NieuwePlek() {
    return std::make_shared<VensterPlek<Dialoog>>();
}

// Wires the window of plek to the main window: made by maak, registered by its name.
template <class Dialoog>
void KoppelPlek(Tfrm_hoofd& hoofd, const QString& naam, const Plek<Dialoog>& plek,
                typename VensterPlek<Dialoog>::Maker maak) {
    plek->ZetMaker(hoofd, naam, std::move(maak));
    hoofd.RegistreerVenster(naam, [plek] { return static_cast<QWidget*>(&plek->Geef()); });
}

// A modal dialog made by maak, shown by its menu item; daarna runs after it has closed.
template <class Dialoog>
Venster MenuVenster(const QString& naam, const QString& menuItem,
                    typename VensterPlek<Dialoog>::Maker maak, Plek<Dialoog> plek = nullptr,
                    std::function<void(Tfrm_hoofd&)> daarna = {}, bool voortgang = true) {
    if (!plek)
        plek = NieuwePlek<Dialoog>();
    return {naam,
            [naam, menuItem, maak, plek, daarna](Tfrm_hoofd& hoofd) {
                KoppelPlek(hoofd, naam, plek, maak);
                hoofd.KoppelMenu(menuItem, [plek, &hoofd, daarna] {
                    plek->Geef().exec();
                    if (daarna)
                        daarna(hoofd);
                });
            },
            voortgang};
}

// A modal dialog with the constructor (Poule&, QWidget*), shown by its menu item. daarna
// runs after the dialog has closed (the parameters dialog refills the main window's titles).
template <class Dialoog>
Venster MenuDialoog(const QString& naam, const QString& menuItem,
                    std::function<void(Tfrm_hoofd&)> daarna = {}, bool voortgang = true) {
    return MenuVenster<Dialoog>(
        naam, menuItem, [](Tfrm_hoofd& h) { return new Dialoog(h.Pool(), &h); }, nullptr,
        std::move(daarna), voortgang);
}

// A modal dialog whose constructor takes more than the pool: (Poule&, extra..., QWidget*).
template <class Dialoog, class... Extra>
Venster MenuDialoogMet(const QString& naam, const QString& menuItem, Extra... extra) {
    return MenuVenster<Dialoog>(
        naam, menuItem, [extra...](Tfrm_hoofd& h) { return new Dialoog(h.Pool(), extra..., &h); });
}

// A modal dialog shown by its menu item that opens another window of the program (the riders
// dialog opens the teams dialog, the participant and stage dialogs the riders dialog): its
// constructor is (Poule&, Nodig&, QWidget*), and the window it needs is made first when it is
// not there. When plek is given, the dialog is kept there for a window that needs it.
template <class Dialoog, class Nodig>
Venster MenuDialoogMetVenster(const QString& naam, const QString& menuItem, Plek<Nodig> nodig,
                              Plek<Dialoog> plek = nullptr) {
    return MenuVenster<Dialoog>(
        naam, menuItem, [nodig](Tfrm_hoofd& h) { return new Dialoog(h.Pool(), nodig->Geef(), &h); },
        plek);
}

// A modal dialog with the constructor (Poule&, QWidget*), shown by its menu item and kept in
// plek for a window that needs it.
template <class Dialoog>
Venster MenuDialoogGedeeld(const QString& naam, const QString& menuItem, Plek<Dialoog> plek) {
    return MenuVenster<Dialoog>(
        naam, menuItem, [](Tfrm_hoofd& h) { return new Dialoog(h.Pool(), &h); }, plek);
}

// A window without a menu item of its own, opened by another window through plek, with the
// constructor (Poule&, QWidget*).
template <class Dialoog> Venster GedeeldVenster(const QString& naam, Plek<Dialoog> plek) {
    return {naam, [naam, plek](Tfrm_hoofd& hoofd) {
                KoppelPlek<Dialoog>(hoofd, naam, plek,
                                    [](Tfrm_hoofd& h) { return new Dialoog(h.Pool(), &h); });
            }};
}

// The windows of the program, in the order of their menu.
std::vector<Venster> Vensters();

// Shows the splash window, creates the main window (which loads the pool), wires every
// window of the list to it (none is made yet), advancing the splash bar, and closes the
// splash window. The pool's
// folder goes to the front of the recent pools and gets its daily backup; the Poule menu
// (open, recent pools, new pool in a new folder, put back a backup) is wired. The main
// window is returned, not yet shown.
std::unique_ptr<Tfrm_hoofd> StartOp(Poule& pool, const std::vector<Venster>& vensters);

// Switches the program to the pool in map: every other open window is closed first (when
// one stays open nothing changes and false is returned) and deleted, so that each is made
// anew on the new pool when it is opened again, the pool is loaded from map (which
// becomes the working folder) and, when openingsKopie, gets its daily backup. map goes to
// the front of the recent pools. A map that is not a folder is reported (false).
bool WisselPoule(Tfrm_hoofd& hoofd, const std::vector<Venster>& vensters,
                 const std::filesystem::path& map, bool openingsKopie = true);

// The recent pool folders, newest first, as kept in the user's settings.
QStringList RecentePoulesInstelling();

} // namespace koersgok
