#pragma once
// The main window: the pool's title and organiser, the main menu, and the recalculation that
// runs before every output window.

#include <QHash>
#include <QMainWindow>
#include <functional>

#include "pool/poule.h"

class QAction;
class QLabel;
class QMenu;

namespace koersgok {

class Tfrm_hoofd : public QMainWindow {
    Q_OBJECT
public:
    // Loads the pool (a load error is shown and the program goes on with what was read) and
    // builds the menu. Items whose window is not wired yet stay disabled.
    explicit Tfrm_hoofd(Poule& pool, QWidget* parent = nullptr);

    Poule& Pool() { return m_pool; }

    // Enables the menu item with this object name and lets it run actie; an item that
    // recalculates first runs Herbereken before it. A second call replaces the action.
    // An item marked always disabled stays so whatever is wired.
    void KoppelMenu(const QString& objectName, std::function<void()> actie);
    // The action of a menu item, or nullptr.
    QAction* MenuActie(const QString& objectName) const;

    // Puts the pool's title and organiser into lbl_titel and lbl_organisatie, and the title
    // and folder of the pool into the window's caption.
    void VulTitels();

    // Loads the pool again from its working folder (a load error is shown, the program goes
    // on with what was read) and refills the titles.
    void LaadPoule();

    // Fills "Recente poules" with these folders; choosing one runs open with it. The item
    // is enabled when the list is not empty.
    void ZetRecentePoules(const QStringList& mappen, std::function<void(const QString&)> open);

    // The windows of the program by name, as the list of the start-up registers them (a
    // second registration of a name replaces the first). GeefVenster makes the window when it
    // is not there yet; nullptr for a name that is not registered.
    void RegistreerVenster(const QString& naam, std::function<QWidget*()> geef);
    QWidget* GeefVenster(const QString& naam) const;

    // The recalculation before an output: shows the wait text and paints it, runs the
    // standings calculation (which writes Koersgok.Sys, .Plg, .Ren and .Uit), hides the text
    // and shows a file error. False after an error: the output window then stays closed.
    bool Herbereken();
    // After a menu action: the keyboard focus back to this window.
    void NeemFocusTerug();
    // The line "Betaald: n van m (...)".
    void ToonBetaald();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void MaakMenu();

    Poule& m_pool;
    QLabel* m_titel;
    QLabel* m_organisatie;
    QLabel* m_betaald = nullptr;
    QLabel* m_wacht;
    QHash<QString, QAction*> m_acties;
    QHash<QString, QMenu*> m_lijsten;
    QHash<QString, std::function<QWidget*()>>
        m_vensters; // the submenus filled while running, by object name
    bool m_gecentreerd = false;
};

} // namespace koersgok
