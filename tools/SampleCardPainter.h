#pragma once

#include "CardPhoto.h"
#include "SampleCardLayout.h"

#include <QImage>
#include <QRectF>

// Draws the top view of the AIN-816, the made-up analogue input card of examples/: a PC/104
// card with a black solder mask, its bus connector in two parts along the bottom edge, the
// input header along the left edge, a trigger terminal, two trimmers and a three-way DIP
// switch. The parts lie under the rectangles that examples/ain816.form gives its rings.
class SampleCardPainter : public CardPhoto {
public:
    static constexpr int photoWidth = 560;
    static constexpr int photoHeight = 524;

    // The places the highlight rings mark, in picture pixels (left, top, width, height).
    static inline const QRectF J1Connector{86, 452, 250, 60};
    static inline const QRectF J2Connector{352, 452, 164, 60};
    static inline const QRectF InputHeader{6, 64, 64, 350};
    static inline const QRectF TriggerTerminal{396, 18, 110, 66};
    static inline const QRectF OffsetTrimmer{262, 92, 44, 44};
    static inline const QRectF GainTrimmer{318, 92, 44, 44};
    static inline const QRectF DipSwitch{404, 166, 64, 44};

    SampleCardPainter();

    // A copy of picture with the ellipses inscribed in the rectangles drawn on it, to check
    // by eye that every part sits inside its ring.
    static QImage withRings(const QImage& picture);

protected:
    QImage maskTexture() const override;
    void drawOnMask(QPainter& p) const override;
    void drawParts(QPainter& p, cardphoto::Pass pass) const override;

private:
    const samplecard::SampleCardLayout layout;
};
