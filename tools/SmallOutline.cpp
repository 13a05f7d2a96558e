/*
 * Draws a chip around its own centre, once per pass, and gives the points where traces meet its
 * pins. Both methods space the pins by the same formula, so a change to one must be matched in the
 * other.
 */
#include "SmallOutline.h"

#include <algorithm>

namespace cardphoto {

QPointF SmallOutline::pin(bool upper, int i) const {
    // Centres the row on the chip: 4 pins at pitch 10 lie at -15, -5, 5 and 15.
    const double x = (i - (perSide - 1) / 2.0) * pitch;
    const double y = width / 2 + leadLength * 0.6;
    return mapped(centre, angle, QPointF(x, upper ? -y : y));
}

void SmallOutline::draw(QPainter& p, Pass pass, const CardStyle& style,
                        const QStringList& lines) const {
    p.save();
    place(p, pass, centre, angle, style.lift(1.6));
    const QRectF bodyRect(-length / 2, -width / 2, length, width);
    if (castShadow(p, pass, bodyRect.adjusted(-0.5, -1, 0.5, 1)))
        return;
    for (int side = 0; side < 2; ++side) {
        p.save();
        // The second round, turned by 180 degrees, makes the lower side. The row is symmetric, so
        // its leads still match pin().
        p.rotate(180.0 * side);
        for (int i = 0; i < perSide; ++i) {
            const double x = (i - (perSide - 1) / 2.0) * pitch;
            const double h = width / 2;
            if (pass == Pass::Pads)
                style.pad(p, QRectF(x - pitch * 0.3, -h - leadLength - 1.2, pitch * 0.6,
                                    leadLength + 1.8));
            else
                style.chipLead(p, QRectF(x - pitch * 0.2, -h - leadLength + 0.3, pitch * 0.4,
                                         leadLength - 0.1));
        }
        p.restore();
    }
    // Painted after the leads, so the body covers their inner ends, which reach 0.2 under its
    // edge.
    if (pass == Pass::Body) {
        style.epoxyBody(p, bodyRect, 1.0);
        style.dimple(p, QPointF(-length / 2 + 3.2, width / 2 - 3.2), 1.4);
        style.marking(p, lines, std::min(width * 0.2, 6.0));
    }
    p.restore();
}

} // namespace cardphoto
