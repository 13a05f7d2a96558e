#pragma once

#include "CardPhotoKit.h"
#include "CardStyle.h"

#include <QImage>
#include <QList>
#include <QRectF>

// A card photographed from above, lying on a mat: the steps every card's picture goes through
// (the board with its mask, copper and silkscreen, the mounting holes, the parts' soft shadows,
// the parts, the light, the reduction and the grain). A card says what lies on it by overriding
// the drawing steps.
class CardPhoto {
public:
    CardPhoto(const cardphoto::CardStyle& style, int width, int height);
    virtual ~CardPhoto() = default;

    // The finished picture, width x height, 72 dpi, no alpha.
    QImage paint() const;

    // A copy of picture with the ellipses inscribed in rings drawn on it, to check by eye that
    // every part sits inside its ring; with brightestLine, also where each ring's brightest line
    // runs.
    static QImage withRings(const QImage& picture, const QList<QRectF>& rings, bool brightestLine);

protected:
    // The card drawn at the working size, drawScale times the picture's.
    QImage paintLarge() const;

    // The solder mask, width x height, before anything is drawn on it.
    virtual QImage maskTexture() const = 0;
    // What lies under and on the mask, clipped to the board: traces, pads, silkscreen.
    virtual void drawOnMask(QPainter& p) const = 0;
    // What sits on the board beside the mounting holes and casts no shadow.
    virtual void drawFittings(QPainter& p) const;
    // The parts, in Pass::Shadow (as black shapes) or Pass::Body.
    virtual void drawParts(QPainter& p, cardphoto::Pass pass) const = 0;

    const cardphoto::CardStyle& style;
    const int width;
    const int height;
};
