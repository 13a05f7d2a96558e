#pragma once

#include "CardPhotoKit.h"
#include "CardStyle.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace cardphoto {

// A DIP switch seen from above: a red body, white levers in their slots (all off), "ON" at the
// top. The pads, leads and slots are given for the lever at x = 0 and repeat at every lever.
struct DipSwitch {
    QPointF centre;
    int levers;
    double pitch;
    QRectF body;
    // Where its blurred shadow falls, relative to the part.
    QPointF shadow;
    QRectF upperPad;
    QRectF lowerPad;
    // The leads beside the pads, the lower one given in a frame turned half a turn; empty where
    // the body hides them.
    QRectF upperLead;
    QRectF lowerLead;
    QRectF slot;
    QSizeF lever;
    // A lever lit from the left, or flat where both are the same.
    QColor leverLight;
    QColor leverShade;
    QPointF onAt;
    double onSize;

    // The x of lever i, relative to the centre.
    double leverX(int i) const;
    void draw(QPainter& p, Pass pass, const CardStyle& style) const;
};

} // namespace cardphoto
