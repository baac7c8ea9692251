#pragma once
// The answers grid with its three choosers, shared by participant entry and the right
// answers: the grid of the extra questions (stg_extra), and per kind of the chosen question
// its chooser: the host's rider picker, the team list (lib_ploegen) or the text field
// (edt_antwoord). The host places the grid and the choosers' stack (pnl_kiezers, one page
// shown at a time, its size that of the largest, so the dialog keeps its size when another
// kind of question is chosen); the grid edits the host's rows and cells through its model.
//
// Keyboard and mouse: the arrow keys walk the questions and show the chooser of the one
// reached, the focus staying in the grid; Enter or a click hands the focus to the chooser.
// A rider chosen in the picker (Enter, double-click, bib number), a team chosen with Enter
// or a double-click, and Enter in the text field answer the question and move on to the
// next one, whose chooser gets the focus. A rider or team dropped on the grid answers the
// chosen question (not the one under the mouse) when it is of that kind, and stays there.
// Delete in the grid empties the chosen answer. For a rider question a digit typed in the grid
// or in the rider list starts a bib number in the picker's search field (Enter there answers
// and moves on), so a bib typed question after question never reaches a list's type-ahead.

#include "invoer/antwoorden.h"

#include <QObject>
#include <string>
#include <vector>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QStackedWidget;
class QTableView;
class QWidget;

namespace koersgok {

class AntwoordenModel;
class RennerKiezer;

class Antwoordenraster : public QObject {
    Q_OBJECT
public:
    // rijen and cellen belong to the host (its rules-layer state) and outlive the grid;
    // kiezer is the host's rider picker, shown for a rider question and while no question is
    // chosen.
    Antwoordenraster(const Poule& pool, RennerKiezer& kiezer, const std::vector<VraagRij>& rijen,
                     std::vector<std::string>& cellen, QWidget* ouder);

    QTableView* Grid() const { return m_grid; }
    // The rider picker, the team list and the text field with its label, one shown at a time.
    QWidget* Kiezers() const;
    QListWidget* Ploegen() const { return m_ploegen; }
    QLabel* LabelAntwoord() const { return m_lblAntwoord; }
    QLineEdit* Antwoord() const { return m_antwoord; }
    AntwoordenModel* Model() const { return m_model; }

    // The host replaced its rows or cells: shown again, no question chosen, the picker shown.
    void Herlaad();
    // The host replaced its cells for the same rows: shown again, the chosen row stays.
    void CellenGewijzigd();
    // The team list filled again from the pool.
    void VulPloegen();

    // The chosen row, -1 for none.
    int HuidigeRij() const;
    // The picker shown and the other choosers hidden; the chosen row stays.
    void Rust();
    // The chooser of the chosen row shown (the picker when none), the focus unchanged.
    void ToonKiezer();
    // A rider chosen in the picker: the answer of the chosen rider question, and on to the
    // next question. False (nothing changed) when no rider question is chosen.
    bool KiesRenner(const std::string& rennerTekst);

Q_SIGNALS:
    void rijGekozen(int rij); // a question became the chosen one (-1: none)
    void gewijzigd();         // an answer changed

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    friend class AntwoordenTabel;
    void RijGewijzigd(int rij);
    void FocusOpKiezer();
    bool ToetsInGrid(const QKeyEvent* toets);
    // A rider question is chosen and its page shown (the grid is in view).
    bool RennerVraagInBeeld() const;
    void ZetAntwoord(int rij, const std::string& tekst);
    void KiesPloeg(bool verder);
    void NaarVolgendeRij();
    bool DropOpGrid(QEvent* event);

    const Poule& m_pool;
    RennerKiezer& m_kiezer;
    AntwoordenModel* m_model;
    QTableView* m_grid;
    QStackedWidget* m_kiezers;
    QWidget* m_tekstPagina;
    QListWidget* m_ploegen;
    QLabel* m_lblAntwoord;
    QLineEdit* m_antwoord;
    bool m_metPijlen = false; // the row is being moved by the grid's own keys
    bool m_laden = false;     // the grid is being filled
};

} // namespace koersgok
