/*
 * Turns a chart from the rules layer into Qt painting and hosts it in a widget. On every paint,
 * GrafiekPaneel asks its Tekenaar for a chart at the widget's current width and height. It hands
 * the Tekenaar a measuring function that sizes text the way TekenGrafiek will paint it.
 * TekenGrafiek then fills the areas first, strokes the lines over them and puts the texts on top,
 * so later layers cover earlier ones.
 */
#include "platform/grafiek_qt.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include "platform/tekst_qt.h"

namespace koersgok {

namespace {

QColor Kleur(const std::string& hex) {
    return QColor(QString::fromLatin1(hex.data(), static_cast<int>(hex.size())));
}

} // namespace

void TekenGrafiek(QPainter& p, const Grafiek& g) {
    // The save here and the restore at the end leave the caller's pen, brush, font and render
    // hints as they were before the chart.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (const GrafiekVlak& v : g.vlakken)
        p.fillRect(QRectF(v.x, v.y, v.breedte, v.hoogte), Kleur(v.kleur));
    p.setBrush(Qt::NoBrush);
    for (const GrafiekLijn& l : g.lijnen) {
        QPolygonF punten;
        for (const GrafiekPunt& pt : l.punten)
            punten << QPointF(pt.x, pt.y);
        p.setPen(QPen(Kleur(l.kleur), l.dikte, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(punten);
    }
    for (const GrafiekTekst& t : g.teksten) {
        QFont f = p.font();
        // Rounds the size to the nearest pixel with a floor of 1: 11.5 gives 12 and 0.3 gives 1.
        // Breedte uses the same rounding, so a width measured for layout matches the painted text.
        f.setPixelSize(std::max(1, static_cast<int>(t.grootte + 0.5)));
        p.setFont(f);
        p.setPen(Kleur(t.kleur));
        const QString tekst = NaarQt(t.tekst);
        const qreal breedte = p.fontMetrics().horizontalAdvance(tekst);
        // The anchor shifts the text left by part of its measured width. For a width of 40, Midden
        // starts at -20 and centres the text on (t.x, t.y), while the end anchor makes the text
        // end there. Because translate comes before rotate, the text turns about that anchor
        // point.
        const qreal x = t.anker == GrafiekAnker::Begin    ? 0
                        : t.anker == GrafiekAnker::Midden ? -breedte / 2
                                                          : -breedte;
        p.save();
        p.translate(t.x, t.y);
        p.rotate(t.draai);
        p.drawText(QPointF(x, 0), tekst);
        p.restore();
    }
    p.restore();
}

GrafiekPaneel::GrafiekPaneel(Tekenaar teken, QWidget* parent)
    : QWidget(parent), m_teken(std::move(teken)) {
    setMinimumSize(320, 200);
}

Grafiek GrafiekPaneel::Huidig() const {
    return m_teken(width(), height(),
                   [this](std::string_view t, double grootte) { return Breedte(t, grootte); });
}

double GrafiekPaneel::Breedte(std::string_view tekst, double grootte) const {
    QFont f = font();
    // Measures in the widget's font, which is also the painter's font when paintEvent draws, so
    // layout and painting agree.
    f.setPixelSize(std::max(1, static_cast<int>(grootte + 0.5)));
    return QFontMetricsF(f, this).horizontalAdvance(NaarQt(tekst));
}

void GrafiekPaneel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    TekenGrafiek(p, Huidig());
}

} // namespace koersgok
