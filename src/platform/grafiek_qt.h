#pragma once
// A chart of the rules layer (consult/grafiek.h) painted with Qt, and a widget that draws it
// at its own size.

#include <QWidget>
#include <functional>

#include "consult/grafiek.h"

class QPainter;

namespace koersgok {

// Paints the chart with its origin at the painter's origin, one unit a pixel.
void TekenGrafiek(QPainter& p, const Grafiek& g);

// Draws the chart that teken makes for the widget's width and height, again on every resize.
class GrafiekPaneel : public QWidget {
    Q_OBJECT
public:
    using Tekenaar = std::function<Grafiek(double breedte, double hoogte)>;
    explicit GrafiekPaneel(Tekenaar teken, QWidget* parent = nullptr);

    // The chart at the current size (what paintEvent draws).
    Grafiek Huidig() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    Tekenaar m_teken;
};

} // namespace koersgok
