#pragma once
// Context help: every window carries a help context number; F1 or its help button opens the
// topic of that number in the program's help window.

class QWidget;

namespace koersgok {

// Gives a window (or a tab page) its help context number.
void ZetHelpContext(QWidget* w, int context);
// The help context of the widget or of its nearest parent that has one; 0 when none.
int HelpContextVan(const QWidget* w);
// Opens the help window at the topic of the context number (0: the contents).
void ToonHelp(int context);

} // namespace koersgok
