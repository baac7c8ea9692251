#pragma once
// The answers grid's model: one row per extra question (its text in the first column, the
// answer's cell in the second), over the rows and cells the window keeps in the rules
// layer's form (pool text). Edits go into those cells; nothing is kept in the view.

#include "invoer/antwoorden.h"

#include "invoer/tweekolommenmodel.h"
#include <string>
#include <vector>

namespace koersgok {

class AntwoordenModel final : public TweeKolommenModel {
public:
    enum Kolom { KolomVraag = KolomLabel, KolomAntwoord = KolomTekst };

    // rijen and cellen belong to the window and outlive the model; cellen holds one cell per
    // row (a missing cell shows empty). Herlaad: the window replaced the rows or all cells;
    // Gewijzigd(): it replaced the cells of the same rows.
    AntwoordenModel(const std::vector<VraagRij>& rijen, std::vector<std::string>& cellen,
                    QObject* parent = nullptr);

    // One answer changed (pool text).
    void ZetAntwoord(int rij, std::string tekst);
    std::string Antwoord(int rij) const;
    // The kind of the row's question; -1 outside the rows.
    int Soort(int rij) const;

    int rowCount(const QModelIndex& ouder = {}) const override;

private:
    QString Tekst(int rij, int kolom) const override;

    const std::vector<VraagRij>& m_rijen;
    std::vector<std::string>& m_cellen;
};

} // namespace koersgok
