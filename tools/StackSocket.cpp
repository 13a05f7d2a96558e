/*
 * Draws the socket's housing and then, hole by hole, its grid of contacts, with pin() giving each
 * centre. The housing is already in the picture's coordinates, so place() gets no offset or angle,
 * and pin() can be used as it is for other drawing.
 */
#include "StackSocket.h"

#include <QLinearGradient>
#include <QPainterPath>

#include <algorithm>

namespace cardphoto {

QPointF StackSocket::pin(int row, int col) const {
    // The half step puts the point mid-cell: a housing 100 wide with margin 10 and 8 columns has a
    // pitch of 10, so column 0 lies 15 from the left edge and column 7 lies 85.
    return {housing.left() + margin + (col + 0.5) * ((housing.width() - 2 * margin) / cols),
            housing.top() + margin + (row + 0.5) * ((housing.height() - 2 * margin) / rows)};
}

void StackSocket::draw(QPainter& p, Pass pass, const CardStyle& style) const {
    if (pass == Pass::Pads)
        return;
    p.save();
    place(p, pass, {}, 0, shadow);
    if (castShadow(p, pass, housing))
        return;
    QLinearGradient g(housing.topLeft(), housing.bottomLeft());
    g.setColorAt(0, shade(style.plastic, shine));
    g.setColorAt(1, shade(style.plastic, -4));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(housing, 2, 2);
    if (style.fineDetail) {
        p.setPen(QPen(QColor(74, 74, 78), 0.8));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(housing.adjusted(0.6, 0.6, -0.6, -0.6), 1.6, 1.6);
    }
    const double colPitch = (housing.width() - 2 * margin) / cols;
    const double rowPitch = (housing.height() - 2 * margin) / rows;
    // The smaller pitch keeps the holes square and, with hole below 1, apart: pitches 10 and 12
    // with hole 0.5 give a side of 5.
    const double side = std::min(colPitch, rowPitch) * hole;
    for (int r = 0; r < rows; ++r)
        for (int col = 0; col < cols; ++col) {
            const QPointF at = pin(r, col);
            const QRectF h(at.x() - side / 2, at.y() - side / 2, side, side);
            // Filled before the hole, which covers all but a rim 0.5 wide.
            if (style.fineDetail)
                p.fillRect(h.adjusted(-0.5, -0.5, 0.5, 0.5), QColor(58, 58, 62));
            p.fillRect(h, holeColour);
            p.fillRect(QRectF(h.left() + side * 0.3, h.top() + side * 0.55, side * 0.4, side * 0.3),
                       shade(style.gold, -40));
        }
    if (style.fineDetail) {
        // Pin 1 mark moulded into the housing.
        QPainterPath tri;
        const QPointF c(housing.left() + 1.6, housing.top() + 1.6);
        tri.moveTo(c);
        tri.lineTo(c + QPointF(4, 0));
        tri.lineTo(c + QPointF(0, 4));
        tri.closeSubpath();
        p.fillPath(tri, QColor(90, 90, 94));
    }
    p.restore();
}

} // namespace cardphoto
