#pragma once

#include "BoardStyle.h"

#include <QPointF>
#include <QRectF>

// The TQ-SERIO-X photograph's parts other than its chips, each drawn in one pass at the place
// given (see Pass).
namespace board {

enum class Passive { Resistor, Capacitor, Tantalum, Led, Ferrite };

// A two-ended surface-mount part, len x wid, turned by angle degrees.
void passive(QPainter& p, Pass pass, Passive kind, QPointF c, double len, double wid,
             double angle = 0);
// Surface-mount HC-49 crystal: a metal can on a black plastic base.
void crystal(QPainter& p, Pass pass, QPointF c, double len, double wid);
// SOT-223 voltage regulator: three leads below, the wide tab above.
void regulator(QPainter& p, Pass pass, QPointF c);
// The serial number sticker with its bar code.
void labelSticker(QPainter& p, Pass pass);

} // namespace board
