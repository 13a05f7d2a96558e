#include "SampleCardStyle.h"

#include "CardPhotoKit.h"

#include <QLinearGradient>
#include <QRadialGradient>

namespace samplecard {

using cardphoto::shade;
using cardphoto::text;

void silk(QPainter& p, const QString& s, QPointF at, double size, Qt::Alignment align, double angle,
          bool bold) {
    text(p, s, at, size, Silk, align, angle, bold);
}

void silkRect(QPainter& p, const QRectF& r) {
    p.save();
    p.setPen(QPen(Silk, 0.9));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
    p.restore();
}

void pad(QPainter& p, const QRectF& r) {
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, shade(Solder, 22));
    g.setColorAt(1, shade(Solder, -40));
    p.fillRect(r, g);
}

void roundPad(QPainter& p, QPointF c, double r) {
    QRadialGradient g(c - QPointF(r * 0.3, r * 0.3), r * 1.3);
    g.setColorAt(0, shade(Solder, 30));
    g.setColorAt(1, shade(Solder, -42));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, r, r);
}

void epoxy(QPainter& p, const QRectF& r, double radius) {
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, shade(Epoxy, 10));
    g.setColorAt(1, shade(Epoxy, -12));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(r, radius, radius);
    p.setPen(QPen(QColor(90, 90, 94, 150), 0.7));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(0.6, 0.6, -0.6, -0.6), radius, radius);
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

void mountingHole(QPainter& p, QPointF c) {
    roundPad(p, c, 15);
    QRadialGradient g(c + QPointF(2, 2), 10);
    g.setColorAt(0, shade(Mat, -18));
    g.setColorAt(1, QColor(20, 20, 22));
    p.setBrush(g);
    p.setPen(QPen(QColor(120, 120, 116), 1.0));
    p.drawEllipse(c, 9, 9);
}

} // namespace samplecard
