/*
 * The startup splash window: a fixed 298 by 291 frameless window whose picture fills it, with the
 * title drawn over its top and an 18-pixel percentage bar along its bottom edge. The caller shows
 * it once with Toon and then advances it with Stap as startup work completes. Voortgang reads the
 * bar's value back.
 */
#include "shell/un_splash.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <algorithm>

#include "shell/tekening.h"

namespace koersgok {

namespace {
constexpr int Breedte = 298;
constexpr int Hoogte = 291;
constexpr int BalkHoogte = 18;
} // namespace

Tfrm_splash::Tfrm_splash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frm_splash"));
    setWindowTitle(QStringLiteral("Koersgok"));
    // Closing the splash, even as the last visible window, does not by itself end the application.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(Breedte, Hoogte);

    m_fiets = new QLabel(this);
    m_fiets->setObjectName(QStringLiteral("img_fiets"));
    m_fiets->setGeometry(0, 0, Breedte, Hoogte);
    m_fiets->setPixmap(FietsPlaatje(QSize(Breedte, Hoogte)));

    // The title is created after the picture, so as a later sibling it is drawn on top of it.
    m_titel = new QLabel(QStringLiteral("Koersgok"), this);
    m_titel->setObjectName(QStringLiteral("llf_titel"));
    m_titel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_titel->setGeometry(0, 10, Breedte, 64);
    QFont letter;
    letter.setFamilies({QStringLiteral("DejaVu Serif"), QStringLiteral("serif")});
    letter.setPixelSize(44);
    letter.setBold(true);
    letter.setItalic(true);
    letter.setLetterSpacing(QFont::PercentageSpacing, 104);
    m_titel->setFont(letter);
    m_titel->setStyleSheet(QStringLiteral("color: #0b3d91;"));

    m_voortgang = new QProgressBar(this);
    m_voortgang->setObjectName(QStringLiteral("pgb_voortgang"));
    // The bar fills the last 18 pixel rows: y = 291 - 18 = 273.
    m_voortgang->setGeometry(0, Hoogte - BalkHoogte, Breedte, BalkHoogte);
    m_voortgang->setRange(0, 100);
    m_voortgang->setValue(0);
    m_voortgang->setTextVisible(true);
    m_voortgang->setFormat(QStringLiteral("%p%"));
    m_voortgang->setAlignment(Qt::AlignCenter);
    m_voortgang->setStyleSheet(QStringLiteral(
        "QProgressBar { border: 1px solid #0b3d91; background: #e8eef8; color: black; }"
        "QProgressBar::chunk { background: #1f5fd0; }"));
}

void Tfrm_splash::Toon() {
    if (const QScreen* scherm = QApplication::primaryScreen())
        move(scherm->availableGeometry().center() - rect().center());
    show();
    // repaint paints at once rather than scheduling a paint. processEvents then lets the window
    // appear even if the caller does not return to the event loop soon, while user input stays
    // queued.
    repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Tfrm_splash::Stap(int procent) {
    // Adds to the current value and caps it at 100: from 90, Stap(15) gives 100, not 105. The
    // direct repaint shows each step at once.
    m_voortgang->setValue(std::min(100, m_voortgang->value() + procent));
    m_voortgang->repaint();
}

int Tfrm_splash::Voortgang() const {
    return m_voortgang->value();
}

} // namespace koersgok
