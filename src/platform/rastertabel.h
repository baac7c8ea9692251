#pragma once
// A read-only grid with one fixed header row that shows a Raster (pool text) through a
// model, so a list of 999 rows fills at once: texts are converted only when they are drawn.
// One row is selected at a time; a double click reports its cell.

#include "pool/records.h"
#include "rapport/raster.h"

#include <string_view>

#include <QAbstractTableModel>
#include <QTableView>

namespace koersgok {

class RasterModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void Zet(Raster r);
    const Raster& Inhoud() const { return m_raster; }

    int rowCount(const QModelIndex& ouder = QModelIndex()) const override;
    int columnCount(const QModelIndex& ouder = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int sectie, Qt::Orientation richting,
                        int rol = Qt::DisplayRole) const override;

private:
    Raster m_raster;
};

class RasterTabel : public QTableView {
    Q_OBJECT
public:
    // naam is the object name ("asg_totaal"); hint the tool tip.
    RasterTabel(const QString& naam, const QString& hint, QWidget* ouder = nullptr);

    // Shows the grid: headers, column widths and rows; nothing of the earlier contents stays.
    void Vul(Raster r);
    const Raster& Inhoud() const { return m_model->Inhoud(); }

    // The selected row (from 0), -1 when none; selecting scrolls it into view.
    int GekozenRij() const;
    void KiesRij(int rij);

Q_SIGNALS:
    void rijGekozen(int rij);
    void dubbelklik(int rij, int kolom);

private:
    RasterModel* m_model;
};

// "Opslaan als HTML...": asks where to save one page (the dialog "Exporteren naar HTML",
// proposing the file name in the folder map) and writes the grid there as a standings page
// with today's date. A failed write is shown. map becomes the folder of the chosen file.
enum class Export { Geschreven, Overgeslagen, Mislukt };
Export ExporteerPagina(QWidget* ouder, const QString& voorstel, QString& map, const TSysteem& s,
                       std::string_view paginaTitel, const Raster& r);

} // namespace koersgok
