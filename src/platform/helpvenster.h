#pragma once
// The program's help window: the short pages of the help, with links between them.

#include <QUrl>
#include <QWidget>

class QTextBrowser;
class QPushButton;

namespace koersgok {

class HelpVensterWidget : public QWidget {
    Q_OBJECT
public:
    explicit HelpVensterWidget(QWidget* parent = nullptr);

    // Shows the page and brings the window to the front. While a dialog is open the help
    // window is modal itself, so that the dialog's user can still read and scroll it.
    void Toon(const QUrl& pagina);
    QUrl HuidigePagina() const;

private:
    QTextBrowser* m_browser;
    QPushButton* m_terug;
};

} // namespace koersgok
