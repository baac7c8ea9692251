#pragma once
// The model of a grid "fixed label | editable text": one row per label, the label in the
// first column (a caption: not editable, not selectable, the button colour), the text in the
// second (editable, aligned right, as numbers are). The texts belong to the window, in its
// form struct (pool text); edits go straight into them and nothing is kept in the view.

#include <QStringList>
#include <span>
#include <string>

#include "invoer/tweekolommenmodel.h"

namespace koersgok {

class RoosterModel final : public TweeKolommenModel {
public:
    // teksten: one text per label, owned by the window and outliving the model; only as many
    // as there are labels are shown. Herlaad: the window replaced the texts.
    RoosterModel(QString kopLabel, QString kopTekst, QStringList labels,
                 std::span<std::string> teksten, QObject* parent = nullptr);

    int rowCount(const QModelIndex& ouder = {}) const override;
    QVariant data(const QModelIndex& index, int rol) const override;
    bool setData(const QModelIndex& index, const QVariant& waarde, int rol) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QString Tekst(int rij, int kolom) const override;

    QStringList m_labels;
    std::span<std::string> m_teksten;
};

} // namespace koersgok
