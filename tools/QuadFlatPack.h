#pragma once

#include "BoardStyle.h"

#include <QPointF>
#include <QStringList>

namespace board {

// A quad flat pack chip on the TQ-SERIO-X photograph: pins numbered from the top side's left
// end; `side` 0 top, 1 right, 2 bottom, 3 left.
struct QuadFlatPack {
    QPointF centre;
    double body;
    int perSide;
    double pitch;
    double leadLength;

    // Where pin i of side meets its pad, for the traces.
    QPointF pin(int side, int i) const;
    // The chip in pass, with lines printed on its body.
    void draw(QPainter& p, Pass pass, const QStringList& lines) const;
};

} // namespace board
