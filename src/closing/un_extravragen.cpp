#include "closing/un_extravragen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

#include "invoer/antwoordenraster.h"
#include "platform/altletters.h"
#include "platform/dialogen.h"
#include "platform/help.h"
#include "platform/tekst_qt.h"

namespace koersgok {

namespace {

// The points a question is worth, as the row's chooser shows them.
QString PuntenTekst(const TExtraVraag& v, int vraag) {
    QString tekst = QStringLiteral("Punten voor het goede antwoord: %1").arg(v.Punten);
    if (HeeftFoutePlaats(vraag) && v.PuntenFoutePlaats != 0)
        tekst += QStringLiteral("; wel goed, op foute plaats: %1").arg(v.PuntenFoutePlaats);
    return tekst;
}

} // namespace

Tfrm_extravragen::Tfrm_extravragen(Poule& pool, QWidget* parent) : QDialog(parent), m_pool(pool) {
    setObjectName(QStringLiteral("Tfrm_extravragen"));
    setWindowTitle(QStringLiteral("Extra vragen"));
    ZetHelpContext(this, 61);

    m_punten = new QLabel(this);
    m_punten->setObjectName(QStringLiteral("lbl_punten"));
    // Room for the longest text from the start, so the dialog keeps its size whichever
    // question is chosen.
    TExtraVraag langste{};
    langste.Punten = langste.PuntenFoutePlaats = 9999;
    m_punten->setMinimumWidth(m_punten->fontMetrics().horizontalAdvance(PuntenTekst(langste, 1)) +
                              2);
    m_punten->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    m_kiezer = new RennerKiezer(
        pool, [this](const std::string& tekst, KeuzeWijze) { m_raster->KiesRenner(tekst); },
        std::nullopt, this);
    m_raster = new Antwoordenraster(pool, *m_kiezer, m_rijen, m_cellen, this);
    m_raster->Grid()->setMinimumHeight(260);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("btn_ok"));
    m_ok->setAutoDefault(false);
    m_annuleren = new QPushButton(QStringLiteral("Annuleren"), this);
    m_annuleren->setObjectName(QStringLiteral("btn_annuleren"));
    m_annuleren->setAutoDefault(false);

    connect(m_raster, &Antwoordenraster::rijGekozen, this, &Tfrm_extravragen::ToonPunten);
    connect(m_ok, &QPushButton::clicked, this, &Tfrm_extravragen::btn_okClick);
    connect(m_annuleren, &QPushButton::clicked, this, &Tfrm_extravragen::btn_annulerenClick);

    // The questions on the left, the chooser of the chosen question on the right.
    auto* links = new QVBoxLayout;
    links->addWidget(m_raster->Grid(), 1);
    links->addWidget(m_punten);

    auto* rechts = new QVBoxLayout;
    rechts->addWidget(m_raster->Kiezers(), 1);

    auto* midden = new QHBoxLayout;
    midden->addLayout(links, 1);
    midden->addSpacing(8);
    midden->addLayout(rechts, 1);

    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch(1);
    knoppen->addWidget(m_ok);
    knoppen->addWidget(m_annuleren);

    auto* geheel = new QVBoxLayout(this);
    geheel->addLayout(midden, 1);
    geheel->addLayout(knoppen);

    setTabOrder(m_raster->Grid(), m_kiezer->EersteVeld());
    setTabOrder(m_kiezer->LaatsteVeld(), m_raster->Ploegen());
    setTabOrder(m_raster->Ploegen(), m_raster->Antwoord());
    setTabOrder(m_raster->Antwoord(), m_ok);
    setTabOrder(m_ok, m_annuleren);
    GeefAltLetters(this);
}

void Tfrm_extravragen::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!e->spontaneous())
        FormActivate();
}

void Tfrm_extravragen::FormActivate() {
    m_kopie = m_pool.Systeem;
    m_rijen = ExtraVraagRijen(m_pool.Systeem);
    m_cellen.clear();
    for (const VraagRij& rij : m_rijen)
        m_cellen.push_back(
            AntwoordCel(m_pool, rij.soort, m_pool.Systeem.ExtraVragen[rij.vraag].Antwoord.sv()));
    m_raster->Herlaad();
    m_raster->VulPloegen();
    m_kiezer->Activeer(); // search reset, the teams, mode "op naam", the list
    m_raster->Grid()->setFocus();
}

// The points the chosen question is worth.
void Tfrm_extravragen::ToonPunten(int rij) {
    if (rij < 0 || rij >= std::ssize(m_rijen)) {
        m_punten->clear();
        return;
    }
    const int vraag = m_rijen[static_cast<std::size_t>(rij)].vraag;
    m_punten->setText(PuntenTekst(m_pool.Systeem.ExtraVragen[vraag], vraag));
}

void Tfrm_extravragen::btn_okClick() {
    for (std::size_t r = 0; r < m_rijen.size() && r < m_cellen.size(); ++r) {
        const VraagRij& rij = m_rijen[r];
        // A rider or team that no longer matches any slot keeps the answer as it was.
        if (const auto antwoord = AntwoordUitCel(m_pool, rij.soort, m_cellen[r]))
            m_pool.Systeem.ExtraVragen[rij.vraag].Antwoord = *antwoord;
    }
    accept();
}

void Tfrm_extravragen::btn_annulerenClick() {
    if (!dialogen().Vraag(this, QStringLiteral("ALLE wijzigingen ongedaan maken?")))
        return;
    m_pool.Systeem = m_kopie;
    reject();
}

// Escape means "Annuleren" with its question; the window's close button goes through
// reject() and stores nothing of the grid.
void Tfrm_extravragen::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        btn_annulerenClick();
        return;
    }
    QDialog::keyPressEvent(e);
}

void Tfrm_extravragen::done(int r) {
    GeenFout(this, SchrijfSysteem(m_pool));
    ToonWachtwoordMelding(this, m_pool.WachtwoordMelding);
    QDialog::done(r);
}

} // namespace koersgok
