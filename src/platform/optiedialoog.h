#pragma once
// The frame every report's options dialog shares: the dialog's own options on top (check
// boxes made from a table, choice groups), below them "Afdrukken" (the right mouse button
// exports) and OK. A dialog derives from it, makes its options and calls Afronden once.

#include <QBoxLayout>
#include <QDialog>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

#include "rapport/rapport.h"

class QCheckBox;
class QPushButton;

namespace koersgok {

class AfdrukKnop;

class OptieDialoog : public QDialog {
    Q_OBJECT
public:
    // Makes the report with the options as they stand; nullopt: nothing to print.
    using Bouw = std::function<std::optional<rapport::Rapport>()>;

    struct Vinkje {
        const char* naam; // object name, as the tests find it
        QString tekst;
    };

protected:
    OptieDialoog(const char* objectNaam, const QString& titel, int helpContext, QWidget* ouder);

    // Check boxes in the order of the table, all checked; their parent is ouder (the dialog
    // when null).
    std::vector<QCheckBox*> MaakVinkjes(std::initializer_list<Vinkje> tabel,
                                        QWidget* ouder = nullptr);
    // A column of the widgets given, top-aligned.
    static QVBoxLayout* Kolom(const std::vector<QWidget*>& widgets);

    // Lays the dialog out: boven, then a row with the extra buttons, "Afdrukken" and OK (the
    // default button). vast: the dialog keeps the size it needs.
    void Afronden(QLayout* boven, const QString& hint, Bouw bouw,
                  std::initializer_list<QPushButton*> extra = {}, bool vast = false);

    AfdrukKnop* m_print = nullptr;
};

} // namespace koersgok
