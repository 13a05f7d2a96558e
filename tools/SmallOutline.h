#pragma once

#include "CardPhotoKit.h"
#include "CardStyle.h"

#include <QPointF>
#include <QStringList>

namespace cardphoto {

// A small-outline chip: pins along the long sides, counted from the left end of the lower side;
// the lower side's leads are the upper side's turned half a turn.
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
    void draw(QPainter& p, Pass pass, const CardStyle& style, const QStringList& lines) const;
};

} // namespace cardphoto
