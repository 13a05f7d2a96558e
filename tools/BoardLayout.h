#pragma once

#include "DipSwitch.h"
#include "PinHeader.h"
#include "QuadFlatPack.h"
#include "SmallOutline.h"
#include "StackSocket.h"

#include <QPointF>
#include <QRectF>

namespace board {

using cardphoto::QuadFlatPack;
using cardphoto::SmallOutline;

// The TQ-SERIO-X's parts and their pin positions. The connectors, the headers and the DIP
// switch lie under the rectangles that BoardPainter names.
struct BoardLayout {
    cardphoto::StackSocket pci;
    cardphoto::StackSocket j1;
    cardphoto::StackSocket j2;
    cardphoto::PinHeader header1;
    cardphoto::PinHeader header2;
    QuadFlatPack u1{{214, 150}, 74, 25, 2.75, 6, quadFlatPackFit()};
    QuadFlatPack u2{{400, 258}, 56, 16, 3.0, 6, quadFlatPackFit()};
    QuadFlatPack u3{{226, 296}, 56, 16, 3.0, 6, quadFlatPackFit()};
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
    cardphoto::DipSwitch sw1;

    BoardLayout();

    // How the card's quad flat packs are drawn.
    static QuadFlatPack::Fit quadFlatPackFit();
};

} // namespace board
