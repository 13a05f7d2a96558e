#include "QuadFlatPack.h"

namespace board {

using cardphoto::mapped;
using cardphoto::place;

QPointF QuadFlatPack::pin(int side, int i) const {
    const double x = (i - (perSide - 1) / 2.0) * pitch;
    return mapped(centre, 90.0 * side, QPointF(x, -body / 2 - leadLength * 0.6));
}

void QuadFlatPack::draw(QPainter& p, Pass pass, const QStringList& lines) const {
    p.save();
    place(p, pass, centre, 0, style().lift(1.6));
    const double h = body / 2;
    if (pass == Pass::Shadow) {
        p.fillRect(QRectF(-h - 1, -h - 1, body + 2, body + 2), Qt::black);
        p.restore();
        return;
    }
    for (int side = 0; side < 4; ++side) {
        p.save();
        p.rotate(90.0 * side);
        for (int i = 0; i < perSide; ++i) {
            const double x = (i - (perSide - 1) / 2.0) * pitch;
            if (pass == Pass::Pads)
                style().pad(p, QRectF(x - pitch * 0.3, -h - leadLength - 1.2, pitch * 0.6,
                                      leadLength + 1.6));
            else
                CardStyle::lead(p, QRectF(x - pitch * 0.2, -h - leadLength + 0.4, pitch * 0.4,
                                          leadLength - 0.2));
        }
        p.restore();
    }
    if (pass == Pass::Body) {
        style().epoxyBody(p, QRectF(-h, -h, body, body), 1.2);
        CardStyle::dimple(p, QPointF(-h + body * 0.11, -h + body * 0.11), body * 0.045);
        style().marking(p, lines, body * 0.095, QPointF(0, body * 0.04));
    }
    p.restore();
}

} // namespace board
