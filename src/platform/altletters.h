#pragma once
// Alt letters: every button, check box, radio button and captioned field of a window gets a
// letter of its own text, unique among what is in view together: the window's own controls
// (the tab titles among them) and the page of a tab control shown with them. Letters set by
// hand stay; each other control gets the first free letter of its text.

#include <QStringList>

class QWidget;

namespace koersgok {

// Gives the controls of the window without a letter one; run once all controls exist.
void GeefAltLetters(QWidget* venster);

// What a user would miss: controls (their texts) without a letter, and letters that two
// controls in view together share ("e: Etappes, Extra").
struct AltLetterFouten {
    QStringList zonder;
    QStringList dubbel;
    bool Goed() const { return zonder.isEmpty() && dubbel.isEmpty(); }
};
AltLetterFouten ControleerAltLetters(QWidget* venster);

} // namespace koersgok
