/*
 * Paints a card's picture in a fixed order of layers, calling the virtual drawing steps in
 * between. paintLarge() works at drawScale times the final size while its painter is scaled to
 * match, so the overrides draw in picture pixels. paint() then reduces that image, adds the grain
 * and sets the resolution. The order matters: each layer covers the ones before it, and the light
 * goes over them all.
 */
#include "CardPhoto.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

using cardphoto::drawScale;
using cardphoto::Pass;
using cardphoto::shade;

// Only a reference to style is kept, so the style must outlive the card.
CardPhoto::CardPhoto(const cardphoto::CardStyle& style, int width, int height)
    : style(style), width(width), height(height) {}

// Empty rather than pure, so a card without fittings need not override it.
void CardPhoto::drawFittings(QPainter&) const {}

QImage CardPhoto::paintLarge() const {
    QImage big(width * drawScale, height * drawScale, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&big);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.scale(drawScale, drawScale);

    const QRectF whole(0, 0, width, height);
    QLinearGradient bg(0, 0, width, height);
    bg.setColorAt(0, shade(style.mat, 8));
    bg.setColorAt(1, shade(style.mat, -10));
    // Covers the whole image, which QImage leaves uninitialised.
    p.fillRect(whole, bg);

    QPainterPath board;
    board.addRoundedRect(QRectF(3.5, 3, width - 7, height - 6), 6, 6);
    p.save();
    p.setClipPath(board);
    p.drawImage(whole, maskTexture());
    drawOnMask(p);
    // Drops the clip before the edge is stroked, or the outer half of the line would be cut away.
    p.restore();
    p.setPen(QPen(style.boardEdge, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(board);
    const QPointF inset = style.mountingInset;
    for (QPointF c :
         {inset, QPointF(width - inset.x(), inset.y()), QPointF(inset.x(), height - inset.y()),
          QPointF(width - inset.x(), height - inset.y())})
        style.mountingHole(p, c);
    drawFittings(p);

    QImage shadow(big.size(), QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    {
        // This painter must be gone before blurAlpha() changes the shadow's pixels, hence the
        // block around it.
        QPainter sp(&shadow);
        sp.setRenderHint(QPainter::Antialiasing);
        sp.scale(drawScale, drawScale);
        drawParts(sp, Pass::Shadow);
    }
    // The radius counts working pixels, so the factor drawScale keeps it at 2 picture pixels.
    cardphoto::blurAlpha(shadow, 2 * drawScale);
    p.setOpacity(style.shadowOpacity);
    p.drawImage(whole, shadow);
    // Only the shadow layer is translucent; the parts and the light need full opacity again.
    p.setOpacity(1);
    drawParts(p, Pass::Body);

    // Light from the top left, falling off towards the corners as through a lens.
    QRadialGradient light(style.lightCentre, 520);
    light.setColorAt(0, QColor(255, 255, 255, style.lightAlpha));
    light.setColorAt(0.5, QColor(255, 255, 255, 0));
    // Darkening starts 260 from the light's centre and reaches its full strength at 520, which
    // also holds for everything farther out.
    light.setColorAt(1, QColor(0, 0, 0, 60));
    p.fillRect(whole, light);
    p.end();
    return big;
}

QImage CardPhoto::paint() const {
    QImage picture = paintLarge()
                         .scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                         .convertToFormat(QImage::Format_RGB32);
    // Added after the reduction, whose averaging would smooth it away.
    cardphoto::addGrain(picture, style.grainSeed);
    // 72 dpi.
    picture.setDotsPerMeterX(2835);
    // Qt counts dots per metre: 72 / 0.0254 is about 2834.6.
    picture.setDotsPerMeterY(2835);
    return picture;
}

QImage CardPhoto::withRings(const QImage& picture, const QList<QRectF>& rings, bool brightestLine) {
    QImage copy = picture.convertToFormat(QImage::Format_RGB32);
    QPainter p(&copy);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    for (const QRectF& r : rings) {
        p.setPen(QPen(QColor(255, 255, 0, 200), 1));
        p.drawEllipse(r);
        if (!brightestLine)
            continue;
        // The same centre at 0.875 of the size: a ring 80 wide gets an inner ellipse 70 wide.
        const QRectF inner(r.center().x() - r.width() * 0.875 / 2,
                           r.center().y() - r.height() * 0.875 / 2, r.width() * 0.875,
                           r.height() * 0.875);
        p.setPen(QPen(QColor(0, 160, 255, 200), 1, Qt::DotLine));
        p.drawEllipse(inner);
    }
    return copy;
}
