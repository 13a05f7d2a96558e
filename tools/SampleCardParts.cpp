#include "SampleCardParts.h"

#include "CardPhotoKit.h"
#include "SampleCardStyle.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>

namespace samplecard {

using cardphoto::shade;
using cardphoto::text;

Draw soic(QPointF c, double length, double width, int perSide, double pitch, double angle,
          QStringList lines) {
    return [=](QPainter& p, bool shadow) {
        p.save();
        p.translate(c);
        p.rotate(angle);
        const QRectF body(-length / 2, -width / 2, length, width);
        if (shadow) {
            p.fillRect(body.adjusted(-0.5, -1, 0.5, 1), Qt::black);
            p.restore();
            return;
        }
        for (int side = 0; side < 2; ++side) {
            for (int i = 0; i < perSide; ++i) {
                const double x = (i - (perSide - 1) / 2.0) * pitch;
                const double y = side == 0 ? -width / 2 - 5.5 : width / 2 + 0.5;
                style().pad(p, QRectF(x - pitch * 0.3, y - 0.8, pitch * 0.6, 6.6));
                QLinearGradient g(0, y, 0, y + 5);
                g.setColorAt(0, QColor(222, 222, 216));
                g.setColorAt(1, QColor(120, 120, 116));
                p.fillRect(QRectF(x - pitch * 0.2, y, pitch * 0.4, 5), g);
            }
        }
        style().epoxyBody(p, body);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 30, 32));
        p.drawEllipse(QPointF(-length / 2 + 3.5, width / 2 - 3.5), 1.5, 1.5);
        style().marking(p, lines, std::min(width * 0.2, 5.6), QPointF(0, 0));
        p.restore();
    };
}

Draw qfp(QPointF c, double body, int perSide, double pitch, QStringList lines) {
    return [=](QPainter& p, bool shadow) {
        p.save();
        p.translate(c);
        const double h = body / 2;
        if (shadow) {
            p.fillRect(QRectF(-h - 1, -h - 1, body + 2, body + 2), Qt::black);
            p.restore();
            return;
        }
        for (int side = 0; side < 4; ++side) {
            p.save();
            p.rotate(90.0 * side);
            for (int i = 0; i < perSide; ++i) {
                const double x = (i - (perSide - 1) / 2.0) * pitch;
                style().pad(p, QRectF(x - pitch * 0.3, -h - 7, pitch * 0.6, 7.5));
                p.fillRect(QRectF(x - pitch * 0.2, -h - 5.5, pitch * 0.4, 5.5),
                           QColor(190, 190, 186));
            }
            p.restore();
        }
        style().epoxyBody(p, QRectF(-h, -h, body, body), 1.2);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 30, 32));
        p.drawEllipse(QPointF(-h + body * 0.12, -h + body * 0.12), body * 0.05, body * 0.05);
        style().marking(p, lines, body * 0.1, QPointF(0, body * 0.05));
        p.restore();
    };
}

Draw passive(QPointF c, double angle, bool capacitor) {
    return [=](QPainter& p, bool shadow) {
        p.save();
        p.translate(c);
        p.rotate(angle);
        const QRectF body(-4.5, -2.3, 9, 4.6);
        if (shadow) {
            p.fillRect(body, Qt::black);
            p.restore();
            return;
        }
        style().pad(p, QRectF(-6.2, -3, 4, 6));
        style().pad(p, QRectF(2.2, -3, 4, 6));
        const QColor middle = capacitor ? QColor(170, 140, 100) : QColor(26, 26, 26);
        QLinearGradient g(0, -2.3, 0, 2.3);
        g.setColorAt(0, shade(middle, 20));
        g.setColorAt(1, shade(middle, -20));
        p.fillRect(body, g);
        p.fillRect(QRectF(-4.5, -2.3, 2, 4.6), QColor(210, 210, 206));
        p.fillRect(QRectF(2.5, -2.3, 2, 4.6), QColor(210, 210, 206));
        p.restore();
    };
}

Draw pinHeader(QPointF c, int rows, double pitch) {
    return [=](QPainter& p, bool shadow) {
        p.save();
        p.translate(c);
        const double w = 2 * pitch;
        const double h = rows * pitch;
        const QRectF base(-w / 2, -h / 2, w, h);
        if (shadow) {
            p.translate(4, 5);
            p.fillRect(base, Qt::black);
            p.restore();
            return;
        }
        QLinearGradient g(base.topLeft(), base.topRight());
        g.setColorAt(0, shade(style().plastic, 16));
        g.setColorAt(1, shade(style().plastic, -6));
        p.fillRect(base, g);
        for (int r = 1; r < rows; ++r) {
            const double y = -h / 2 + r * pitch;
            p.setPen(QPen(QColor(12, 12, 14), 0.8));
            p.drawLine(QPointF(-w / 2, y), QPointF(w / 2, y));
        }
        const double post = pitch * 0.34;
        for (int r = 0; r < rows; ++r)
            for (int col = 0; col < 2; ++col) {
                const QPointF at((col - 0.5) * pitch, (r - (rows - 1) / 2.0) * pitch);
                const QRectF outer(at.x() - post / 2, at.y() - post / 2, post, post);
                QLinearGradient pg(outer.topLeft(), outer.bottomRight());
                pg.setColorAt(0, shade(style().gold, 30));
                pg.setColorAt(1, shade(style().gold, -70));
                p.fillRect(outer, pg);
            }
        p.restore();
    };
}

Draw busSocket(QRectF housing, int rows, int cols) {
    return [=](QPainter& p, bool shadow) {
        if (shadow) {
            p.fillRect(housing.translated(4, 5), Qt::black);
            return;
        }
        QLinearGradient g(housing.topLeft(), housing.bottomLeft());
        g.setColorAt(0, shade(style().plastic, 18));
        g.setColorAt(1, shade(style().plastic, -4));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(housing, 2, 2);
        const double margin = 3;
        const double colPitch = (housing.width() - 2 * margin) / cols;
        const double rowPitch = (housing.height() - 2 * margin) / rows;
        const double hole = std::min(colPitch, rowPitch) * 0.6;
        for (int r = 0; r < rows; ++r)
            for (int col = 0; col < cols; ++col) {
                const QPointF at(housing.left() + margin + (col + 0.5) * colPitch,
                                 housing.top() + margin + (r + 0.5) * rowPitch);
                const QRectF h(at.x() - hole / 2, at.y() - hole / 2, hole, hole);
                p.fillRect(h, QColor(6, 6, 7));
                p.fillRect(
                    QRectF(h.left() + hole * 0.3, h.top() + hole * 0.55, hole * 0.4, hole * 0.3),
                    shade(style().gold, -40));
            }
    };
}

Draw terminal(QPointF c, int ways) {
    return [=](QPainter& p, bool shadow) {
        p.save();
        p.translate(c);
        const double pitch = 34;
        const QRectF body(-ways * pitch / 2, -20, ways * pitch, 40);
        if (shadow) {
            p.translate(5, 6);
            p.fillRect(body, Qt::black);
            p.restore();
            return;
        }
        QLinearGradient g(body.topLeft(), body.bottomLeft());
        g.setColorAt(0, QColor(60, 150, 90));
        g.setColorAt(1, QColor(30, 100, 58));
        p.setPen(QPen(QColor(22, 70, 40), 0.8));
        p.setBrush(g);
        p.drawRoundedRect(body, 2.5, 2.5);
        for (int i = 0; i < ways; ++i) {
            const double x = body.left() + (i + 0.5) * pitch;
            // The wire entry, dark, and the screw head with its slot.
            p.fillRect(QRectF(x - 9, -19, 18, 9), QColor(14, 36, 22));
            QRadialGradient screw(QPointF(x - 3, 3), 14);
            screw.setColorAt(0, QColor(236, 236, 232));
            screw.setColorAt(1, QColor(120, 120, 118));
            p.setPen(QPen(QColor(80, 80, 78), 0.6));
            p.setBrush(screw);
            p.drawEllipse(QPointF(x, 6), 10, 10);
            p.setPen(QPen(QColor(60, 60, 58), 2.2));
            p.drawLine(QPointF(x - 7, 1), QPointF(x + 7, 11));
        }
        p.restore();
    };
}

Draw trimmer(QPointF c, double angle) {
    return [=](QPainter& p, bool shadow) {
        p.save();
        p.translate(c);
        const QRectF body(-12, -12, 24, 24);
        if (shadow) {
            p.translate(3, 4);
            p.fillRect(body, Qt::black);
            p.restore();
            return;
        }
        style().pad(p, QRectF(-14, 9, 6, 6));
        style().pad(p, QRectF(8, 9, 6, 6));
        style().pad(p, QRectF(-3, -15, 6, 5));
        QLinearGradient g(body.topLeft(), body.bottomRight());
        g.setColorAt(0, QColor(70, 120, 210));
        g.setColorAt(1, QColor(30, 66, 150));
        p.setPen(QPen(QColor(20, 44, 100), 0.6));
        p.setBrush(g);
        p.drawRoundedRect(body, 1.5, 1.5);
        QRadialGradient rotor(QPointF(-2, -2), 11);
        rotor.setColorAt(0, QColor(250, 250, 246));
        rotor.setColorAt(1, QColor(186, 186, 180));
        p.setBrush(rotor);
        p.setPen(QPen(QColor(140, 140, 136), 0.6));
        p.drawEllipse(QPointF(0, 0), 8.5, 8.5);
        p.rotate(angle);
        p.setPen(QPen(QColor(70, 70, 68), 2.0));
        p.drawLine(QPointF(-6, 0), QPointF(6, 0));
        p.drawLine(QPointF(0, -6), QPointF(0, 6));
        p.restore();
    };
}

Draw dipSwitch(QPointF c) {
    return [=](QPainter& p, bool shadow) {
        p.save();
        p.translate(c);
        const QRectF body(-17, -9, 34, 18);
        if (shadow) {
            p.translate(2, 3);
            p.fillRect(body, Qt::black);
            p.restore();
            return;
        }
        const double leadX[] = {-10, 0, 10};
        for (double x : leadX) {
            style().pad(p, QRectF(x - 2, -13, 4, 5));
            style().pad(p, QRectF(x - 2, 8, 4, 5));
        }
        QLinearGradient g(body.topLeft(), body.bottomRight());
        g.setColorAt(0, QColor(226, 62, 52));
        g.setColorAt(1, QColor(160, 26, 24));
        p.setPen(QPen(QColor(120, 18, 16), 0.5));
        p.setBrush(g);
        p.drawRoundedRect(body, 1.8, 1.8);
        text(p, QStringLiteral("ON"), QPointF(-15.5, -6), 4.6, QColor(250, 250, 246),
             Qt::AlignLeft | Qt::AlignVCenter, 0, true);
        for (double x : leadX) {
            const QRectF slot(x - 3.4, -2.6, 6.8, 10);
            p.fillRect(slot, QColor(58, 8, 8));
            p.setPen(QPen(QColor(150, 150, 146), 0.4));
            p.setBrush(QColor(240, 240, 236));
            p.drawRoundedRect(QRectF(slot.left() + 0.6, slot.center().y() + 0.2, 5.6, 4.4), 0.6,
                              0.6);
        }
        p.restore();
    };
}

Draw oscillator(QPointF c) {
    return [=](QPainter& p, bool shadow) {
        p.save();
        p.translate(c);
        const QRectF can(-11, -8, 22, 16);
        if (shadow) {
            p.translate(2, 3);
            p.fillRect(can, Qt::black);
            p.restore();
            return;
        }
        QLinearGradient g(can.topLeft(), can.bottomRight());
        g.setColorAt(0, QColor(238, 238, 236));
        g.setColorAt(1, QColor(140, 140, 140));
        p.setPen(QPen(QColor(100, 100, 100), 0.6));
        p.setBrush(g);
        p.drawRoundedRect(can, 2, 2);
        text(p, QStringLiteral("8.000"), QPointF(0, 0), 4.6, QColor(60, 60, 64));
        p.restore();
    };
}

} // namespace samplecard
