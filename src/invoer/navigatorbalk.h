#pragma once
// The row of seven navigator buttons (spb_first .. spb_undo) of a maintenance dialog. It
// owns the dialog's Navigator, asks its questions and shows its messages through the user
// dialogs, and can drive the dialog's overview list and search field. Each button also has a
// key that works anywhere in the dialog (shown in its hint): Ctrl+Home, PgUp or Ctrl+Up,
// PgDown or Ctrl+Down, Ctrl+End, Ctrl+Insert, Ctrl+Delete and Ctrl+Z.

#include "invoer/navigator.h"

#include <QKeySequence>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QColor;
class QIcon;
class QLayout;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

namespace koersgok {

class NavigatorBalk : public QWidget, private NavigatorScherm {
public:
    // haken: the dialog's part, required (the dialog itself, usually).
    NavigatorBalk(std::unique_ptr<NavigatorTabel> tabel, NavigatorInstelling instelling,
                  NavigatorHaken& haken, QWidget* parent = nullptr);

    Navigator& regels() { return m_regels; }
    int Huidig() const { return m_regels.Huidig(); }
    QToolButton* Knop(NavKnop knop) const;

    // Activation of the dialog: start slot, search field emptied, the record shown.
    void Activeer();
    void Toon() { m_regels.Navigeren(NavKnop::Toon); }

    // The overview list: rebuilt from `regels` by the navigator (after a show, an undo and
    // a delete). A click, a double-click or Enter on an entry shows its record with the focus
    // on the first field; moving the selection with the keys shows it too and leaves the
    // focus in the list, so that the arrows keep browsing.
    void KoppelOverzicht(QListWidget* lijst, std::function<std::vector<LijstRegel>()> regels);
    void OnderhoudLijst() override;

    // The search field and its "Start"/"Volgende" button.
    void KoppelZoeken(QLineEdit* veld, QPushButton* knop);

    // The keys of a button (the first is the one its hint shows).
    static QList<QKeySequence> Toetsen(NavKnop knop);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void Meld(const std::string& tekst) override;
    bool Vraag(const std::string& tekst) override;
    bool VraagStandaardNee(const std::string& tekst) override;
    void Druk(NavKnop knop);
    void KiesUitLijst(int slot, bool focusInLijst);
    void VangToetsen();
    void WerkZoekKnopBij();

    Navigator m_regels;
    std::vector<QToolButton*> m_knoppen;
    QListWidget* m_lijst = nullptr;
    std::function<std::vector<LijstRegel>()> m_lijstRegels;
    bool m_lijstKeuze = false; // a record chosen in the list is being shown
    bool m_lijstWacht = false; // the list's rebuild waits until its own event is done
    QLineEdit* m_zoekVeld = nullptr;
    QPushButton* m_zoekKnop = nullptr;
};

// Fills a list with the entries, each carrying its slot, and selects the entry of the
// current slot. A list that already holds exactly these entries is left as it is.
void VulOverzicht(QListWidget* lijst, const std::vector<LijstRegel>& regels, int huidig);
// The slot an entry of such a list shows; 0 for none.
int SlotVanRegel(const QListWidget* lijst, int rij);

// The picture of a navigator button, drawn in the colour (the palette's button text): bars and
// triangles for the moves, plus and minus for insert and delete, a curved arrow for undo.
QIcon NavigatorIcoon(NavKnop knop, const QColor& kleur);

// Makes a field as wide as `tekens` average characters of its font, plus its frame.
void ZetBreedteInTekens(QWidget* veld, int tekens);

} // namespace koersgok
