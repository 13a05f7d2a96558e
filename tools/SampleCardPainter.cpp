#include "SampleCardPainter.h"

#include "CardPhotoKit.h"
#include "SampleCardLayout.h"
#include "SampleCardStyle.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <cstdint>

using namespace samplecard;
using cardphoto::hash;
using cardphoto::shade;

namespace {

// The solder mask: dark, with a faint mottling.
QImage maskTexture() {
    QImage tex(SampleCardPainter::Width, SampleCardPainter::Height, QImage::Format_RGB32);
    for (int y = 0; y < tex.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(tex.scanLine(y));
        for (int x = 0; x < tex.width(); ++x) {
            const uint32_t n = hash(uint32_t(x / 6) * 73856093U ^ uint32_t(y / 6) * 19349663U);
            const int d = int(n % 5) - 2;
            line[x] = qRgb(Mask.red() + d, Mask.green() + d, Mask.blue() + d);
        }
    }
    return tex;
}

// Copper traces under the mask: a right-angled run from a to b with a chamfered corner.
void trace(QPainterPath& path, QPointF a, QPointF b, bool horizontalFirst) {
    const QPointF corner = horizontalFirst ? QPointF(b.x(), a.y()) : QPointF(a.x(), b.y());
    const auto towards = [](QPointF from, QPointF to, double d) {
        const QPointF v = to - from;
        const double len = std::hypot(v.x(), v.y());
        return len < 1e-9 ? from : from + v * (std::min(d, len) / len);
    };
    path.moveTo(a);
    path.lineTo(towards(corner, a, 4));
    path.lineTo(towards(corner, b, 4));
    path.lineTo(b);
}

void drawTraces(QPainter& p, const SampleCardLayout& parts) {
    QPainterPath path;
    // Inputs from the header into the two multiplexers, eight rows to each.
    for (int i = 0; i < 16; ++i) {
        const QPointF pin(parts.inputHeader.x() + 7, parts.inputHeader.y() - 138 + i * 14.5);
        const double muxTop = i < 8 ? 144.6 : 314.6;
        trace(path, pin, QPointF(134, muxTop + (i % 8) * 4.4), true);
    }
    // Multiplexers to the amplifier, amplifier and reference to the converter.
    trace(path, {162, 160}, {200, 230}, true);
    trace(path, {162, 330}, {200, 260}, true);
    trace(path, {210, 245}, {254, 250}, true);
    trace(path, {290, 182}, {290, 226}, false);
    trace(path, parts.offsetTrimmer + QPointF(0, 14), {276, 226}, false);
    trace(path, parts.gainTrimmer + QPointF(0, 14), {304, 226}, false);
    // Converter to the bus logic, bus logic and switch to the bus connector.
    for (int i = 0; i < 8; ++i)
        trace(path, {326, 250.0 + i * 4.6}, {414, 286.0 + i * 3.4}, true);
    for (int i = 0; i < 10; ++i)
        trace(path, {422.0 + i * 4, 420}, {parts.j1Housing.right() - 10 - i * 12.0, 462}, false);
    for (int i = 0; i < 8; ++i)
        trace(path, {448.0 + i * 3.4, 322}, {parts.j2Housing.left() + 12 + i * 9.0, 462}, false);
    for (int i = 0; i < 3; ++i)
        trace(path, parts.sw1 + QPointF(-10 + i * 10, 13), {430.0 + i * 6, 278}, false);
    trace(path, parts.triggerTerminal + QPointF(-17, 20), {420, 278}, false);
    trace(path, {370, 238}, {418, 290}, false);
    p.save();
    p.setPen(QPen(MaskOverCopper, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    // The ground pour around the analogue section, a shade lighter than the bare mask.
    p.setPen(QPen(shade(MaskOverCopper, -8), 1.0, Qt::DashLine));
    p.drawRoundedRect(QRectF(86, 96, 250, 316), 8, 8);
    p.restore();
}

void drawSilkscreen(QPainter& p, const SampleCardLayout& parts) {
    silk(p, QStringLiteral("AIN-816"), {300, 418}, 26, Qt::AlignCenter, 0, true);
    silk(p, QStringLiteral("8-CH 16-BIT ANALOG INPUT   PC/104"), {300, 440}, 8);
    silk(p, QStringLiteral("BRIGHTMOOR INSTRUMENTS"), {170, 60}, 9, Qt::AlignCenter, 0, true);
    silk(p, QStringLiteral("REV A  2024"), {170, 74}, 6.5);
    silk(p, QStringLiteral("J3"), parts.inputHeader + QPointF(0, -162), 8, Qt::AlignCenter, 0,
         true);
    silk(p, QStringLiteral("ANALOG IN  CH0-CH7"), parts.inputHeader + QPointF(26, 0), 7,
         Qt::AlignCenter, -90);
    for (int i = 0; i < 8; ++i)
        silk(p, QStringLiteral("%1").arg(i), parts.inputHeader + QPointF(-22, -138 + i * 14.5),
             5.5);
    silk(p, QStringLiteral("J1"), parts.j1Housing.bottomLeft() + QPointF(-10, -6), 8,
         Qt::AlignCenter, 0, true);
    silk(p, QStringLiteral("J2"), parts.j2Housing.bottomRight() + QPointF(10, -6), 8,
         Qt::AlignCenter, 0, true);
    silk(p, QStringLiteral("PC/104"), parts.j1Housing.topLeft() + QPointF(30, -8), 7);
    silk(p, QStringLiteral("J4  TRIG"), parts.triggerTerminal + QPointF(0, -29), 7, Qt::AlignCenter,
         0, true);
    silk(p, QStringLiteral("IN    GND"), parts.triggerTerminal + QPointF(0, 27), 6);
    silk(p, QStringLiteral("R21"), parts.offsetTrimmer + QPointF(0, -19), 6.5, Qt::AlignCenter, 0,
         true);
    silk(p, QStringLiteral("OFFSET"), parts.offsetTrimmer + QPointF(0, 20), 5.5);
    silk(p, QStringLiteral("R22"), parts.gainTrimmer + QPointF(0, -19), 6.5, Qt::AlignCenter, 0,
         true);
    silk(p, QStringLiteral("GAIN"), parts.gainTrimmer + QPointF(0, 20), 5.5);
    silk(p, QStringLiteral("SW1"), parts.sw1 + QPointF(-30, 0), 7, Qt::AlignCenter, 0, true);
    for (int i = 0; i < 3; ++i)
        silk(p, QString::number(i + 1), parts.sw1 + QPointF(-10 + i * 10, 17), 5.5);
    silk(p, QStringLiteral("STACK POS."), parts.sw1 + QPointF(0, -18), 5.5);
    silkRect(p, QRectF(262, 232, 60, 60).adjusted(-10, -10, 10, 10));
    silk(p, QStringLiteral("U1"), {246, 212}, 7, Qt::AlignCenter, 0, true);
    silk(p, QStringLiteral("U2"), {176, 160}, 7, Qt::AlignCenter, 0, true);
    silk(p, QStringLiteral("U3"), {176, 330}, 7, Qt::AlignCenter, 0, true);
    silk(p, QStringLiteral("U4"), {200, 270}, 7, Qt::AlignCenter, 0, true);
    silk(p, QStringLiteral("U5"), {290, 190}, 7, Qt::AlignCenter, 0, true);
    silk(p, QStringLiteral("U6"), {474, 300}, 7, Qt::AlignCenter, 0, true);
    silk(p, QStringLiteral("U7"), {474, 395}, 7, Qt::AlignCenter, 0, true);
    silk(p, QStringLiteral("U8"), {300, 398}, 7, Qt::AlignCenter, 0, true);
    silk(p, QStringLiteral("Y1"), {370, 218}, 7, Qt::AlignCenter, 0, true);
}

} // namespace

QImage SampleCardPainter::paint() const {
    const SampleCardLayout parts;
    QImage big(Width * Scale, Height * Scale, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.scale(Scale, Scale);

        QLinearGradient bg(0, 0, Width, Height);
        bg.setColorAt(0, shade(Mat, 8));
        bg.setColorAt(1, shade(Mat, -10));
        p.fillRect(QRectF(0, 0, Width, Height), bg);

        QPainterPath board;
        board.addRoundedRect(QRectF(3.5, 3, Width - 7, Height - 6), 6, 6);
        p.save();
        p.setClipPath(board);
        p.drawImage(QRectF(0, 0, Width, Height), maskTexture());
        drawTraces(p, parts);
        drawSilkscreen(p, parts);
        p.restore();
        p.setPen(QPen(QColor(96, 96, 100), 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(board);
        for (QPointF c : {QPointF(30, 30), QPointF(530, 30), QPointF(30, 494), QPointF(530, 494)})
            mountingHole(p, c);

        QImage shadow(big.size(), QImage::Format_ARGB32_Premultiplied);
        shadow.fill(Qt::transparent);
        {
            QPainter sp(&shadow);
            sp.setRenderHint(QPainter::Antialiasing);
            sp.scale(Scale, Scale);
            for (const Draw& draw : parts.all)
                draw(sp, true);
        }
        cardphoto::blurAlpha(shadow, 2 * Scale);
        p.setOpacity(0.7);
        p.drawImage(QRectF(0, 0, Width, Height), shadow);
        p.setOpacity(1);
        for (const Draw& draw : parts.all)
            draw(p, false);

        // Light from the top left, falling off towards the corners.
        QRadialGradient light(QPointF(180, 140), 520);
        light.setColorAt(0, QColor(255, 255, 255, 30));
        light.setColorAt(0.5, QColor(255, 255, 255, 0));
        light.setColorAt(1, QColor(0, 0, 0, 60));
        p.fillRect(QRectF(0, 0, Width, Height), light);
    }
    QImage picture = big.scaled(Width, Height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                         .convertToFormat(QImage::Format_RGB32);
    cardphoto::addGrain(picture, 7654321);
    picture.setDotsPerMeterX(2835); // 72 dpi
    picture.setDotsPerMeterY(2835);
    return picture;
}

QImage SampleCardPainter::withRings(const QImage& picture) {
    QImage copy = picture.convertToFormat(QImage::Format_RGB32);
    QPainter p(&copy);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 0, 200), 1));
    for (const QRectF& r : {J1Connector, J2Connector, InputHeader, TriggerTerminal, OffsetTrimmer,
                            GainTrimmer, DipSwitch})
        p.drawEllipse(r);
    return copy;
}
