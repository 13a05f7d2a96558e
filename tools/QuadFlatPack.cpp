/*
 * Describes one side of the chip, the top, and turns it by quarter turns for the other three. pin
 * does this for a single point and draw for whole rows of pads or leads, so both must keep the
 * same spacing along x. The body, dimple and printing follow once, unturned, in the body pass.
 */
#include "QuadFlatPack.h"

namespace cardphoto {

QPointF QuadFlatPack::pin(int side, int i) const {
    const double x = (i - (perSide - 1) / 2.0) * pitch;
    return mapped(centre, 90.0 * side, QPointF(x, -body / 2 - leadLength * 0.6));
}

void QuadFlatPack::draw(QPainter& p, Pass pass, const CardStyle& style,
                        const QStringList& lines) const {
    p.save();
    place(p, pass, centre, 0, fit.shadow);
    const double h = body / 2;
    if (castShadow(p, pass, QRectF(-h - 1, -h - 1, body + 2, body + 2)))
        return;
    for (int side = 0; side < 4; ++side) {
        p.save();
        // Turning clockwise keeps the pin order running round the chip: down the right side, then
        // leftwards along the bottom.
        p.rotate(90.0 * side);
        for (int i = 0; i < perSide; ++i) {
            const double x = (i - (perSide - 1) / 2.0) * pitch;
            // With leads of 5.5, padBeyond 1.5 and padExtra 2, a pad runs from 7 outside the body
            // to 0.5 under it.
            if (pass == Pass::Pads)
                style.pad(p, QRectF(x - pitch * 0.3, -h - leadLength - fit.padBeyond, pitch * 0.6,
                                    leadLength + fit.padExtra));
            else
                style.chipLead(p, QRectF(x - pitch * 0.2, -h - leadLength + fit.leadInset,
                                         pitch * 0.4, leadLength - fit.leadShort));
        }
        p.restore();
    }
    if (pass == Pass::Body) {
        style.epoxyBody(p, QRectF(-h, -h, body, body), 1.2);
        style.dimple(p, QPointF(-h + body * fit.dimpleAt, -h + body * fit.dimpleAt),
                     body * fit.dimpleSize);
        style.marking(p, lines, body * fit.markingSize, QPointF(0, body * fit.markingDrop));
    }
    p.restore();
}

} // namespace cardphoto
