#pragma once

#include "CardPhotoKit.h"
#include "CardStyle.h"

#include <QColor>
#include <QPointF>
#include <QRectF>

namespace cardphoto {

// A stack-through bus socket seen from above: a black housing with a grid of holes, a gold
// contact in each.
struct StackSocket {
    QRectF housing;
    int rows;
    int cols;
    // Where the housing's blurred shadow falls, relative to the part.
    QPointF shadow;
    // How much lighter the housing's top edge is than the plastic.
    int shine;
    // The grid's distance from the housing's edges.
    double margin;
    // A hole's width, in the smaller of the grid's pitches.
    double hole;
    QColor holeColour;

    // The centre of the contact at row, col of the grid.
    QPointF pin(int row, int col) const;
    void draw(QPainter& p, Pass pass, const CardStyle& style) const;
};

} // namespace cardphoto
