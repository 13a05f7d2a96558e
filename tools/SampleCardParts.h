#pragma once

#include "SampleCardStyle.h"

#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QStringList>

#include <functional>

// The AIN-816 photograph's parts, each made as a drawing at its place.
namespace samplecard {

// A part drawn in one pass: its pads, its black shape for the shadow layer or itself.
using Draw = std::function<void(QPainter&, Pass)>;

// The drawing of one of the shared parts, in this card's style.
template <class Part> Draw drawing(Part part) {
    return [part](QPainter& p, Pass pass) { part.draw(p, pass, style()); };
}

// Small-outline chip with `perSide` gull-wing leads along its long sides, turned by `angle`.
Draw soic(QPointF c, double length, double width, int perSide, double pitch, double angle,
          QStringList lines);
// Quad flat pack.
Draw qfp(QPointF c, double body, int perSide, double pitch, QStringList lines);
// A small two-ended part (resistor, capacitor) at `c`, turned by `angle`.
Draw passive(QPointF c, double angle, bool capacitor);
// Green two-way screw terminal seen from above, wire entries at the top.
Draw terminal(QPointF c, int ways);
// Square single-turn trimmer: a blue body and a white rotor with a cross slot.
Draw trimmer(QPointF c, double angle);
// Crystal oscillator can.
Draw oscillator(QPointF c);

} // namespace samplecard
