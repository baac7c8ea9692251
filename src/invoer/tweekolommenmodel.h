#pragma once
// The base of the two-column grid models over rows that a window keeps in the rules layer's
// form: a heading per column, a caption in the first column, a value in the second. The
// derived model gives the texts; the window says when its rows changed.

#include <QAbstractTableModel>
#include <QString>

namespace koersgok {

class TweeKolommenModel : public QAbstractTableModel {
public:
    enum Kolom { KolomLabel = 0, KolomTekst = 1 };

    // The window replaced the rows (their number may differ).
    void Herlaad();
    // The window changed the value of row rij, or of every row (-1).
    void Gewijzigd(int rij = -1);

    int columnCount(const QModelIndex& ouder = {}) const final;
    // The texts as the display role; the captions in the button colour when asked for.
    QVariant data(const QModelIndex& index, int rol) const override;
    QVariant headerData(int sectie, Qt::Orientation richting, int rol) const final;
    // Enabled and selectable; nothing is edited in the view.
    Qt::ItemFlags flags(const QModelIndex& index) const override;

protected:
    // knopKleur: the first column looks like captions (the button colour).
    TweeKolommenModel(QString kopLabel, QString kopTekst, bool knopKleur, QObject* parent);
    // The text of a cell; rij lies in 0..rowCount()-1, kolom is KolomLabel or KolomTekst.
    virtual QString Tekst(int rij, int kolom) const = 0;

private:
    QString m_kopLabel, m_kopTekst;
    bool m_knopKleur;
};

} // namespace koersgok
