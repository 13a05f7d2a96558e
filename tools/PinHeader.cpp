/*
 * Draws the header round its own centre, with postAt as the one source of post positions for both
 * the drawing and pin. The shadow pass lays down the moulding's shadow and, with fineDetail on,
 * the posts' shadows. The body pass paints the moulding, then its grooves and rim, then the posts
 * on top.
 */
#include "PinHeader.h"

#include <QLinearGradient>

namespace cardphoto {

namespace {

// A post's place relative to the header's centre.
QPointF postAt(int rows, double pitch, int row, int col) {
    // Column 0 is half a pitch left of the centre and column 1 half a pitch right. With 20 rows at
    // pitch 14.5, row 0 is at y = -9.5 * 14.5 = -137.75.
    return {(col - 0.5) * pitch, (row - (rows - 1) / 2.0) * pitch};
}

} // namespace

QPointF PinHeader::pin(int row, int col) const {
    return centre + postAt(rows, pitch, row, col);
}

void PinHeader::draw(QPainter& p, Pass pass, const CardStyle& style) const {
    if (pass == Pass::Pads)
        return;
    p.save();
    const double w = 2 * pitch;
    const double h = rows * pitch;
    const QRectF base(-w / 2, -h / 2, w, h);
    if (pass == Pass::Shadow) {
        place(p, pass, centre, 0, shadow);
        p.fillRect(base, Qt::black);
        p.restore();
        if (!style.fineDetail)
            return;
        // These shadows start at the foot of each post, so the frame placed with the moulding's
        // shadow offset is given up for one at the plain centre.
        p.save();
        p.translate(centre);
        // The posts throw long thin shadows.
        p.setPen(QPen(Qt::black, pitch * 0.3, Qt::SolidLine, Qt::SquareCap));
        for (int r = 0; r < rows; ++r)
            for (int col = 0; col < 2; ++col) {
                const QPointF at = postAt(rows, pitch, r, col);
                p.drawLine(at, at + QPointF(6.5, 8.5));
            }
        p.restore();
        return;
    }
    p.translate(centre);
    QLinearGradient g(base.topLeft(), base.topRight());
    g.setColorAt(0, shade(style.plastic, shine));
    g.setColorAt(1, shade(style.plastic, -6));
    p.fillRect(base, g);
    // The moulding is one block per row, with grooves between.
    for (int r = 1; r < rows; ++r) {
        // Halfway between two rows of posts: with 20 rows at 14.5, the first groove is at -145 +
        // 14.5 = -130.5, between posts at -137.75 and -123.25. A single row gets no groove.
        const double y = -h / 2 + r * pitch;
        p.setPen(QPen(QColor(12, 12, 14), 0.8));
        p.drawLine(QPointF(-w / 2, y), QPointF(w / 2, y));
        if (style.fineDetail) {
            p.setPen(QPen(QColor(62, 62, 66), 0.5));
            p.drawLine(QPointF(-w / 2, y + 0.7), QPointF(w / 2, y + 0.7));
        }
    }
    if (style.fineDetail) {
        p.setPen(QPen(QColor(70, 70, 74), 0.6));
        p.setBrush(Qt::NoBrush);
        p.drawRect(base.adjusted(0.3, 0.3, -0.3, -0.3));
    }
    const double side = pitch * post;
    for (int r = 0; r < rows; ++r)
        for (int col = 0; col < 2; ++col) {
            const QPointF at = postAt(rows, pitch, r, col);
            const QRectF outer(at.x() - side / 2, at.y() - side / 2, side, side);
            QLinearGradient pg(outer.topLeft(), outer.bottomRight());
            pg.setColorAt(0, shade(style.gold, 30));
            pg.setColorAt(1, shade(style.gold, -70));
            p.fillRect(outer, pg);
            // The inset of 0.28 on every side leaves a bright tip 0.44 of the post's width.
            if (style.fineDetail)
                p.fillRect(outer.adjusted(side * 0.28, side * 0.28, -side * 0.28, -side * 0.28),
                           shade(style.gold, 36));
        }
    p.restore();
}

} // namespace cardphoto
