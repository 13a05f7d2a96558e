#pragma once

#include "BoardStyle.h"

#include <QPointF>
#include <QStringList>

namespace board {

// A small-outline chip on the TQ-SERIO-X photograph: pins along the long sides, counted from
// the left end of the lower side.
struct SmallOutline {
    QPointF centre;
    double length;
    double width;
    int perSide;
    double pitch;
    double leadLength;
    double angle = 0;

    // Where pin i of the upper or lower side meets its pad, for the traces.
    QPointF pin(bool upper, int i) const;
    // The chip in pass, with lines printed on its body.
    void draw(QPainter& p, Pass pass, const QStringList& lines) const;
};

} // namespace board
