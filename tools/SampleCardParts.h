#pragma once

#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QStringList>

#include <functional>

// The AIN-816 photograph's parts, each made as a drawing at its place.
namespace samplecard {

// Every part is drawn twice: once as a black shape into the shadow layer, once as itself.
using Draw = std::function<void(QPainter&, bool shadow)>;

// Small-outline chip with `perSide` gull-wing leads along its long sides, turned by `angle`.
Draw soic(QPointF c, double length, double width, int perSide, double pitch, double angle,
          QStringList lines);
// Quad flat pack.
Draw qfp(QPointF c, double body, int perSide, double pitch, QStringList lines);
// A small two-ended part (resistor, capacitor) at `c`, turned by `angle`.
Draw passive(QPointF c, double angle, bool capacitor);
// Male two-row pin header, rows along y, pin 1 at the top left.
Draw pinHeader(QPointF c, int rows, double pitch);
// Stack-through bus socket: a black housing with a grid of holes.
Draw busSocket(QRectF housing, int rows, int cols);
// Green two-way screw terminal seen from above, wire entries at the top.
Draw terminal(QPointF c, int ways);
// Square single-turn trimmer: a blue body and a white rotor with a cross slot.
Draw trimmer(QPointF c, double angle);
// Three-way DIP switch: a red body, white levers (all off), "ON" at the top.
Draw dipSwitch(QPointF c);
// Crystal oscillator can.
Draw oscillator(QPointF c);

} // namespace samplecard
