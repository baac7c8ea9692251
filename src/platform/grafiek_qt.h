#pragma once
// A chart of the rules layer (rapport/grafiek.h) painted with Qt, and a widget that draws it
// at its own size.

#include <QWidget>
#include <functional>

#include "rapport/grafiek.h"

class QPainter;

namespace koersgok {

// Paints the chart with its origin at the painter's origin, one unit a pixel, each text in the
// painter's font at the text's pixel size.
void TekenGrafiek(QPainter& p, const Grafiek& g);

// Draws the chart that teken makes for the widget's width and height, again on every resize.
class GrafiekPaneel : public QWidget {
    Q_OBJECT
public:
    // Makes the chart for a size; maat measures texts as TekenGrafiek paints them here.
    using Tekenaar = std::function<Grafiek(double breedte, double hoogte, const TekstMaat& maat)>;
    explicit GrafiekPaneel(Tekenaar teken, QWidget* parent = nullptr);

    // The chart at the current size (what paintEvent draws).
    Grafiek Huidig() const;
    // The width of a text as TekenGrafiek paints it in this widget's font.
    double Breedte(std::string_view tekst, double grootte) const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    Tekenaar m_teken;
};

} // namespace koersgok
