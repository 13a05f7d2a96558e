#pragma once

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QStringList>

// The TQ-SERIO-X photograph's scale, colours and the small drawing steps its parts and markings
// are made of.
namespace board {

// Drawn at twice the size and reduced at the end: smoother edges and a softer, photographic look.
constexpr int Scale = 2;

// Parts are drawn in three passes: the solder pads under them, their blurred shadows, then the
// parts themselves.
enum class Pass { Pads, Shadow, Body };

inline const QColor Mat(66, 68, 72);
inline const QColor Mask(28, 100, 54);
inline const QColor MaskOverCopper(54, 140, 76);
inline const QColor Silk(232, 235, 224);
inline const QColor Solder(192, 194, 190);
inline const QColor Gold(214, 176, 90);
inline const QColor Plastic(30, 30, 33);
inline const QColor Epoxy(38, 38, 40);
inline const QColor Marking(160, 160, 154);

void silkText(QPainter& p, const QString& s, QPointF at, double size,
              Qt::Alignment align = Qt::AlignCenter, double angle = 0, bool bold = false);
void silkRect(QPainter& p, const QRectF& r, double width = 0.9);
void silkLine(QPainter& p, QPointF a, QPointF b, double width = 0.9);

// Moves the painter to a part's centre and turns it. In the shadow pass the part is also moved
// away from the light (top left) by its height.
void place(QPainter& p, Pass pass, QPointF centre, double angle, double height);

// local, a point in a part's own frame, turned by angle about centre.
QPointF mapped(QPointF centre, double angle, QPointF local);

// A tinned pad: bright where the solder bulges, duller at the rim.
void pad(QPainter& p, const QRectF& r);
void roundPad(QPainter& p, QPointF c, double r);
// A gull-wing lead seen from above: bright at the foot, darker where it leaves the body.
void lead(QPainter& p, const QRectF& r);
void epoxyBody(QPainter& p, const QRectF& r, double radius = 1.0);
void dimple(QPainter& p, QPointF c, double r);
// A chip's printed lines, centred on centre.
void marking(QPainter& p, const QStringList& lines, double size, QPointF centre = {});

void via(QPainter& p, QPointF c, double r = 2.0);
void mountingHole(QPainter& p, QPointF c);

} // namespace board
