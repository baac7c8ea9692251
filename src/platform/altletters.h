#pragma once
// Alt letters: every button, check box, radio button, tab and captioned field of a window gets
// a letter of its own text, unique among what is in view together: the window's own controls
// (the tab titles among them) and the page of a tab control shown with them. Letters set by
// hand stay; the other controls get a free letter of their text, the starts of words first.
// A button none of whose letters is free keeps its text and takes a free letter as its
// shortcut, named in its tool tip ("...", Alt+B).

#include <QStringList>

class QAbstractButton;
class QString;
class QWidget;

namespace koersgok {

// Gives the controls of the window without a letter one; run once all controls exist, and
// again after texts from outside (the organiser's captions) are set.
void GeefAltLetters(QWidget* venster);

// A button's new text (a search button that becomes "Volgende") with the letter it had: marked
// in the new text where it occurs (a word's start first), otherwise still its shortcut.
void ZetTekstMetLetter(QAbstractButton* knop, const QString& tekst);

// What a user would miss: controls (their texts) without a letter, and letters that two
// controls in view together share ("e: Etappes, Extra").
struct AltLetterFouten {
    QStringList zonder;
    QStringList dubbel;
    bool Goed() const { return zonder.isEmpty() && dubbel.isEmpty(); }
};
AltLetterFouten ControleerAltLetters(QWidget* venster);

} // namespace koersgok
