/*
 * Builds and wires the answers grid: a read-only table over AntwoordenModel plus a stack of
 * choosers (the host's rider picker, a team list and a text-field page). The current row decides
 * which page is shown and where the focus goes. Keys arrive two ways: AntwoordenTabel offers
 * unmodified keys to ToetsInGrid first, and an event filter on the grid viewport, rider list, team
 * list and text field handles drops, bib digits and Enter. Every answer write passes through
 * ZetAntwoord. m_laden mutes row changes during Herlaad, and m_metPijlen marks moves made by the
 * table's own keys.
 */
#include "invoer/antwoordenraster.h"

#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include "invoer/antwoordenmodel.h"
#include "invoer/navigatorbalk.h"
#include "invoer/ploegenlijst.h"
#include "invoer/rennerkiezer.h"
#include "platform/tekst_qt.h"

namespace koersgok {

namespace {

// The widths of the question and answer columns.
constexpr int VraagBreedte = 140;
constexpr int AntwoordBreedte = 150;

bool IsEnter(int toets) {
    return toets == Qt::Key_Return || toets == Qt::Key_Enter;
}

bool ZonderModifiers(const QKeyEvent* toets) {
    // KeypadModifier is masked out, so Enter and digits from the numeric keypad count as
    // unmodified, while Shift, Ctrl or Alt make this false.
    return (toets->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

// The grid's view: Enter and Delete are the grid's own; the keys that move the row keep the
// focus in the grid.
class AntwoordenTabel final : public QTableView {
public:
    AntwoordenTabel(Antwoordenraster& raster, QWidget* ouder)
        : QTableView(ouder), m_raster(raster) {}

protected:
    void keyPressEvent(QKeyEvent* e) override {
        // Keys the grid handles itself are consumed before QTableView sees them; every other key
        // gets the default handling.
        if (ZonderModifiers(e) && m_raster.ToetsInGrid(e)) {
            e->accept();
            return;
        }
        // The flag is set around the default handling, so a row change it causes (arrows, Page Up)
        // reaches RijGewijzigd with m_metPijlen true and leaves the focus in the grid. It is reset
        // afterwards, so clicks and program moves still send the focus to the chooser.
        m_raster.m_metPijlen = true;
        QTableView::keyPressEvent(e);
        m_raster.m_metPijlen = false;
    }

private:
    Antwoordenraster& m_raster;
};

Antwoordenraster::Antwoordenraster(const Poule& pool, RennerKiezer& kiezer,
                                   const std::vector<VraagRij>& rijen,
                                   std::vector<std::string>& cellen, QWidget* ouder)
    : QObject(ouder), m_pool(pool), m_kiezer(kiezer) {
    // The model is parented to this object and works directly on the host's rijen and cellen.
    m_model = new AntwoordenModel(rijen, cellen, this);

    m_grid = new AntwoordenTabel(*this, ouder);
    m_grid->setObjectName(QStringLiteral("stg_extra"));
    m_grid->setToolTip(
        QStringLiteral("Selecteer eerst een vraag en dan\nde renner, ploeg of vrije tekst."));
    m_grid->setModel(m_model);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setColumnWidth(AntwoordenModel::KolomVraag, VraagBreedte);
    m_grid->setColumnWidth(AntwoordenModel::KolomAntwoord, AntwoordBreedte);
    // There is no inline editing: answers come only from the choosers, the Delete key and drops.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab leaves the grid instead of walking its cells.
    m_grid->setTabKeyNavigation(false);
    m_grid->setAcceptDrops(true);
    // Drops are delivered to the viewport, so it must accept them too; the event filter installed
    // below routes them to DropOpGrid.
    m_grid->viewport()->setAcceptDrops(true);
    // Both columns fit.
    m_grid->setMinimumWidth(VraagBreedte + AntwoordBreedte + 2 * m_grid->frameWidth() +
                            m_grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4);

    m_ploegen = new QListWidget(ouder);
    m_ploegen->setObjectName(QStringLiteral("lib_ploegen"));
    m_ploegen->setToolTip(
        QStringLiteral("Kies een ploeg d.m.v. <Enter>, \ndubbelklik of drag and drop."));
    m_ploegen->setSelectionMode(QAbstractItemView::SingleSelection);
    m_ploegen->setDragEnabled(true);
    // DragOnly makes the list a drag source for dropping a team on the grid, never a drop target.
    m_ploegen->setDragDropMode(QAbstractItemView::DragOnly);

    m_antwoord = new QLineEdit(ouder);
    m_antwoord->setObjectName(QStringLiteral("edt_antwoord"));
    // Typed length is capped at the capacity of the stored answer field.
    m_antwoord->setMaxLength(decltype(TExtraVraag::Antwoord)::Capaciteit);
    ZetBreedteInTekens(m_antwoord, 32);
    m_lblAntwoord = new QLabel(QStringLiteral("Geef hier het antwoord  in:"), ouder);
    m_lblAntwoord->setObjectName(QStringLiteral("lbl_antwoord"));
    m_lblAntwoord->setBuddy(m_antwoord);

    m_kiezers = new QStackedWidget(ouder);
    m_kiezers->setObjectName(QStringLiteral("pnl_kiezers"));
    // The picker is added as a page, so the stack takes it over as a child even though the host
    // supplies it.
    m_kiezers->addWidget(&m_kiezer);
    m_kiezers->addWidget(m_ploegen);
    m_tekstPagina = new QWidget(m_kiezers);
    auto* tekst = new QVBoxLayout(m_tekstPagina);
    tekst->setContentsMargins(0, 0, 0, 0);
    tekst->addWidget(m_lblAntwoord);
    tekst->addWidget(m_antwoord);
    tekst->addStretch(1);
    m_kiezers->addWidget(m_tekstPagina);

    // currentRowChanged fires for arrows, clicks and setCurrentIndex alike; an invalid index, such
    // as the one cleared by Herlaad, maps to -1.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& nu) { RijGewijzigd(nu.isValid() ? nu.row() : -1); });
    connect(m_grid, &QAbstractItemView::clicked, this, [this] { FocusOpKiezer(); });
    connect(m_ploegen, &QListWidget::itemDoubleClicked, this, [this] { KiesPloeg(true); });
    // textEdited fires only for typing, not for setText in ToonKiezer or CellenGewijzigd, so
    // showing an answer never writes it back.
    connect(m_antwoord, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (const int rij = HuidigeRij(); m_model->Soort(rij) == soort::Tekst)
            ZetAntwoord(rij, NaarPool(t));
    });
    m_grid->viewport()->installEventFilter(this);
    m_kiezer.Lijst()->installEventFilter(this);
    m_ploegen->installEventFilter(this);
    m_antwoord->installEventFilter(this);
    // Starts on the picker page, matching the state with no row chosen.
    Rust();
}

QWidget* Antwoordenraster::Kiezers() const {
    return m_kiezers;
}

void Antwoordenraster::Herlaad() {
    // Mutes RijGewijzigd while the model resets and the index is cleared, so no chooser switch,
    // focus move or rijGekozen happens midway. The single rijGekozen(-1) at the end reports the
    // outcome.
    m_laden = true;
    m_model->Herlaad();
    m_grid->setCurrentIndex(QModelIndex());
    m_grid->clearSelection();
    m_grid->setColumnWidth(AntwoordenModel::KolomVraag, VraagBreedte);
    m_grid->setColumnWidth(AntwoordenModel::KolomAntwoord, AntwoordBreedte);
    m_laden = false;
    m_antwoord->clear();
    Rust();
    Q_EMIT rijGekozen(-1);
}

void Antwoordenraster::CellenGewijzigd() {
    m_model->Gewijzigd();
    // Only a text question's answer is mirrored in a widget, so only the text field is refreshed.
    if (const int rij = HuidigeRij(); m_model->Soort(rij) == soort::Tekst)
        m_antwoord->setText(NaarQt(m_model->Antwoord(rij)));
}

void Antwoordenraster::VulPloegen() {
    m_ploegen->clear();
    for (const LijstRegel& r : PloegenOverzicht(m_pool))
        m_ploegen->addItem(NaarQt(r.tekst));
}

int Antwoordenraster::HuidigeRij() const {
    const QModelIndex i = m_grid->currentIndex();
    // An index past the model's rows is rejected as well as an invalid one; both give -1, which
    // Soort maps to -1.
    return i.isValid() && i.row() < m_model->rowCount() ? i.row() : -1;
}

void Antwoordenraster::Rust() {
    m_kiezers->setCurrentWidget(&m_kiezer);
}

void Antwoordenraster::ToonKiezer() {
    const int rij = HuidigeRij();
    const int soort = m_model->Soort(rij);
    // Soort -1 (no row) falls through to the picker page, as a rider question does.
    m_kiezers->setCurrentWidget(soort == soort::Ploeg   ? static_cast<QWidget*>(m_ploegen)
                                : soort == soort::Tekst ? m_tekstPagina
                                                        : &m_kiezer);
    // The field always holds the answer of the question shown, never an earlier one.
    m_antwoord->setText(soort == soort::Tekst ? NaarQt(m_model->Antwoord(rij)) : QString());
}

// A question chosen: its chooser shown; by the mouse or by the program (the next question
// after an answer) the focus goes into it, by the grid's own keys it stays in the grid.
void Antwoordenraster::RijGewijzigd(int rij) {
    if (m_laden)
        return;
    ToonKiezer();
    // Typing in a list searches its entries: a new question starts a new search.
    m_kiezer.Lijst()->keyboardSearch(QString());
    m_ploegen->keyboardSearch(QString());
    // m_metPijlen is true only while AntwoordenTabel passes a key on to QTableView.
    if (!m_metPijlen)
        FocusOpKiezer();
    Q_EMIT rijGekozen(rij);
}

void Antwoordenraster::FocusOpKiezer() {
    // With no chosen row Soort gives -1, so the focus stays where it is.
    switch (m_model->Soort(HuidigeRij())) {
    case soort::Renner:
        m_kiezer.Lijst()->setFocus();
        break;
    case soort::Ploeg:
        m_ploegen->setFocus();
        break;
    case soort::Tekst:
        m_antwoord->setFocus();
        break;
    default:
        break;
    }
}

bool Antwoordenraster::RennerVraagInBeeld() const {
    // The isVisible check stops bib digits from being claimed while the grid is not shown.
    return m_grid->isVisible() && m_model->Soort(HuidigeRij()) == soort::Renner;
}

bool Antwoordenraster::ToetsInGrid(const QKeyEvent* e) {
    const int toets = e->key();
    // Only a single digit character qualifies: '7' does, while keys with no text or several
    // characters fall through.
    if (e->text().size() == 1 && e->text().front().isDigit()) {
        // A digit answers by bib number: with no question chosen yet the first one becomes
        // chosen; for a rider question the digit starts the bib in the picker's search field.
        if (HuidigeRij() < 0 && m_model->rowCount() > 0)
            m_grid->setCurrentIndex(m_model->index(0, AntwoordenModel::KolomAntwoord));
        // Returns true only when the picker takes the digit; otherwise QTableView handles the key.
        return RennerVraagInBeeld() && m_kiezer.BeginRugnummer(e);
    }
    if (toets == Qt::Key_Delete) {
        // Delete counts as handled even with no row chosen, so it never reaches QTableView.
        if (const int rij = HuidigeRij(); rij >= 0) {
            ZetAntwoord(rij, std::string());
            // The text field shows the current text answer, so it is emptied too; clear does not
            // emit textEdited, so nothing is written twice.
            if (m_model->Soort(rij) == soort::Tekst)
                m_antwoord->clear();
        }
        return true;
    }
    if (IsEnter(toets)) {
        // Enter answers the question shown: the focus goes to its chooser (to the first
        // question when none is chosen yet).
        if (HuidigeRij() < 0 && m_model->rowCount() > 0)
            m_grid->setCurrentIndex(m_model->index(0, AntwoordenModel::KolomAntwoord));
        else
            FocusOpKiezer();
        return true;
    }
    return false;
}

void Antwoordenraster::ZetAntwoord(int rij, const std::string& tekst) {
    m_model->ZetAntwoord(rij, tekst);
    // Emitted for every answer write, whether it comes from a chooser, Delete or a drop.
    Q_EMIT gewijzigd();
}

bool Antwoordenraster::KiesRenner(const std::string& rennerTekst) {
    const int rij = HuidigeRij();
    if (m_model->Soort(rij) != soort::Renner)
        return false;
    ZetAntwoord(rij, rennerTekst);
    // Moving on fires currentRowChanged, which shows the next question's chooser and focuses it;
    // on the last row the choice stays.
    NaarVolgendeRij();
    return true;
}

void Antwoordenraster::KiesPloeg(bool verder) {
    const int rij = HuidigeRij();
    const QListWidgetItem* item = m_ploegen->currentItem();
    // A current item alone is not enough: without a selection no answer is written.
    if (!item || !item->isSelected() || m_model->Soort(rij) != soort::Ploeg)
        return;
    ZetAntwoord(rij, NaarPool(item->text()));
    // verder is false for drops, which stay on the chosen question.
    if (verder)
        NaarVolgendeRij();
}

void Antwoordenraster::NaarVolgendeRij() {
    // There is no move when nothing is chosen or the last row is reached: with 4 rows, row 3
    // stays.
    if (const int rij = HuidigeRij(); rij >= 0 && rij + 1 < m_model->rowCount())
        m_grid->setCurrentIndex(m_model->index(rij + 1, AntwoordenModel::KolomAntwoord));
}

bool Antwoordenraster::DropOpGrid(QEvent* event) {
    // Only DragEnter, DragMove and Drop are routed here, and all three are QDropEvent types, so
    // the cast holds.
    auto* drop = static_cast<QDropEvent*>(event);
    const int rij = HuidigeRij();
    const int soortRij = m_model->Soort(rij);
    const std::optional<std::string> renner = RennerKiezer::KeuzeUit(drop->mimeData());
    // The chosen row decides, not the row under the pointer. A rider payload needs a rider
    // question, and a team counts only when dragged from this team list onto a team question.
    const bool neemt = (renner && soortRij == soort::Renner) ||
                       (drop->source() == m_ploegen && soortRij == soort::Ploeg);
    if (!neemt) {
        drop->ignore();
        // Even a refused drop returns true, so the view's own drop handling never sees it.
        return true;
    }
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    // Enter and move events only accept, so the cursor shows a copy; the answer is written only on
    // the actual drop.
    if (event->type() == QEvent::Drop) {
        if (renner)
            ZetAntwoord(rij, *renner);
        else
            KiesPloeg(false);
    }
    return true;
}

bool Antwoordenraster::eventFilter(QObject* object, QEvent* event) {
    const QEvent::Type type = event->type();
    if (object == m_grid->viewport() &&
        (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop))
        return DropOpGrid(event);
    if (type == QEvent::KeyPress) {
        const auto* toets = static_cast<QKeyEvent*>(event);
        // Digits typed in the rider list for a rider question are a bib number, never the
        // list's type-ahead (which would pick another rider without a word).
        if (object == m_kiezer.Lijst())
            return RennerVraagInBeeld() && m_kiezer.BeginRugnummer(toets);
        // Enter in the team list or the text field answers and moves on; any other key, or Enter
        // elsewhere, gets normal handling.
        if (ZonderModifiers(toets) && IsEnter(toets->key())) {
            if (object == m_ploegen) {
                KiesPloeg(true);
                return true;
            }
            if (object == m_antwoord) {
                // textEdited has already stored the text, so Enter only moves on.
                NaarVolgendeRij();
                return true;
            }
        }
    }
    return QObject::eventFilter(object, event);
}

} // namespace koersgok
