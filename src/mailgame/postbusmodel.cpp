/*
 * A table model over a mailbox listing. Each row holds the message number, uid and whether its
 * header is known, and the cell texts are looked up in the PostbusGeheugen when the view asks. Zet
 * resets the model, then shows StapRijen more rows per event-loop turn through single-shot timers;
 * m_vulling numbers the listings, so a step planned for an older one does nothing. The view always
 * has at least one row, so ZetGetoond and Verwijder turn the step between 0 and 1 shown rows into
 * a data change of row 0.
 */
#include "mailgame/postbusmodel.h"

#include <QTimer>

#include "mailgame/deelname.h"
#include "platform/tekst_qt.h"

namespace koersgok {

namespace {

const QString GeenKoersgok = QStringLiteral("Geen Koersgok-bericht");

} // namespace

PostbusModel::PostbusModel(const PostbusGeheugen& geheugen, QObject* parent)
    : QAbstractTableModel(parent), m_geheugen(geheugen) {}

void PostbusModel::Zet(std::vector<Rij> rijen) {
    ++m_vulling; // a step still planned belongs to the list before
    beginResetModel();
    m_rijen = std::move(rijen);
    m_getoond = 0;
    endResetModel();
    // The first step runs at once. An empty list is complete straight away and emits Gevuld before
    // Zet returns.
    VolgendeStap();
}

void PostbusModel::Leeg() {
    Zet({});
}

void PostbusModel::VolgendeStap() {
    // For example 250 rows are shown as 100, 200 and 250 over three turns, and Gevuld follows the
    // last.
    ZetGetoond(std::min(Aantal(), m_getoond + StapRijen));
    if (Volledig()) {
        Q_EMIT Gevuld();
        return;
    }
    const int vulling = m_vulling;
    // With this as context the timer is dropped when the model is destroyed.
    QTimer::singleShot(0, this, [this, vulling] {
        if (vulling == m_vulling)
            VolgendeStap();
    });
}

// The view has max(1, n) rows: an empty list shows one empty row, which becomes the first
// row of the list (a change of its data, not an insertion) and back.
void PostbusModel::ZetGetoond(int n) {
    const auto eersteRij = [this] {
        Q_EMIT dataChanged(index(0, 0), index(0, Kolommen - 1), {Qt::DisplayRole});
    };
    // Going from 0 to 100 rows, row 0 changes and rows 1..99 are then inserted; going from 100 to
    // 0, rows 1..99 are removed and row 0 then changes to empty.
    if (m_getoond == 0 && n > 0) {
        m_getoond = 1;
        eersteRij();
    }
    if (n > m_getoond) {
        beginInsertRows({}, m_getoond, n - 1);
        m_getoond = n;
        endInsertRows();
        return;
    }
    if (const int blijft = std::max(1, n); blijft < m_getoond) {
        beginRemoveRows({}, blijft, m_getoond - 1);
        m_getoond = blijft;
        endRemoveRows();
    }
    if (n == 0 && m_getoond == 1) {
        m_getoond = 0;
        eersteRij();
    }
}

int PostbusModel::RijVan(const std::string& uid) const {
    for (std::size_t i = 0; i < m_rijen.size(); ++i)
        if (m_rijen[i].uid == uid)
            return static_cast<int>(i);
    return -1;
}

void PostbusModel::Opgehaald(int rij) {
    // rij must be an index of m_rijen, e.g. from RijVan; it is not checked here.
    m_rijen[static_cast<std::size_t>(rij)].opgehaald = true;
    Gewijzigd(rij);
}

void PostbusModel::Gewijzigd(int rij) {
    // A row not yet shown needs no signal: the view reads it when it is inserted.
    if (rij >= 0 && rij < m_getoond)
        Q_EMIT dataChanged(index(rij, 0), index(rij, Kolommen - 1), {Qt::DisplayRole});
}

void PostbusModel::Verwijder(int rij) {
    if (rij < 0 || rij >= Aantal())
        return;
    // The view does not know this row, so it is only erased and m_getoond stays.
    if (rij >= m_getoond) {
        m_rijen.erase(m_rijen.begin() + rij);
        return;
    }
    if (m_getoond == 1) {
        // The only row shown: the view keeps one row, empty or the next of the list.
        m_rijen.erase(m_rijen.begin() + rij);
        // 0 when the list is now empty, so row 0 shows empty; else the next message moves into row
        // 0.
        m_getoond = std::min(Aantal(), 1);
        Q_EMIT dataChanged(index(0, 0), index(0, Kolommen - 1), {Qt::DisplayRole});
        return;
    }
    beginRemoveRows({}, rij, rij);
    m_rijen.erase(m_rijen.begin() + rij);
    --m_getoond;
    endRemoveRows();
}

QString PostbusModel::Cel(int rij, int kolom) const {
    if (rij < 0 || rij >= m_getoond || kolom < 0 || kolom >= Kolommen)
        return {};
    const Rij& r = m_rijen[static_cast<std::size_t>(rij)];
    if (kolom == Nr)
        return QString::number(r.nummer);
    // The text columns stay empty until the header is fetched and in the memory.
    const auto bekend = m_geheugen.regels.find(r.uid);
    if (!r.opgehaald || bekend == m_geheugen.regels.end())
        return {};
    const PostRegel& p = bekend->second;
    // Name and address are shown only for participation messages; any other message shows
    // GeenKoersgok there.
    const bool deelname = IsDeelnameBericht(p.onderwerp);
    switch (kolom) {
    case Afzender:
        return NaarQt(p.afzender);
    case Naam:
        return deelname ? NaarQt(p.naam) : GeenKoersgok;
    case Email:
        return deelname ? NaarQt(p.email) : GeenKoersgok;
    case Onderwerp:
        return NaarQt(p.onderwerp);
    default:
        // The Status column.
        return QString::fromStdString(StaatTekst(p));
    }
}

int PostbusModel::rowCount(const QModelIndex& ouder) const {
    // Never fewer than one row, for the empty row of an empty list.
    return ouder.isValid() ? 0 : std::max(1, m_getoond);
}

int PostbusModel::columnCount(const QModelIndex& ouder) const {
    return ouder.isValid() ? 0 : Kolommen;
}

QVariant PostbusModel::data(const QModelIndex& index, int rol) const {
    if (!index.isValid() || rol != Qt::DisplayRole)
        return {};
    return Cel(index.row(), index.column());
}

QVariant PostbusModel::headerData(int sectie, Qt::Orientation richting, int rol) const {
    if (richting != Qt::Horizontal || rol != Qt::DisplayRole || sectie < 0 || sectie >= Kolommen)
        return {};
    static const QString koppen[Kolommen] = {QStringLiteral("Nr"),
                                             QStringLiteral("Afzender"),
                                             QStringLiteral("Naam deelnemer"),
                                             QStringLiteral("Email-adres in bericht"),
                                             QStringLiteral("Onderwerp"),
                                             QStringLiteral("Status")};
    return koppen[sectie];
}

Qt::ItemFlags PostbusModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace koersgok
