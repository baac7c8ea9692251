#pragma once
// The frame of every navigator dialog (teams, riders, participants, stages): the dialog's
// name, title and help page, the navigator bar over its table with the dialog as its hooks,
// the search box tied to the navigator, OK, the layout (the dialog's fields on the left,
// its list on the right, the navigator, the search box where the dialog wants it and OK
// along the bottom), the activation on every showing and the closing: however the dialog
// closes (OK, Escape, the close button) the navigator stores what waits and writes the
// table's file.

#include "invoer/navigator.h"

#include <QDialog>
#include <memory>

class QGridLayout;
class QGroupBox;
class QLayout;
class QLineEdit;
class QPushButton;

namespace koersgok {

class NavigatorBalk;

class NavigatorDialoog : public QDialog, protected NavigatorHaken {
    Q_OBJECT
public:
    NavigatorBalk* navigator() const { return m_navigator; }

protected:
    // What makes the frame one dialog's.
    struct Opzet {
        const char* naam; // the object name, e.g. "Tfrm_ploegen"
        QString titel;    // the window title
        int help = 0;     // the help page
        NavigatorInstelling instelling;
    };
    NavigatorDialoog(Opzet opzet, std::unique_ptr<NavigatorTabel> tabel, QWidget* parent);

    // The search box: a group titled `titel` with its field (at most `capaciteit` characters)
    // and the "Zoeken" button (btn_zoeken), tied to the navigator.
    QGroupBox* MaakZoeken(const QString& titel, const char* groepNaam, const char* veldNaam,
                          int capaciteit);
    // The caption of a field in column 0 of row `rij` of the fields, with its object name and
    // the field as its buddy (so that its Alt letter reaches the field).
    void VeldLabel(QGridLayout* velden, int rij, const char* naam, const QString& tekst,
                   QWidget* veld);
    QLineEdit* ZoekVeld() const { return m_zoekVeld; }
    QPushButton* ZoekKnop() const { return m_zoekKnop; }
    QPushButton* OkKnop() const { return m_ok; } // made by Indeling

    // The layout, once the dialog has made its controls: links and rechts side by side,
    // below them the navigator, `onder` (the search box, when the dialog puts it there) and
    // OK at the far right.
    void Indeling(QLayout* links, QLayout* rechts, QWidget* onder = nullptr);

    // On every showing (not when the window system shows it again): the start slot shown.
    // A dialog that fills more first calls this last.
    virtual void FormActivate();
    // Before the navigator stores and writes on closing; false keeps the dialog open.
    virtual bool VoorSluiten() { return true; }

    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    NavigatorBalk* m_navigator;
    QPushButton* m_ok = nullptr;
    QLineEdit* m_zoekVeld = nullptr;
    QPushButton* m_zoekKnop = nullptr;
};

} // namespace koersgok
