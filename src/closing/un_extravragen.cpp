#include "closing/un_extravragen.h"

#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/dialogen.h"
#include "platform/help.h"
#include "platform/tekst_qt.h"
#include "preparation/navigatorbalk.h"
#include "preparation/ploegen_regels.h"

namespace koersgok {

namespace {

constexpr int KolomVraag = 0;
constexpr int KolomAntwoord = 1;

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

    m_extra = new QTableWidget(0, 2, this);
    m_extra->setObjectName(QStringLiteral("stg_extra"));
    m_extra->setToolTip(
        QStringLiteral("Selecteer eerst een vraag en dan\nde renner, ploeg of vrije tekst."));
    m_extra->setHorizontalHeaderLabels({QStringLiteral("Vraag"), QStringLiteral("Antwoord")});
    m_extra->verticalHeader()->hide();
    m_extra->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_extra->horizontalHeader()->setStretchLastSection(true);
    m_extra->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_extra->setSelectionMode(QAbstractItemView::SingleSelection);
    m_extra->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_extra->setTabKeyNavigation(false);
    m_extra->viewport()->setAcceptDrops(true);
    m_extra->setMinimumSize(320, 260);

    m_punten = new QLabel(this);
    m_punten->setObjectName(QStringLiteral("lbl_punten"));

    m_kiezer = new RennerKiezer(
        pool, [this](const std::string& tekst, KeuzeWijze) { KiesRenner(tekst); }, std::nullopt,
        this);

    m_ploegen = new QListWidget(this);
    m_ploegen->setObjectName(QStringLiteral("lib_ploegen"));
    m_ploegen->setToolTip(
        QStringLiteral("Kies een ploeg d.m.v. <Enter>, \ndubbelklik of drag and drop."));
    m_ploegen->setSelectionMode(QAbstractItemView::SingleSelection);
    m_ploegen->setDragEnabled(true);
    m_ploegen->setDragDropMode(QAbstractItemView::DragOnly);

    m_antwoord = new QLineEdit(this);
    m_antwoord->setObjectName(QStringLiteral("edt_antwoord"));
    m_antwoord->setMaxLength(decltype(TExtraVraag::Antwoord)::Capaciteit);
    ZetBreedteInTekens(m_antwoord, 32);
    m_lblAntwoord = new QLabel(QStringLiteral("Geef hier het antwoord  in:"), this);
    m_lblAntwoord->setObjectName(QStringLiteral("lbl_antwoord"));
    m_lblAntwoord->setBuddy(m_antwoord);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("btn_ok"));
    m_ok->setAutoDefault(false);
    m_annuleren = new QPushButton(QStringLiteral("Annuleren"), this);
    m_annuleren->setObjectName(QStringLiteral("btn_annuleren"));
    m_annuleren->setAutoDefault(false);

    connect(m_extra, &QTableWidget::cellClicked, this, [this](int rij) { KiesRij(rij); });
    // Arrow keys in the grid choose the question they land on, as a click does.
    connect(m_extra, &QTableWidget::currentCellChanged, this, [this](int rij, int, int vorige) {
        if (rij != vorige)
            KiesRij(rij);
    });
    connect(m_ploegen, &QListWidget::itemDoubleClicked, this, [this] { KiesPloeg(); });
    connect(m_antwoord, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (const int rij = HuidigeRij(); rij >= 0 && SoortVanRij(rij) == soort::Tekst)
            ZetCel(rij, t);
    });
    connect(m_ok, &QPushButton::clicked, this, &Tfrm_extravragen::btn_okClick);
    connect(m_annuleren, &QPushButton::clicked, this, &Tfrm_extravragen::btn_annulerenClick);
    m_extra->installEventFilter(this);
    m_extra->viewport()->installEventFilter(this);
    m_ploegen->installEventFilter(this);

    // The questions on the left, the chooser of the chosen question on the right.
    auto* links = new QVBoxLayout;
    links->addWidget(m_extra, 1);
    links->addWidget(m_punten);

    auto* rechts = new QVBoxLayout;
    rechts->addWidget(m_kiezer, 1);
    rechts->addWidget(m_ploegen, 1);
    rechts->addWidget(m_lblAntwoord);
    rechts->addWidget(m_antwoord);
    rechts->addStretch(0);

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

    setTabOrder(m_extra, m_kiezer->EersteVeld());
    setTabOrder(m_kiezer->LaatsteVeld(), m_ploegen);
    setTabOrder(m_ploegen, m_antwoord);
    setTabOrder(m_antwoord, m_ok);
    setTabOrder(m_ok, m_annuleren);
}

void Tfrm_extravragen::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!e->spontaneous())
        FormActivate();
}

void Tfrm_extravragen::FormActivate() {
    m_kopie = m_pool.Systeem;
    m_kiezer->show();
    m_ploegen->hide();
    m_lblAntwoord->hide();
    m_antwoord->hide();
    m_punten->clear();

    m_rijen = ExtraVraagRijen(m_pool.Systeem);
    {
        const QSignalBlocker stil(m_extra);
        m_extra->clearContents();
        m_extra->setRowCount(static_cast<int>(m_rijen.size()));
        for (int r = 0; r < m_extra->rowCount(); ++r) {
            auto* vraag = new QTableWidgetItem(NaarQt(m_rijen[static_cast<std::size_t>(r)].tekst));
            vraag->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            auto* antwoord = new QTableWidgetItem;
            antwoord->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            m_extra->setItem(r, KolomVraag, vraag);
            m_extra->setItem(r, KolomAntwoord, antwoord);
        }
        m_extra->setCurrentCell(-1, -1);
    }
    m_extra->setColumnWidth(KolomVraag, 140);
    m_extra->setColumnWidth(KolomAntwoord, 150);

    m_ploegen->clear();
    for (const LijstRegel& r : PloegenOverzicht(m_pool))
        m_ploegen->addItem(NaarQt(r.tekst));
    m_kiezer->Activeer(); // search reset, the teams, mode "op naam", the list
    ToonAntwoorden();
    m_extra->setFocus();
}

void Tfrm_extravragen::ToonAntwoorden() {
    for (int r = 0; r < m_extra->rowCount(); ++r) {
        const VraagRij& rij = m_rijen[static_cast<std::size_t>(r)];
        ZetCel(r, NaarQt(AntwoordCel(m_pool, rij.soort,
                                     m_pool.Systeem.ExtraVragen[rij.vraag].Antwoord.sv())));
    }
}

int Tfrm_extravragen::HuidigeRij() const {
    const int rij = m_extra->currentRow();
    return rij >= 0 && rij < std::ssize(m_rijen) ? rij : -1;
}

int Tfrm_extravragen::SoortVanRij(int rij) const {
    return m_rijen[static_cast<std::size_t>(rij)].soort;
}

void Tfrm_extravragen::ZetCel(int rij, const QString& tekst) {
    m_extra->item(rij, KolomAntwoord)->setText(tekst);
}

// A question chosen in the grid shows the chooser of its kind, with the focus in it.
void Tfrm_extravragen::KiesRij(int rij) {
    if (rij < 0 || rij >= std::ssize(m_rijen))
        return;
    const VraagRij& vraag = m_rijen[static_cast<std::size_t>(rij)];
    m_punten->setText(PuntenTekst(m_pool.Systeem.ExtraVragen[vraag.vraag], vraag.vraag));
    m_kiezer->hide();
    m_ploegen->hide();
    m_lblAntwoord->hide();
    m_antwoord->hide();
    switch (vraag.soort) {
    case soort::Renner:
        m_kiezer->show();
        m_kiezer->Lijst()->setFocus();
        break;
    case soort::Ploeg:
        m_ploegen->show();
        m_ploegen->setFocus();
        break;
    case soort::Tekst:
        m_lblAntwoord->show();
        m_antwoord->show();
        m_antwoord->setText(m_extra->item(rij, KolomAntwoord)->text());
        m_antwoord->setFocus();
        break;
    default:
        break;
    }
}

void Tfrm_extravragen::KiesRenner(const std::string& rennerTekst) {
    if (const int rij = HuidigeRij(); rij >= 0 && SoortVanRij(rij) == soort::Renner)
        ZetCel(rij, NaarQt(rennerTekst));
}

void Tfrm_extravragen::KiesPloeg() {
    const int rij = HuidigeRij();
    const QListWidgetItem* item = m_ploegen->currentItem();
    if (rij >= 0 && item && SoortVanRij(rij) == soort::Ploeg)
        ZetCel(rij, item->text());
}

// A rider from the picker or a team from the team list, dropped on the grid, answers the
// chosen question (not the one under the mouse) when it is of that kind.
bool Tfrm_extravragen::DropOpGrid(QEvent* event) {
    auto* drop = static_cast<QDropEvent*>(event);
    const int rij = HuidigeRij();
    const int soortRij = rij >= 0 ? SoortVanRij(rij) : -1;
    const std::optional<std::string> renner = RennerKiezer::KeuzeUit(drop->mimeData());
    const bool neemt = (renner && soortRij == soort::Renner) ||
                       (drop->source() == m_ploegen && soortRij == soort::Ploeg);
    if (!neemt) {
        drop->ignore();
        return true;
    }
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (event->type() == QEvent::Drop) {
        if (renner)
            KiesRenner(*renner);
        else
            KiesPloeg();
    }
    return true;
}

bool Tfrm_extravragen::eventFilter(QObject* object, QEvent* event) {
    const QEvent::Type type = event->type();
    if (object == m_extra->viewport() &&
        (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop))
        return DropOpGrid(event);
    if (type == QEvent::KeyPress) {
        const auto* toets = static_cast<QKeyEvent*>(event);
        const bool zonder =
            toets->modifiers() == Qt::NoModifier || toets->modifiers() == Qt::KeypadModifier;
        if (object == m_extra && zonder && toets->key() == Qt::Key_Delete) {
            if (const int rij = HuidigeRij(); rij >= 0) {
                ZetCel(rij, QString());
                if (SoortVanRij(rij) == soort::Tekst)
                    m_antwoord->clear();
            }
            return true;
        }
        if (object == m_ploegen && zonder &&
            (toets->key() == Qt::Key_Return || toets->key() == Qt::Key_Enter)) {
            KiesPloeg();
            return true;
        }
    }
    return QDialog::eventFilter(object, event);
}

void Tfrm_extravragen::btn_okClick() {
    for (int r = 0; r < m_extra->rowCount(); ++r) {
        const VraagRij& rij = m_rijen[static_cast<std::size_t>(r)];
        // A rider or team that no longer matches any slot keeps the answer as it was.
        if (const auto antwoord = AntwoordUitCel(m_pool, rij.soort,
                                                 NaarPool(m_extra->item(r, KolomAntwoord)->text())))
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
    QDialog::done(r);
}

} // namespace koersgok
