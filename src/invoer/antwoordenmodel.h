#pragma once
// The answers grid's model: one row per extra question (its text in the first column, the
// answer's cell in the second), over the rows and cells the window keeps in the rules
// layer's form (pool text). Edits go into those cells; nothing is kept in the view.

// The pool headers come before Qt's: Qt's `slots` macro would eat the tables' member.
#include "invoer/antwoorden.h"

#include <QAbstractTableModel>
#include <string>
#include <vector>

namespace koersgok {

class AntwoordenModel final : public QAbstractTableModel {
public:
    enum Kolom { KolomVraag = 0, KolomAntwoord = 1 };

    // rijen and cellen belong to the window and outlive the model; cellen holds one cell per
    // row (a missing cell shows empty).
    AntwoordenModel(const std::vector<VraagRij>& rijen, std::vector<std::string>& cellen,
                    QObject* parent = nullptr);

    // The window replaced the rows or all cells.
    void Herlaad();
    // The window replaced the cells of the same rows.
    void CellenGewijzigd();
    // One answer changed (pool text).
    void ZetAntwoord(int rij, std::string tekst);
    std::string Antwoord(int rij) const;
    // The kind of the row's question; -1 outside the rows.
    int Soort(int rij) const;

    int rowCount(const QModelIndex& ouder = {}) const override;
    int columnCount(const QModelIndex& ouder = {}) const override;
    QVariant data(const QModelIndex& index, int rol) const override;
    QVariant headerData(int sectie, Qt::Orientation richting, int rol) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    const std::vector<VraagRij>& m_rijen;
    std::vector<std::string>& m_cellen;
};

} // namespace koersgok
