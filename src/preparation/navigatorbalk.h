#pragma once
// The row of seven navigator buttons (spb_first .. spb_undo) of a maintenance dialog. It
// owns the dialog's Navigator, asks its questions and shows its messages through the user
// dialogs, and can drive the dialog's overview list and search field.

// The pool headers come before Qt's: Qt's `slots` macro would eat the tables' member.
#include "preparation/navigator.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QLayout;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

namespace koersgok {

class NavigatorBalk : public QWidget {
public:
    NavigatorBalk(std::unique_ptr<NavigatorTabel> tabel, NavigatorInstelling instelling,
                  QWidget* parent = nullptr);

    Navigator& regels() { return m_regels; }
    int Huidig() const { return m_regels.Huidig(); }
    QToolButton* Knop(NavKnop knop) const;

    // Activation of the dialog: start slot, search field emptied, the record shown.
    void Activeer();
    void Toon() { m_regels.Navigeren(NavKnop::Toon); }

    // The overview list: rebuilt from `regels` by the navigator (after a show, an undo and
    // a delete); a click, a double-click or Enter on an entry shows its record.
    void KoppelOverzicht(QListWidget* lijst, std::function<std::vector<LijstRegel>()> regels);
    void OnderhoudLijst();

    // The search field and its "Start"/"Volgende" button.
    void KoppelZoeken(QLineEdit* veld, QPushButton* knop);

private:
    void WerkZoekKnopBij();

    Navigator m_regels;
    std::vector<QToolButton*> m_knoppen;
    QListWidget* m_lijst = nullptr;
    std::function<std::vector<LijstRegel>()> m_lijstRegels;
    QLineEdit* m_zoekVeld = nullptr;
    QPushButton* m_zoekKnop = nullptr;
};

// Fills a list with the entries, each carrying its slot, and selects the entry of the
// current slot. A list that already holds exactly these entries is left as it is.
void VulOverzicht(QListWidget* lijst, const std::vector<LijstRegel>& regels, int huidig);
// The slot an entry of such a list shows; 0 for none.
int SlotVanRegel(const QListWidget* lijst, int rij);

// The frame every navigator dialog shares: its fields on the left, its list on the right,
// and below them the navigator bar and, at the far right, the OK button.
void ZetNavigatorIndeling(QWidget* dialoog, QLayout* links, QLayout* rechts,
                          NavigatorBalk* navigator, QPushButton* ok);

// Makes a field as wide as `tekens` average characters of its font, plus its frame.
void ZetBreedteInTekens(QWidget* veld, int tekens);

} // namespace koersgok
