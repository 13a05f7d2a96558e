#pragma once

#include "BoardLayout.h"
#include "CardPhoto.h"

#include <QImage>
#include <QRectF>

// Draws the top view of the TQ-SERIO-X card that the main window shows. The connectors, the
// headers and the DIP switch lie under the rectangles the program's highlight rings use.
class BoardPainter : public CardPhoto {
public:
    static constexpr int photoWidth = 600;
    static constexpr int photoHeight = 561;

    // The places the highlight rings mark, in picture pixels (left, top, width, height).
    static inline const QRectF PciConnector{128, 24, 353, 57};
    static inline const QRectF Pc104Connector{72, 472, 473, 65};
    static inline const QRectF Header1{504, 104, 97, 305};
    static inline const QRectF Header2{8, 120, 81, 289};
    static inline const QRectF DipSwitch{416, 96, 33, 25};

    BoardPainter();

    // The same card at twice the size, 2 photoWidth x 2 photoHeight, 144 dpi, for screens with two
    // device pixels per logical pixel: drawn at that size rather than enlarged, with the same grain
    // over each 2 x 2 block as paint() puts on its pixel.
    QImage paintDoubleSize() const;

    // A copy of picture with the ellipses inscribed in the five rectangles drawn on it, to check
    // by eye that every part sits inside its ring.
    static QImage withRings(const QImage& picture);

protected:
    QImage maskTexture() const override;
    void drawOnMask(QPainter& p) const override;
    void drawFittings(QPainter& p) const override;
    void drawParts(QPainter& p, cardphoto::Pass pass) const override;

private:
    const board::BoardLayout layout;
};
