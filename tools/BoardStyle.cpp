#include "BoardStyle.h"

#include "CardPhotoKit.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QTransform>

#include <cmath>
#include <numbers>

namespace board {

using cardphoto::shade;
using cardphoto::text;

void silkText(QPainter& p, const QString& s, QPointF at, double size, Qt::Alignment align,
              double angle, bool bold) {
    text(p, s, at, size, Silk, align, angle, bold);
}

void silkRect(QPainter& p, const QRectF& r, double width) {
    p.save();
    p.setPen(QPen(Silk, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
    p.restore();
}

void silkLine(QPainter& p, QPointF a, QPointF b, double width) {
    p.save();
    p.setPen(QPen(Silk, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(a, b);
    p.restore();
}

void place(QPainter& p, Pass pass, QPointF centre, double angle, double height) {
    p.translate(centre);
    if (pass == Pass::Shadow)
        p.translate(height * 0.7, height * 0.9);
    p.rotate(angle);
}

QPointF mapped(QPointF centre, double angle, QPointF local) {
    QTransform t;
    t.translate(centre.x(), centre.y());
    t.rotate(angle);
    return t.map(local);
}

void pad(QPainter& p, const QRectF& r) {
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, shade(Solder, 22));
    g.setColorAt(0.5, Solder);
    g.setColorAt(1, shade(Solder, -38));
    p.fillRect(r, g);
}

void roundPad(QPainter& p, QPointF c, double r) {
    QRadialGradient g(c - QPointF(r * 0.3, r * 0.3), r * 1.3);
    g.setColorAt(0, shade(Solder, 30));
    g.setColorAt(1, shade(Solder, -40));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, r, r);
}

void lead(QPainter& p, const QRectF& r) {
    QLinearGradient g(r.center().x(), r.top(), r.center().x(), r.bottom());
    g.setColorAt(0, QColor(222, 222, 216));
    g.setColorAt(0.55, QColor(176, 176, 172));
    g.setColorAt(1, QColor(110, 110, 108));
    p.fillRect(r, g);
}

void epoxyBody(QPainter& p, const QRectF& r, double radius) {
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, shade(Epoxy, 8));
    g.setColorAt(1, shade(Epoxy, -10));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(r, radius, radius);
    // The moulded edge catches the light.
    p.setPen(QPen(QColor(78, 78, 80, 150), 0.7));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(0.6, 0.6, -0.6, -0.6), radius, radius);
}

void dimple(QPainter& p, QPointF c, double r) {
    p.setPen(QPen(QColor(66, 66, 68), 0.5));
    p.setBrush(QColor(28, 28, 30));
    p.drawEllipse(c, r, r);
}

void marking(QPainter& p, const QStringList& lines, double size, QPointF centre) {
    const double step = size * 1.35;
    double y = centre.y() - step * (lines.size() - 1) / 2.0;
    for (const QString& line : lines) {
        text(p, line, QPointF(centre.x(), y), size, Marking, Qt::AlignCenter, 0, false,
             QStringLiteral("DejaVu Sans Mono"));
        y += step;
    }
}

void via(QPainter& p, QPointF c, double r) {
    p.setPen(Qt::NoPen);
    p.setBrush(MaskOverCopper);
    p.drawEllipse(c, r, r);
    p.setBrush(QColor(18, 60, 34));
    p.drawEllipse(c, r * 0.42, r * 0.42);
}

void mountingHole(QPainter& p, QPointF c) {
    roundPad(p, c, 16);
    p.setBrush(QColor(90, 92, 90));
    for (int i = 0; i < 8; ++i) {
        const double a = i * std::numbers::pi / 4;
        p.drawEllipse(c + QPointF(std::cos(a), std::sin(a)) * 12.8, 0.9, 0.9);
    }
    QRadialGradient g(c + QPointF(2, 2), 10);
    g.setColorAt(0, shade(Mat, -18));
    g.setColorAt(0.8, shade(Mat, -30));
    g.setColorAt(1, QColor(20, 20, 22));
    p.setBrush(g);
    p.setPen(QPen(QColor(120, 120, 116), 1.0));
    p.drawEllipse(c, 9.5, 9.5);
}

} // namespace board
