/*
 * The about box. The constructor builds an icon, four empty text labels and two clickable links
 * inside a sunken panel. Each time the dialog is shown, showEvent reads the version record of
 * m_programma, fills the four labels and forces the layouts to recompute, so the fixed-size dialog
 * fits the new texts. m_programma starts as the running program's own file, and
 * ZetProgrammaBestand can point it elsewhere before the dialog is shown.
 */
#include "shell/un_over.h"

#include <QCoreApplication>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include <functional>

#include "platform/adres.h"
#include "platform/altletters.h"
#include "platform/bediening.h"
#include "platform/help.h"
#include "platform/tekst_qt.h"
#include "pool/versie.h"
#include "shell/tekening.h"

namespace koersgok {

namespace {

// A label that opens an address when clicked, or when Enter or Space is pressed while it has
// the focus.
class KoppelLabel : public QLabel {
public:
    KoppelLabel(const QString& tekst, QUrl adres, QWidget* ouder)
        : QLabel(tekst, ouder), m_adres(std::move(adres)) {
        setTextFormat(Qt::PlainText);
        setCursor(Qt::PointingHandCursor);
        // Tab focus lets the keyboard reach the link, which keyPressEvent needs before Enter or
        // Space can open it.
        setFocusPolicy(Qt::TabFocus);
        QFont f = font();
        f.setBold(true);
        setFont(f);
        setStyleSheet(QStringLiteral("color: #0000ff;"));
    }

protected:
    // The click counts only when the button is released while the pointer is still over the label,
    // so dragging off it cancels the open.
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
            OpenAdres(m_adres);
        QLabel::mouseReleaseEvent(e);
    }
    // Enter and Space are consumed here. Every other key goes to QLabel, so normal keyboard
    // handling still works.
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space)
            OpenAdres(m_adres);
        else
            QLabel::keyPressEvent(e);
    }

private:
    QUrl m_adres;
};

QLabel* MaakLabel(const char* naam, QWidget* ouder) {
    auto* l = new QLabel(ouder);
    l->setObjectName(QString::fromLatin1(naam));
    // Plain text: an ampersand in a name shows as an ampersand, never as a shortcut or markup.
    l->setTextFormat(Qt::PlainText);
    return l;
}

} // namespace

Tfrm_over::Tfrm_over(Poule&, QWidget* parent)
    : QDialog(parent),
      m_programma(QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString()) {
    ZetKop(this, "Tfrm_over", QStringLiteral("Over"), 72);

    auto* paneel = new QFrame(this);
    paneel->setObjectName(QStringLiteral("pan_info"));
    paneel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);

    auto* icoon = new QLabel(paneel);
    icoon->setObjectName(QStringLiteral("img_icoon"));
    icoon->setPixmap(IcoonPlaatje(64));
    icoon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    m_productnaam = MaakLabel("lbl_productnaam", paneel);
    QFont groot = m_productnaam->font();
    groot.setBold(true);
    // The product name is 1.25 times the normal point size, so a 10-point font becomes 12.5
    // points.
    groot.setPointSizeF(groot.pointSizeF() * 1.25);
    m_productnaam->setFont(groot);
    m_bedrijfsnaam = MaakLabel("lbl_bedrijfsnaam", paneel);
    m_versie = MaakLabel("lbl_versie", paneel);
    m_copyright = MaakLabel("lbl_copyright", paneel);

    const QString site = QString::fromStdString(std::string(ProgrammaWebsite()));
    const QString mail = QString::fromStdString(std::string(ProgrammaSupportAdres()));
    // The link shows only the host part of the site address, without its scheme or path. A click
    // opens the full address.
    auto* website = new KoppelLabel(QUrl(site).host(), QUrl(site), paneel);
    website->setObjectName(QStringLiteral("lbl_website"));
    website->setToolTip(QStringLiteral("Kijk op onze homepage"));
    // The label shows the bare address, while a click opens it with the mailto scheme so that a
    // mail program handles it.
    auto* mailto = new KoppelLabel(mail, QUrl(QStringLiteral("mailto:") + mail), paneel);
    mailto->setObjectName(QStringLiteral("lbl_mailto"));
    mailto->setToolTip(QStringLiteral("of stuur een leuk bericht."));

    auto* teksten = new QVBoxLayout;
    teksten->setSpacing(4);
    teksten->addWidget(m_productnaam);
    teksten->addWidget(m_bedrijfsnaam);
    teksten->addWidget(m_versie);
    teksten->addWidget(m_copyright);
    teksten->addSpacing(10);
    teksten->addWidget(website);
    teksten->addWidget(mailto);
    auto* inPaneel = new QHBoxLayout(paneel);
    inPaneel->setContentsMargins(14, 14, 20, 14);
    inPaneel->setSpacing(16);
    inPaneel->addWidget(icoon, 0, Qt::AlignTop);
    inPaneel->addLayout(teksten, 1);

    m_ok = Knop(this, "btn_ok", QStringLiteral("OK"));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* kolom = new QVBoxLayout(this);
    kolom->addWidget(paneel);
    kolom->addWidget(m_ok, 0, Qt::AlignHCenter);
    // The fixed-size constraint ties the dialog to its layout, with at least 340 pixels of width
    // even when the texts are short.
    kolom->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(340);
    GeefAltLetters(this);
}

void Tfrm_over::ZetProgrammaBestand(const std::filesystem::path& bestand) {
    m_programma = bestand;
}

// The version record is read on every showing, so a program file set later is reflected. A field
// that is not read keeps TFileInfo's initial value.
void Tfrm_over::showEvent(QShowEvent* e) {
    TFileInfo info;
    LeesVersieInfo(m_programma, info);
    m_productnaam->setText(QStringLiteral("Product: ") + NaarQt(info.ProductName));
    m_bedrijfsnaam->setText(QStringLiteral("Door: ") + NaarQt(info.CompanyName));
    m_copyright->setText(QStringLiteral("Copyright: ") + NaarQt(info.LegalCopyright));
    m_versie->setText(QStringLiteral("Versie: ") + NaarQt(info.FileVersion));
    m_ok->setFocus();
    // The window takes the size of the new texts before it shows.
    for (QLayout* l : findChildren<QLayout*>())
        l->invalidate();
    // Activating the top layout now applies the invalidated sizes before the base class shows the
    // window.
    layout()->activate();
    QDialog::showEvent(e);
}

} // namespace koersgok
