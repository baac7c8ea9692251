#pragma once
// The "Afdrukken" button of a report's options dialog: a click shows the print preview, the
// right mouse button exports the report as a comma-separated file.

#include <QPushButton>
#include <functional>
#include <optional>

#include "rapport/rapport.h"

namespace koersgok {

class AfdrukKnop : public QPushButton {
    Q_OBJECT
public:
    // bouw makes the report with the dialog's options as they stand; nullopt means there is
    // nothing to print, and then nothing happens. hint is the button's tool tip.
    AfdrukKnop(const QString& hint, std::function<std::optional<rapport::Rapport>()> bouw,
               QWidget* ouder);

    // What the two buttons do, also for the dialog's own use.
    void Afdrukken();
    void Exporteren();

protected:
    void mousePressEvent(QMouseEvent* e) override;

private:
    std::function<std::optional<rapport::Rapport>()> m_bouw;
};

} // namespace koersgok
