#pragma once
// The mailbox window's list: one row per message of the listing (its number in the session,
// its identification, whether its header is known), the texts taken from the mailbox memory
// when the view asks for them. A new listing is shown in steps of StapRijen rows, one step
// per turn of the event loop, so that a long list never holds up the window; Gevuld tells
// when every row is shown. An empty list shows one empty row.

#include "mailgame/postbus.h"

#include <QAbstractTableModel>
#include <string>
#include <vector>

namespace koersgok {

class PostbusModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Kolom { Nr, Afzender, Naam, Email, Onderwerp, Status, Kolommen };
    // One message of the listing.
    struct Rij {
        int nummer;
        std::string uid;
        bool opgehaald; // its header is known
    };
    // The rows added to the view per turn of the event loop.
    static constexpr int StapRijen = 100;

    // geheugen belongs to the window and outlives the model.
    explicit PostbusModel(const PostbusGeheugen& geheugen, QObject* parent = nullptr);

    // The rows of a new listing, shown in steps from the first.
    void Zet(std::vector<Rij> rijen);
    // No rows.
    void Leeg();
    // Every row is in the view.
    bool Volledig() const { return m_getoond == std::ssize(m_rijen); }

    const std::vector<Rij>& Rijen() const { return m_rijen; }
    int Aantal() const { return static_cast<int>(m_rijen.size()); }
    // The row of a message, or -1.
    int RijVan(const std::string& uid) const;
    // The header of row rij is known now; its texts changed in the memory.
    void Opgehaald(int rij);
    // The texts of row rij changed in the memory.
    void Gewijzigd(int rij);
    void Verwijder(int rij);
    // The text of a cell as the view shows it; empty for none.
    QString Cel(int rij, int kolom) const;

    int rowCount(const QModelIndex& ouder = {}) const override;
    int columnCount(const QModelIndex& ouder = {}) const override;
    QVariant data(const QModelIndex& index, int rol) const override;
    QVariant headerData(int sectie, Qt::Orientation richting, int rol) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

Q_SIGNALS:
    // Every row of the listing is shown.
    void Gevuld();

private:
    // Shows the next StapRijen rows and plans the step after it.
    void VolgendeStap();
    void ZetGetoond(int n);

    const PostbusGeheugen& m_geheugen;
    std::vector<Rij> m_rijen;
    int m_getoond = 0; // the first rows that the view has
    int m_vulling = 0; // the listing the planned step belongs to
};

} // namespace koersgok
