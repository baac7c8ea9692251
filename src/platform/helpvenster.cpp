/*
 * Builds the help window: a text browser over the bundled help pages, with buttons for the
 * contents, for going back and for closing. Toon is the way in. It resets the browser history so
 * that Terug only walks pages visited since that call, then opens the requested page. It also
 * matches the window's modality to whether a modal dialog is active, and brings the window
 * forward. The back button follows the browser's backwardAvailable signal, so it is enabled only
 * while there is a page to return to.
 */
#include "platform/helpvenster.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "platform/bediening.h"

namespace koersgok {

HelpVensterWidget::HelpVensterWidget(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frm_help"));
    setWindowTitle(QStringLiteral("Koersgok - Help"));
    // Closing only hides the window; the object survives, so a later Toon can show it again with
    // the same browser.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAttribute(Qt::WA_QuitOnClose, false); // closing the main window ends the program

    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("tb_help"));
    m_browser->setOpenLinks(true);
    // Links are followed inside the browser itself and none are handed to another program.
    m_browser->setOpenExternalLinks(false);
    m_browser->document()->setDefaultStyleSheet(
        QStringLiteral("h1 { color: #1a4f9c; font-size: large; } "
                       "h2 { color: #1a4f9c; font-size: medium; } "
                       "a { color: #1a4f9c; } "
                       "p.zie { margin-top: 12px; }"));

    auto* inhoud = Knop(this, "btn_inhoud", QStringLiteral("&Inhoud"));
    m_terug = Knop(this, "btn_terug", QStringLiteral("&Terug"));
    // Stays disabled until backwardAvailable reports a page to go back to.
    m_terug->setEnabled(false);
    auto* sluiten = Knop(this, "btn_sluiten", QStringLiteral("&Sluiten"));

    connect(inhoud, &QPushButton::clicked, m_browser, &QTextBrowser::home);
    connect(m_terug, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_terug, &QPushButton::setEnabled);
    connect(sluiten, &QPushButton::clicked, this, &QWidget::close);
    // Escape closes it, like every other window of the program.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    auto* knoppen = new QHBoxLayout;
    knoppen->addWidget(inhoud);
    knoppen->addWidget(m_terug);
    knoppen->addStretch();
    knoppen->addWidget(sluiten);
    auto* kolom = new QVBoxLayout(this);
    kolom->addWidget(m_browser);
    kolom->addLayout(knoppen);
    resize(520, 440);
}

void HelpVensterWidget::Toon(const QUrl& pagina) {
    // Home is always the contents, whatever page the window opened on.
    m_browser->setSource(QUrl(QStringLiteral("qrc:/help/index.html")));
    // Loading the contents first and then clearing the history makes index.html the first page of
    // the new history. That is the page Inhoud (home) returns to and where Terug ends.
    m_browser->clearHistory();
    // Skipped when the requested page is the contents itself, so that page is not in the history
    // twice and Terug stays disabled.
    if (pagina != m_browser->source())
        m_browser->setSource(pagina);

    // A window that is already open keeps its place; changing the modality needs a hide.
    QWidget* modaal = QApplication::activeModalWidget();
    // While another modal widget (a dialog) is active, the window becomes application modal so it
    // stays usable. When it is itself the active modal widget, it keeps its modality. Otherwise it
    // is non-modal.
    const Qt::WindowModality gewenst = modaal == this ? windowModality()
                                       : modaal       ? Qt::ApplicationModal
                                                      : Qt::NonModal;
    if (windowModality() != gewenst) {
        // The modality is changed only on a hidden window, so it is hidden first; the show below
        // brings it back.
        hide();
        setWindowModality(gewenst);
    }
    if (!isVisible()) {
        // Only a window that was hidden is placed: near the top right of the primary screen's free
        // area, 40 pixels in from the right edge and 60 below the top. An open window stays where
        // the user left it.
        if (const QScreen* scherm = QApplication::primaryScreen()) {
            const QRect vlak = scherm->availableGeometry();
            move(vlak.right() - width() - 40, vlak.top() + 60);
        }
    }
    show();
    raise();
    activateWindow();
}

QUrl HelpVensterWidget::HuidigePagina() const {
    return m_browser->source();
}

} // namespace koersgok
