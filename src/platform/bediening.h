#pragma once
// The small makers of controls that every dialog uses: a button, a button that leaves Enter
// to the dialog's default button, a check box, and the row of buttons at a dialog's foot.

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <initializer_list>

namespace koersgok {

// The head every dialog sets: its object name (as tests and the saved settings know it), its
// title and its help context.
void ZetKop(QWidget* venster, const char* naam, const QString& titel, int helpContext);

// A push button with its object name (the name tests find it by).
QPushButton* Knop(QWidget* ouder, const char* naam, const QString& tekst);

// The same with a hint, for a button that never takes Enter (not auto-default): Enter stays
// with the dialog's default button or the field that has the focus.
QPushButton* KnopZonderEnter(QWidget* ouder, const char* naam, const QString& tekst,
                             const QString& hint = {});

// A read-only text box for a result the user scrolls through: lines as they are (no wrapping),
// both scroll bars always there, at least breedte x hoogte pixels.
QPlainTextEdit* Uitvoervak(QWidget* ouder, const char* naam, int breedte, int hoogte);

// A check box with its object name, checked or not.
QCheckBox* Vinkje(QWidget* ouder, const char* naam, const QString& tekst, bool aan = false);

// The buttons side by side, pushed to the right, in the given order.
QHBoxLayout* KnoppenRij(std::initializer_list<QWidget*> knoppen);

} // namespace koersgok
