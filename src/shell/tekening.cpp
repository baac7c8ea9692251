/*
 * Paints the program's pictures with QPainter: a landscape of sky, sun, mountains, hills and road
 * with a bicycle on it, sized to the given size, and a round icon with the same bicycle. Both
 * place the bicycle through TekenFiets, which derives every point of frame, wheels, saddle and
 * handlebar from the rear hub and the wheel radius r, so the drawing scales with r alone.
 * ProgrammaIcoon gathers the round icon at several sizes into one QIcon. Each picture is painted
 * back to front, so later shapes cover earlier ones.
 */
#include "shell/tekening.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace koersgok {

namespace {

// A bicycle with its rear hub at achter and wheels of radius r.
void TekenFiets(QPainter& p, QPointF achter, qreal r, const QColor& frame, const QColor& band) {
    // Every frame point is an offset in multiples of r from the rear hub; negative y offsets lie
    // above the hubs because screen y grows downwards.
    const qreal wielbasis = 2.55 * r;
    const QPointF voor(achter.x() + wielbasis, achter.y());
    const QPointF trapas(achter.x() + 1.05 * r, achter.y() + 0.05 * r);
    const QPointF zadelbuis(achter.x() + 0.78 * r, achter.y() - 1.15 * r);
    const QPointF balhoofd(voor.x() - 0.42 * r, achter.y() - 1.05 * r);
    const QPointF balhoofdOnder(voor.x() - 0.32 * r, achter.y() - 0.72 * r);

    // Wheels: tyre, rim and spokes.
    for (const QPointF& naaf : {achter, voor}) {
        p.setPen(QPen(band, r * 0.11));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(naaf, r, r);
        p.setPen(QPen(QColor(190, 190, 200), r * 0.035));
        p.drawEllipse(naaf, r * 0.9, r * 0.9);
        p.setPen(QPen(QColor(120, 120, 130), r * 0.015));
        // Sixteen spokes at i·π/8, 22.5 degrees apart, cover the full circle; they stop at 0.88 r,
        // just inside the rim drawn at 0.9 r.
        for (int i = 0; i < 16; ++i) {
            const qreal hoek = i * M_PI / 8;
            p.drawLine(naaf, naaf + QPointF(std::cos(hoek), std::sin(hoek)) * r * 0.88);
        }
        // The hub is filled after the spokes so it covers the point where they all meet.
        p.setBrush(QColor(80, 80, 90));
        p.setPen(Qt::NoPen);
        p.drawEllipse(naaf, r * 0.07, r * 0.07);
    }

    // Frame: rear triangle, main triangle, fork.
    QPen buis(frame, r * 0.09, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(buis);
    p.drawLine(achter, trapas);
    p.drawLine(achter, zadelbuis);
    p.drawLine(trapas, zadelbuis);
    p.drawLine(zadelbuis, balhoofd);
    p.drawLine(trapas, balhoofdOnder);
    p.drawLine(balhoofd, balhoofdOnder);
    p.drawLine(balhoofdOnder, voor);

    // Seat post and saddle, stem and drop handlebar.
    p.setPen(QPen(QColor(60, 60, 70), r * 0.06, Qt::SolidLine, Qt::RoundCap));
    const QPointF zadel = zadelbuis + QPointF(-0.08 * r, -0.22 * r);
    p.drawLine(zadelbuis, zadel);
    p.setPen(QPen(QColor(30, 30, 35), r * 0.1, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(zadel + QPointF(-0.22 * r, 0), zadel + QPointF(0.18 * r, 0.02 * r));
    const QPointF stuur = balhoofd + QPointF(0.12 * r, -0.14 * r);
    p.setPen(QPen(QColor(60, 60, 70), r * 0.06, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(balhoofd, stuur);
    QPainterPath beugel(stuur);
    beugel.cubicTo(stuur + QPointF(0.35 * r, -0.02 * r), stuur + QPointF(0.38 * r, 0.3 * r),
                   stuur + QPointF(0.12 * r, 0.32 * r));
    p.setPen(QPen(QColor(30, 30, 35), r * 0.07, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(beugel);

    // Chainring and crank.
    p.setPen(QPen(QColor(150, 150, 160), r * 0.04));
    p.drawEllipse(trapas, r * 0.2, r * 0.2);
    p.setPen(QPen(QColor(60, 60, 70), r * 0.06, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(trapas, trapas + QPointF(0.12 * r, 0.3 * r));
    p.drawLine(trapas, trapas + QPointF(-0.12 * r, -0.3 * r));
}

} // namespace

QPixmap FietsPlaatje(QSize grootte) {
    QPixmap beeld(grootte);
    const qreal b = grootte.width(), h = grootte.height();
    QPainter p(&beeld);
    p.setRenderHint(QPainter::Antialiasing);

    // The gradient ends at 0.7 h; below that fillRect keeps the end colour, which the hills and
    // road then paint over.
    QLinearGradient lucht(0, 0, 0, h * 0.7);
    lucht.setColorAt(0, QColor(70, 140, 220));
    lucht.setColorAt(1, QColor(200, 228, 250));
    p.fillRect(beeld.rect(), lucht);

    QRadialGradient zon(QPointF(b * 0.8, h * 0.3), h * 0.12);
    zon.setColorAt(0, QColor(255, 250, 200));
    zon.setColorAt(0.6, QColor(255, 225, 120));
    // Alpha 0 at the edge lets the sun fade into the sky instead of ending in a hard circle.
    zon.setColorAt(1, QColor(255, 225, 120, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(zon);
    p.drawEllipse(QPointF(b * 0.8, h * 0.3), h * 0.12, h * 0.12);

    // Far mountains with snow, then green hills.
    QPainterPath bergen;
    bergen.moveTo(0, h * 0.62);
    // Each pair is x and y as fractions of width and height; a smaller y is a higher peak.
    const qreal toppen[][2] = {{0.12, 0.42}, {0.25, 0.52}, {0.42, 0.33}, {0.58, 0.5},
                               {0.72, 0.4},  {0.88, 0.55}, {1.0, 0.47}};
    for (const auto& t : toppen)
        bergen.lineTo(b * t[0], h * t[1]);
    bergen.lineTo(b, h * 0.7);
    bergen.lineTo(0, h * 0.7);
    bergen.closeSubpath();
    p.setBrush(QColor(112, 128, 160));
    p.drawPath(bergen);
    p.setBrush(QColor(250, 250, 255));
    for (const auto& t : toppen) {
        // Only peaks above 0.45 h get a snow cap: here those at 0.42, 0.33 and 0.4, three of the
        // seven.
        if (t[1] > 0.45)
            continue;
        const QPointF top(b * t[0], h * t[1]);
        const QPointF punten[] = {
            top, top + QPointF(-b * 0.045, h * 0.06), top + QPointF(-b * 0.01, h * 0.045),
            top + QPointF(b * 0.02, h * 0.065), top + QPointF(b * 0.045, h * 0.055)};
        p.drawPolygon(punten, 5);
    }
    QPainterPath heuvels;
    heuvels.moveTo(0, h * 0.66);
    heuvels.cubicTo(b * 0.3, h * 0.56, b * 0.55, h * 0.72, b, h * 0.6);
    heuvels.lineTo(b, h);
    heuvels.lineTo(0, h);
    heuvels.closeSubpath();
    QLinearGradient gras(0, h * 0.56, 0, h);
    gras.setColorAt(0, QColor(110, 170, 80));
    gras.setColorAt(1, QColor(60, 120, 50));
    p.setBrush(gras);
    p.drawPath(heuvels);

    // The road, narrowing towards the hills.
    QPainterPath weg;
    weg.moveTo(b * 0.47, h * 0.64);
    // The bottom corners lie at -0.05 b and 1.05 b, outside the pixmap, so the road covers the
    // whole bottom edge while narrowing to 0.04 b at the top.
    weg.cubicTo(b * 0.4, h * 0.72, b * 0.05, h * 0.8, -b * 0.05, h);
    weg.lineTo(b * 1.05, h);
    weg.cubicTo(b * 0.75, h * 0.82, b * 0.5, h * 0.72, b * 0.51, h * 0.64);
    weg.closeSubpath();
    p.setBrush(QColor(95, 95, 100));
    p.drawPath(weg);
    p.setPen(QPen(QColor(245, 245, 245), 2, Qt::DashLine));
    QPainterPath streep;
    streep.moveTo(b * 0.49, h * 0.65);
    streep.cubicTo(b * 0.45, h * 0.74, b * 0.45, h * 0.82, b * 0.5, h);
    p.setBrush(Qt::NoBrush);
    p.drawPath(streep);

    // The rear hub sits 1.27 r left of centre and the front one 2.55 r further, so with h = 200
    // and r = 20 the hubs are 25.4 left and 25.6 right of centre and the wheels touch y = 186, on
    // the road.
    const qreal r = h * 0.1;
    TekenFiets(p, QPointF(b * 0.5 - 1.27 * r, h * 0.83), r, QColor(200, 30, 40),
               QColor(25, 25, 30));
    return beeld;
}

QPixmap IcoonPlaatje(int zijde) {
    QPixmap beeld(zijde, zijde);
    // The pixmap's initial contents are undefined; filling it transparent keeps the corners
    // outside the disc see-through.
    beeld.fill(Qt::transparent);
    QPainter p(&beeld);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient schijf(QPointF(zijde * 0.4, zijde * 0.35), zijde * 0.6);
    schijf.setColorAt(0, QColor(90, 160, 235));
    schijf.setColorAt(1, QColor(25, 80, 160));
    p.setPen(Qt::NoPen);
    p.setBrush(schijf);
    // Inset by half a pixel so the antialiased edge of the disc stays inside the pixmap.
    p.drawEllipse(QRectF(0.5, 0.5, zijde - 1.0, zijde - 1.0));
    const qreal r = zijde * 0.17;
    TekenFiets(p, QPointF(zijde * 0.5 - 1.27 * r, zijde * 0.62), r, QColor(255, 210, 60),
               QColor(20, 20, 25));
    return beeld;
}

QIcon ProgrammaIcoon() {
    QIcon icoon;
    // Several sizes let QIcon choose the closest pixmap for each place the icon is shown.
    for (int zijde : {16, 32, 48, 64, 128})
        icoon.addPixmap(IcoonPlaatje(zijde));
    return icoon;
}

} // namespace koersgok
