#pragma once

#include "CardPhotoKit.h"
#include "CardStyle.h"

#include <QPointF>

namespace cardphoto {

// A male two-row pin header, rows along y: one moulded block per row, a gilt square post in
// each place. Through-hole: its pads hide under the moulding.
struct PinHeader {
    QPointF centre;
    int rows;
    double pitch;
    // Where the moulding's blurred shadow falls, relative to the part.
    QPointF shadow;
    // How much lighter the moulding's left edge is than the plastic.
    int shine;
    // A post's width, in pitches.
    double post;

    // The centre of the post at row, col (0 or 1).
    QPointF pin(int row, int col) const;
    void draw(QPainter& p, Pass pass, const CardStyle& style) const;
};

} // namespace cardphoto
