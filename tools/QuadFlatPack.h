#pragma once

#include "CardPhotoKit.h"
#include "CardStyle.h"

#include <QPointF>
#include <QStringList>

namespace cardphoto {

// A quad flat pack chip: pins numbered from the top side's left end; `side` 0 top, 1 right,
// 2 bottom, 3 left.
struct QuadFlatPack {
    // How a card draws its quad flat packs: the pads and leads against the lead length, the
    // dimple, the printing and the shadow's offset.
    struct Fit {
        // A pad reaches padBeyond past the lead's end and is padExtra longer than the lead.
        double padBeyond;
        double padExtra;
        // The visible lead starts leadInset in from its end and is leadShort shorter.
        double leadInset;
        double leadShort;
        // Pin 1's dimple: its centre's distance from the corner and its radius, in bodies.
        double dimpleAt;
        double dimpleSize;
        // The printing's size and how far below the centre it sits, in bodies.
        double markingSize;
        double markingDrop;
        QPointF shadow;
    };

    QPointF centre;
    double body;
    int perSide;
    double pitch;
    double leadLength;
    Fit fit;

    // Where pin i of side meets its pad, for the traces.
    QPointF pin(int side, int i) const;
    // The chip in pass, with lines printed on its body.
    void draw(QPainter& p, Pass pass, const CardStyle& style, const QStringList& lines) const;
};

} // namespace cardphoto
