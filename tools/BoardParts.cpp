#include "BoardParts.h"

#include "CardPhotoKit.h"

#include <QLinearGradient>
#include <QPainterPath>

#include <algorithm>
#include <cstdint>

namespace board {

using cardphoto::hash;
using cardphoto::place;
using cardphoto::shade;
using cardphoto::text;

void passive(QPainter& p, Pass pass, Passive kind, QPointF c, double len, double wid,
             double angle) {
    p.save();
    place(p, pass, c, angle, style().lift(kind == Passive::Tantalum ? 1.4 : 0.7));
    const QRectF body(-len / 2, -wid / 2, len, wid);
    if (pass == Pass::Shadow) {
        p.fillRect(body, Qt::black);
        p.restore();
        return;
    }
    const double endLen = kind == Passive::Tantalum ? len * 0.12 : len * 0.22;
    if (pass == Pass::Pads) {
        const double padLen = endLen + 2.2;
        style().pad(p, QRectF(-len / 2 - 1.2, -wid / 2 - 0.7, padLen, wid + 1.4));
        style().pad(p, QRectF(len / 2 + 1.2 - padLen, -wid / 2 - 0.7, padLen, wid + 1.4));
        p.restore();
        return;
    }
    QColor middle;
    switch (kind) {
    case Passive::Resistor:
        middle = QColor(24, 24, 24);
        break;
    case Passive::Capacitor:
        middle = QColor(176, 146, 104);
        break;
    case Passive::Tantalum:
        middle = QColor(222, 172, 46);
        break;
    case Passive::Led:
        middle = QColor(210, 226, 204);
        break;
    case Passive::Ferrite:
        middle = QColor(52, 52, 54);
        break;
    }
    QLinearGradient g(0, -wid / 2, 0, wid / 2);
    g.setColorAt(0, shade(middle, 22));
    g.setColorAt(1, shade(middle, -22));
    p.fillRect(body, g);
    for (int side = 0; side < 2; ++side) {
        const QRectF end = side == 0 ? QRectF(-len / 2, -wid / 2, endLen, wid)
                                     : QRectF(len / 2 - endLen, -wid / 2, endLen, wid);
        QLinearGradient m(0, -wid / 2, 0, wid / 2);
        m.setColorAt(0, QColor(224, 224, 220));
        m.setColorAt(1, QColor(140, 140, 138));
        p.fillRect(end, m);
    }
    if (kind == Passive::Tantalum)
        p.fillRect(QRectF(-len / 2 + endLen, -wid / 2, len * 0.16, wid), QColor(150, 96, 36));
    if (kind == Passive::Led) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(90, 200, 110, 200));
        p.drawEllipse(QPointF(0, 0), wid * 0.32, wid * 0.32);
    }
    if (kind == Passive::Resistor && len >= 9)
        text(p, QStringLiteral("103"), QPointF(0, 0), wid * 0.55, QColor(200, 200, 196));
    p.restore();
}

void crystal(QPainter& p, Pass pass, QPointF c, double len, double wid) {
    p.save();
    place(p, pass, c, 0, style().lift(2.2));
    const QRectF base(-len / 2 - 2, -wid / 2 - 2, len + 4, wid + 4);
    if (pass == Pass::Shadow) {
        p.fillRect(base, Qt::black);
        p.restore();
        return;
    }
    if (pass == Pass::Pads) {
        style().pad(p, QRectF(-len / 2 - 6, -wid * 0.22, 12, wid * 0.44));
        style().pad(p, QRectF(len / 2 - 6, -wid * 0.22, 12, wid * 0.44));
        p.restore();
        return;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(style().plastic);
    p.drawRoundedRect(base, 1.5, 1.5);
    QLinearGradient g(0, -wid / 2, 0, wid / 2);
    g.setColorAt(0, QColor(150, 152, 152));
    g.setColorAt(0.28, QColor(236, 238, 238));
    g.setColorAt(0.5, QColor(196, 198, 198));
    g.setColorAt(1, QColor(104, 106, 108));
    p.setBrush(g);
    p.setPen(QPen(QColor(90, 92, 94), 0.6));
    const QRectF can(-len / 2, -wid / 2, len, wid);
    p.drawRoundedRect(can, wid / 2, wid / 2);
    text(p, QStringLiteral("14.7456"), QPointF(0, 1), wid * 0.3, QColor(70, 70, 74),
         Qt::AlignCenter, 0, true);
    p.restore();
}

void regulator(QPainter& p, Pass pass, QPointF c) {
    p.save();
    place(p, pass, c, 0, style().lift(1.6));
    const QRectF body(-20, -11, 40, 22);
    if (pass == Pass::Shadow) {
        p.fillRect(body, Qt::black);
        p.restore();
        return;
    }
    if (pass == Pass::Pads) {
        for (int i = -1; i <= 1; ++i)
            style().pad(p, QRectF(i * 14 - 3.5, 10, 7, 10));
        style().pad(p, QRectF(-12, -21, 24, 11));
    } else {
        for (int i = -1; i <= 1; ++i)
            CardStyle::lead(p, QRectF(i * 14 - 2.2, 10, 4.4, 7));
        p.save();
        p.rotate(180);
        CardStyle::lead(p, QRectF(-9.5, 10, 19, 7));
        p.restore();
        style().epoxyBody(p, body, 1.0);
        style().marking(p, {QStringLiteral("KV1117"), QStringLiteral("3.3")}, 5.2);
    }
    p.restore();
}

void pinHeader(QPainter& p, Pass pass, QPointF c, int rows, double pitch) {
    p.save();
    const double w = 2 * pitch;
    const double h = rows * pitch;
    const QRectF base(-w / 2, -h / 2, w, h);
    if (pass == Pass::Shadow) {
        place(p, pass, c, 0, style().lift(2.6));
        p.fillRect(base, Qt::black);
        p.restore();
        p.save();
        p.translate(c);
        // The posts throw long thin shadows.
        const double post = pitch * 0.3;
        p.setPen(QPen(Qt::black, post, Qt::SolidLine, Qt::SquareCap));
        for (int r = 0; r < rows; ++r)
            for (int col = 0; col < 2; ++col) {
                const QPointF at((col - 0.5) * pitch, (r - (rows - 1) / 2.0) * pitch);
                p.drawLine(at, at + QPointF(6.5, 8.5));
            }
        p.restore();
        return;
    }
    if (pass == Pass::Pads) { // through-hole: the pads hide under the moulding
        p.restore();
        return;
    }
    p.translate(c);
    QLinearGradient g(base.topLeft(), base.topRight());
    g.setColorAt(0, shade(style().plastic, 14));
    g.setColorAt(1, shade(style().plastic, -6));
    p.fillRect(base, g);
    // The moulding is one block per row, with grooves between.
    for (int r = 1; r < rows; ++r) {
        const double y = -h / 2 + r * pitch;
        p.setPen(QPen(QColor(12, 12, 14), 0.8));
        p.drawLine(QPointF(-w / 2, y), QPointF(w / 2, y));
        p.setPen(QPen(QColor(62, 62, 66), 0.5));
        p.drawLine(QPointF(-w / 2, y + 0.7), QPointF(w / 2, y + 0.7));
    }
    p.setPen(QPen(QColor(70, 70, 74), 0.6));
    p.setBrush(Qt::NoBrush);
    p.drawRect(base.adjusted(0.3, 0.3, -0.3, -0.3));
    const double post = pitch * 0.32;
    for (int r = 0; r < rows; ++r)
        for (int col = 0; col < 2; ++col) {
            const QPointF at((col - 0.5) * pitch, (r - (rows - 1) / 2.0) * pitch);
            const QRectF outer(at.x() - post / 2, at.y() - post / 2, post, post);
            QLinearGradient pg(outer.topLeft(), outer.bottomRight());
            pg.setColorAt(0, shade(style().gold, 30));
            pg.setColorAt(1, shade(style().gold, -70));
            p.fillRect(outer, pg);
            const QRectF tip = outer.adjusted(post * 0.28, post * 0.28, -post * 0.28, -post * 0.28);
            p.fillRect(tip, shade(style().gold, 36));
        }
    p.restore();
}

void stackSocket(QPainter& p, Pass pass, const QRectF& housing, int rows, int cols) {
    p.save();
    if (pass == Pass::Shadow) {
        p.translate(5, 6.5);
        p.fillRect(housing, Qt::black);
        p.restore();
        return;
    }
    if (pass == Pass::Pads) {
        p.restore();
        return;
    }
    QLinearGradient g(housing.topLeft(), housing.bottomLeft());
    g.setColorAt(0, shade(style().plastic, 16));
    g.setColorAt(1, shade(style().plastic, -4));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(housing, 2, 2);
    p.setPen(QPen(QColor(74, 74, 78), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(housing.adjusted(0.6, 0.6, -0.6, -0.6), 1.6, 1.6);
    const double margin = 3.2;
    const double colPitch = (housing.width() - 2 * margin) / cols;
    const double rowPitch = (housing.height() - 2 * margin) / rows;
    const double hole = std::min(colPitch, rowPitch) * 0.62;
    for (int r = 0; r < rows; ++r)
        for (int col = 0; col < cols; ++col) {
            const QPointF at(housing.left() + margin + (col + 0.5) * colPitch,
                             housing.top() + margin + (r + 0.5) * rowPitch);
            const QRectF h(at.x() - hole / 2, at.y() - hole / 2, hole, hole);
            p.fillRect(h.adjusted(-0.5, -0.5, 0.5, 0.5), QColor(58, 58, 62));
            p.fillRect(h, QColor(8, 8, 9));
            p.fillRect(QRectF(h.left() + hole * 0.3, h.top() + hole * 0.55, hole * 0.4, hole * 0.3),
                       shade(style().gold, -40));
        }
    // Pin 1 mark moulded into the housing.
    QPainterPath tri;
    const QPointF c(housing.left() + 1.6, housing.top() + 1.6);
    tri.moveTo(c);
    tri.lineTo(c + QPointF(4, 0));
    tri.lineTo(c + QPointF(0, 4));
    tri.closeSubpath();
    p.fillPath(tri, QColor(90, 90, 94));
    p.restore();
}

void dipSwitch(QPainter& p, Pass pass, QPointF c) {
    p.save();
    place(p, pass, c, 0, style().lift(1.8));
    const QRectF body(-11.5, -8, 23, 16);
    if (pass == Pass::Shadow) {
        p.fillRect(body, Qt::black);
        p.restore();
        return;
    }
    const double leadX[] = {-5.5, 5.5};
    if (pass == Pass::Pads) {
        for (double x : leadX) {
            style().pad(p, QRectF(x - 2, -11.5, 4, 4.5));
            style().pad(p, QRectF(x - 2, 7, 4, 4.5));
        }
        p.restore();
        return;
    }
    for (double x : leadX) {
        CardStyle::lead(p, QRectF(x - 1.4, -10.5, 2.8, 3));
        p.save();
        p.rotate(180);
        CardStyle::lead(p, QRectF(-x - 1.4, 7.5, 2.8, 3));
        p.restore();
    }
    QLinearGradient g(body.topLeft(), body.bottomRight());
    g.setColorAt(0, QColor(226, 62, 52));
    g.setColorAt(1, QColor(160, 26, 24));
    p.setPen(QPen(QColor(120, 18, 16), 0.5));
    p.setBrush(g);
    p.drawRoundedRect(body, 1.8, 1.8);
    text(p, QStringLiteral("ON"), QPointF(-9.9, -4.9), 4.8, QColor(250, 250, 246),
         Qt::AlignLeft | Qt::AlignVCenter, 0, true);
    for (double x : leadX) {
        const QRectF slot(x - 3.2, -2.2, 6.4, 8.6);
        p.fillRect(slot, QColor(58, 8, 8));
        QLinearGradient lg(slot.left(), 0, slot.right(), 0);
        lg.setColorAt(0, QColor(255, 255, 252));
        lg.setColorAt(1, QColor(196, 196, 190));
        p.setPen(QPen(QColor(150, 150, 146), 0.4));
        p.setBrush(lg);
        p.drawRoundedRect(QRectF(slot.left() + 0.6, slot.center().y() + 0.2, 5.2, 3.8), 0.6, 0.6);
    }
    p.restore();
}

void labelSticker(QPainter& p, Pass pass) {
    const QRectF r(96, 368, 44, 20);
    if (pass == Pass::Shadow) {
        p.fillRect(r.translated(0.6, 0.8), Qt::black);
        return;
    }
    if (pass != Pass::Body)
        return;
    p.fillRect(r, QColor(240, 240, 232));
    uint32_t seed = 7;
    double x = r.left() + 3;
    while (x < r.right() - 4) {
        seed = hash(seed);
        const double w = 0.5 + (seed % 3) * 0.45;
        p.fillRect(QRectF(x, r.top() + 2.5, w, 9), QColor(30, 30, 30));
        x += w + 0.6 + ((seed >> 8) % 2) * 0.6;
    }
    text(p, QStringLiteral("S/N 40217"), QPointF(r.center().x(), r.bottom() - 4), 4.4,
         QColor(30, 30, 30));
}

} // namespace board
