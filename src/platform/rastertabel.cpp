/*
 * Backs a read-only table view with a model over a Raster, sizes its columns from the texts, and
 * offers the HTML export of one grid. RasterModel holds the Raster and converts a cell from
 * Windows-1252 only when the view asks for it. RasterTabel owns that model, turns row changes and
 * double clicks into its own signals, and its Vul replaces the contents before measuring every
 * column. ExporteerPagina asks for a file through the dialogs, writes the page and reports whether
 * it was written, skipped or failed.
 */
#include "platform/rastertabel.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QStyle>
#include <algorithm>
#include <array>

#include "platform/dialogen.h"
#include "platform/tekst_qt.h"
#include "rapport/pagina.h"

namespace koersgok {

// The reset around the swap tells every attached view that rows, columns and headers all changed
// at once, so no index into the old grid stays in use.
void RasterModel::Zet(Raster r) {
    beginResetModel();
    m_raster = std::move(r);
    endResetModel();
}

// A flat table: only the invisible root has rows (and, below, columns); any valid parent has none.
int RasterModel::rowCount(const QModelIndex& ouder) const {
    return ouder.isValid() ? 0 : m_raster.Rijen();
}

int RasterModel::columnCount(const QModelIndex& ouder) const {
    return ouder.isValid() ? 0 : m_raster.Kolommen();
}

// Only display text is given; every other role gets an empty QVariant, so the view falls back on
// its own alignment, colours and font.
QVariant RasterModel::data(const QModelIndex& index, int rol) const {
    if (rol != Qt::DisplayRole || !index.isValid())
        return {};
    return NaarQt(m_raster.Cel(index.row(), index.column()));
}

// Only the horizontal header has text, and sectie is checked against the column count before
// koppen is indexed.
QVariant RasterModel::headerData(int sectie, Qt::Orientation richting, int rol) const {
    if (rol != Qt::DisplayRole || richting != Qt::Horizontal || sectie < 0 ||
        sectie >= m_raster.Kolommen())
        return {};
    return NaarQt(m_raster.koppen[static_cast<std::size_t>(sectie)]);
}

RasterTabel::RasterTabel(const QString& naam, const QString& hint, QWidget* ouder)
    : QTableView(ouder), m_model(new RasterModel(this)) {
    setObjectName(naam);
    setToolTip(hint);
    setModel(m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAlternatingRowColors(true);
    setWordWrap(false);
    verticalHeader()->hide();
    // Row height is the text height plus 6 pixels of padding.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // An invalid current index, as after KiesRij(-1), emits nothing.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& nu) {
                if (nu.isValid())
                    Q_EMIT rijGekozen(nu.row());
            });
    connect(this, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { Q_EMIT dubbelklik(i.row(), i.column()); });
}

void RasterTabel::Vul(Raster r) {
    // r is moved into the model on the next line, so its given widths are copied first.
    const std::vector<int> breedtes = r.breedtes;
    m_model->Zet(std::move(r));
    // Each column as wide as its widest text (heading included), and at least its given
    // width: no date or heading is cut while the table has room.
    const Raster& raster = m_model->Inhoud();
    const QFontMetrics cel = fontMetrics();
    const QFontMetrics kop(horizontalHeader()->font());
    // marge is the focus frame's horizontal margin on both sides plus 12 pixels of padding.
    const int marge = 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 12;
    // Measuring every cell as a text costs a full list some 150 ms; the width of each letter
    // (Windows-1252, one byte) is measured once instead and a cell's width is their sum. The
    // widest cell of a column is then measured as a whole, kerning included.
    std::array<int, 256> letter{};
    // Each byte value is converted on its own and measured once; the table is rebuilt on every
    // Vul, so a changed font is followed.
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        letter[static_cast<std::size_t>(b)] =
            cel.horizontalAdvance(NaarQt(std::string_view(&c, 1)));
    }
    // An estimate without kerning: "AV" counts as letter['A'] + letter['V'].
    const auto geschat = [&](std::string_view tekst) {
        int b = 0;
        for (char c : tekst)
            b += letter[static_cast<unsigned char>(c)];
        return b;
    };
    for (int k = 0; k < raster.Kolommen(); ++k) {
        int breedte =
            k < static_cast<int>(breedtes.size()) ? breedtes[static_cast<std::size_t>(k)] : 0;
        // The heading gets 8 pixels more than a cell, on top of the margin.
        breedte = std::max(
            breedte,
            kop.horizontalAdvance(NaarQt(raster.koppen[static_cast<std::size_t>(k)])) + marge + 8);
        // breedst stays -1 for a table without rows or a column of empty cells (estimate 0 is
        // never above 0); the column then keeps its given or heading width. With equal estimates
        // the first row wins.
        int breedst = -1, schatting = 0;
        for (int rij = 0; rij < raster.Rijen(); ++rij) {
            if (const int b = geschat(raster.Cel(rij, k)); b > schatting) {
                schatting = b;
                breedst = rij;
            }
        }
        // Both the estimate and the exact width of the widest row count, so neither kerning nor
        // rounding can make the column narrower than either.
        if (breedst >= 0)
            breedte = std::max({breedte, schatting + marge,
                                cel.horizontalAdvance(NaarQt(raster.Cel(breedst, k))) + marge});
        setColumnWidth(k, breedte);
    }
}

int RasterTabel::GekozenRij() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

void RasterTabel::KiesRij(int rij) {
    // Any row out of range, -1 included, clears both the selection and the current index, so
    // GekozenRij then gives -1.
    if (rij < 0 || rij >= m_model->rowCount()) {
        clearSelection();
        setCurrentIndex(QModelIndex());
        return;
    }
    const QModelIndex i = m_model->index(rij, 0);
    setCurrentIndex(i);
    // With row selection behaviour this selects the whole row; setCurrentIndex above already emits
    // rijGekozen through the connection in the constructor.
    selectRow(rij);
    scrollTo(i);
}

Export ExporteerPagina(QWidget* ouder, const QString& voorstel, QString& map, const TSysteem& s,
                       std::string_view paginaTitel, const Raster& r) {
    BestandKeuze keuze;
    keuze.titel = QStringLiteral("Exporteren naar HTML");
    keuze.filter = QStringLiteral("HTML-bestanden (*.html *.htm)");
    keuze.standaardExtensie = QStringLiteral("html");
    keuze.voorgesteldeNaam = voorstel;
    keuze.map = map;
    const std::optional<QString> bestand = dialogen().BewaarBestand(ouder, keuze);
    // A cancelled dialog or an empty name counts as skipped; map is then left as it was.
    if (!bestand || bestand->isEmpty())
        return Export::Overgeslagen;
    // map is updated before writing, so it holds the chosen folder even when the write fails.
    map = QFileInfo(*bestand).absolutePath();
    // GeenFout gets the window as parent for showing the error; false from it gives Mislukt.
    if (!GeenFout(ouder, SchrijfRasterPagina(NaarPad(*bestand), s, paginaTitel, r, Vandaag())))
        return Export::Mislukt;
    return Export::Geschreven;
}

} // namespace koersgok
