/*
 * Carries out the small drawing steps with one style's colours, pens and gradients. Callers pass
 * places and sizes in the painter's current coordinates, so a part that has been moved or turned
 * takes its pads and leads along. The silkscreen steps leave the painter as they found it, while
 * round pads, bodies, dimples and mounting holes leave their own pen and brush set.
 */
#include "CardStyle.h"

#include "CardPhotoKit.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace cardphoto {

QPointF CardStyle::lift(double height) const {
    return {height * shadowSlant.x(), height * shadowSlant.y()};
}

void CardStyle::silkText(QPainter& p, const QString& s, QPointF at, double size,
                         Qt::Alignment align, double angle, bool bold) const {
    text(p, s, at, size, silk, align, angle, bold);
}

void CardStyle::silkRect(QPainter& p, const QRectF& r, double width) const {
    p.save();
    // Square joins or others come from silkJoin, as the corners of a closed rectangle are joins
    // and not caps.
    p.setPen(QPen(silk, width, Qt::SolidLine, Qt::SquareCap, silkJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
    p.restore();
}

void CardStyle::silkLine(QPainter& p, QPointF a, QPointF b, double width) const {
    p.save();
    p.setPen(QPen(silk, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(a, b);
    p.restore();
}

void CardStyle::pad(QPainter& p, const QRectF& r) const {
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setStops(padShine);
    p.fillRect(r, g);
}

void CardStyle::roundPad(QPainter& p, QPointF c, double r) const {
    // The bright centre sits up and to the left by 0.3 r on each axis: for r = 16 that is 4.8,
    // with the gradient reaching 20.8.
    QRadialGradient g(c - QPointF(r * 0.3, r * 0.3), r * 1.3);
    g.setStops(roundPadShine);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, r, r);
}

void CardStyle::lead(QPainter& p, const QRectF& r) {
    QLinearGradient g(r.center().x(), r.top(), r.center().x(), r.bottom());
    g.setColorAt(0, QColor(222, 222, 216));
    g.setColorAt(0.55, QColor(176, 176, 172));
    g.setColorAt(1, QColor(110, 110, 108));
    p.fillRect(r, g);
}

void CardStyle::epoxyBody(QPainter& p, const QRectF& r, double radius) const {
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setStops(epoxyShine);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(r, radius, radius);
    // The moulded edge catches the light.
    p.setPen(QPen(epoxyEdge, 0.7));
    p.setBrush(Qt::NoBrush);
    // Inset by 0.6, the 0.7 wide line stays inside the body's outline.
    p.drawRoundedRect(r.adjusted(0.6, 0.6, -0.6, -0.6), radius, radius);
}

void CardStyle::chipLead(QPainter& p, const QRectF& r) const {
    // lead() uses fixed greys, so flatLead matters only without fineDetail.
    if (fineDetail)
        lead(p, r);
    else
        p.fillRect(r, flatLead);
}

void CardStyle::dimple(QPainter& p, QPointF c, double r) const {
    p.setPen(dimpleRim);
    p.setBrush(dimpleColour);
    p.drawEllipse(c, r, r);
}

void CardStyle::marking(QPainter& p, const QStringList& lines, double size, QPointF centre) const {
    const double step = size * 1.35;
    // Starts half the block's height above the centre. Two lines of size 5.2 are 7.02 apart and
    // land at -3.51 and 3.51; an empty list draws nothing.
    double y = centre.y() - step * (lines.size() - 1) / 2.0;
    for (const QString& line : lines) {
        text(p, line, QPointF(centre.x(), y), size, markingInk, Qt::AlignCenter, 0, false,
             QStringLiteral("DejaVu Sans Mono"));
        y += step;
    }
}

// Works from the ring inwards, so the bore has to come last. The vias have no outline because
// roundPad() leaves the painter without a pen.
void CardStyle::mountingHole(QPainter& p, QPointF c) const {
    roundPad(p, c, mountingRing);
    p.setBrush(QColor(90, 92, 90));
    for (int i = 0; i < mountingVias; ++i) {
        // Spreads the vias evenly, starting at the right: eight of them stand 45 degrees apart.
        // With none, the loop never runs.
        const double a = i * 2 * std::numbers::pi / mountingVias;
        p.drawEllipse(c + QPointF(std::cos(a), std::sin(a)) * (mountingRing * 0.8), 0.9, 0.9);
    }
    // The gradient's centre is shifted down and to the right, so the stops near 1 fall on the
    // bore's upper left.
    QRadialGradient g(c + QPointF(2, 2), 10);
    g.setStops(mountingDepth);
    p.setBrush(g);
    p.setPen(QPen(QColor(120, 120, 116), 1.0));
    p.drawEllipse(c, mountingBore, mountingBore);
}

} // namespace cardphoto
