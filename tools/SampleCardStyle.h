#pragma once

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QStringList>

// The AIN-816 photograph's scale, colours and the small drawing steps its parts and markings
// are made of.
namespace samplecard {

// Drawn at twice the size and reduced at the end, for smooth edges.
constexpr int Scale = 2;

inline const QColor Mat(70, 72, 76);
inline const QColor Mask(24, 26, 30);
inline const QColor MaskOverCopper(44, 47, 53);
inline const QColor Silk(236, 236, 230);
inline const QColor Solder(196, 196, 192);
inline const QColor Gold(214, 176, 90);
inline const QColor Plastic(32, 32, 35);
inline const QColor Epoxy(44, 44, 47);
inline const QColor Marking(170, 170, 164);

void silk(QPainter& p, const QString& s, QPointF at, double size,
          Qt::Alignment align = Qt::AlignCenter, double angle = 0, bool bold = false);
void silkRect(QPainter& p, const QRectF& r);
void pad(QPainter& p, const QRectF& r);
void roundPad(QPainter& p, QPointF c, double r);
void epoxy(QPainter& p, const QRectF& r, double radius = 1.0);
// A chip's printed lines, centred on centre.
void marking(QPainter& p, const QStringList& lines, double size, QPointF centre);
void mountingHole(QPainter& p, QPointF c);

} // namespace samplecard
