#pragma once

#include "QuadFlatPack.h"
#include "SmallOutline.h"

#include <QPointF>
#include <QRectF>

namespace board {

// The TQ-SERIO-X's parts and their pin positions. The connectors, the headers and the DIP
// switch lie under the rectangles that BoardPainter names.
struct BoardLayout {
    QRectF pciHousing;
    int pciCols = 30;
    int pciRows = 4;
    QRectF j1Housing;
    QRectF j2Housing;
    QPointF header1;
    QPointF header2;
    int headerRows = 20;
    double headerPitch = 11.5;
    QuadFlatPack u1{{214, 150}, 74, 25, 2.75, 6};
    QuadFlatPack u2{{400, 258}, 56, 16, 3.0, 6};
    QuadFlatPack u3{{226, 296}, 56, 16, 3.0, 6};
    SmallOutline u4{{300, 118}, 26, 20, 4, 7.8, 5};
    SmallOutline u5{{476, 198}, 60, 30, 14, 4.0, 6, 90};
    SmallOutline u6{{476, 322}, 60, 30, 14, 4.0, 6, 90};
    SmallOutline u7{{124, 198}, 60, 30, 14, 4.0, 6, 90};
    SmallOutline u8{{124, 322}, 60, 30, 14, 4.0, 6, 90};
    SmallOutline u10{{178, 440}, 42, 24, 10, 4.0, 6};
    SmallOutline u11{{272, 440}, 42, 24, 10, 4.0, 6};
    SmallOutline u9{{358, 440}, 34, 20, 7, 4.6, 5};
    QPointF y1{310, 236};
    QPointF u12{452, 436};
    QPointF sw1;

    BoardLayout();

    QPointF pciPin(int row, int col) const;
    // The centre of the contact at row, col of a stack-through socket's grid.
    static QPointF socketPin(const QRectF& housing, int rows, int cols, int row, int col);
    QPointF headerPin(QPointF header, int row, int col) const;
};

} // namespace board
