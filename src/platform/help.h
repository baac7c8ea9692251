#pragma once
// Context help: every window carries a help context number; F1 or its help button opens the
// topic of that number in the program's help window.

#include <QUrl>

class QAction;
class QWidget;

namespace koersgok {

// Gives a window (or a tab page) its help context number.
void ZetHelpContext(QWidget* w, int context);
// The help context of the widget or of its nearest parent that has one; 0 when none.
int HelpContextVan(const QWidget* w);
// Menu items carry their own help context.
void ZetHelpContext(QAction* a, int context);
int HelpContextVan(const QAction* a);

// Opens the help window at the topic of the context number (0: the contents).
void ToonHelp(int context);

// Makes F1 (and the help button of a window's title bar, where the desktop shows one) open the
// topic of the window, tab page or highlighted menu item that has the focus. Called once by
// the program; safe to call again.
void ActiveerHelp();

// The page of a context number; the contents page for a number without a topic.
QUrl HelpPagina(int context);
// True when the help has a topic of its own for the number.
bool HeeftHelpOnderwerp(int context);

// The help window, nullptr before the first ToonHelp; for tests.
QWidget* HelpVenster();

} // namespace koersgok
