/*
 * Supplies the card-specific layers of a CardPhoto: the mottled mask, the traces and printing on
 * it, and the parts. Positions come from the layout member where a part has a named place there,
 * and are written out as numbers for the other chips. Those numbers repeat the centres in
 * SampleCardLayout, so moving such a chip means changing its traces and label here too.
 */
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
using cardphoto::Pass;
using cardphoto::shade;

namespace {

// Copper traces under the mask: a right-angled run from a to b with a chamfered corner.
void trace(QPainterPath& path, QPointF a, QPointF b, bool horizontalFirst) {
    // The corner takes one coordinate from each end: from (0, 0) to (10, 20) it is (10, 0) when
    // the run goes sideways first, and (0, 20) otherwise.
    const QPointF corner = horizontalFirst ? QPointF(b.x(), a.y()) : QPointF(a.x(), b.y());
    path.addPath(cardphoto::elbow(a, corner, b, 4));
}

void drawTraces(QPainter& p, const SampleCardLayout& parts) {
    QPainterPath path;
    // Inputs from the header into the two multiplexers, eight rows to each.
    for (int i = 0; i < 16; ++i) {
        // Approximately the right-hand post of row i: the header's own geometry gives 7.25 and
        // -137.75 where this uses 7 and -138. The pitch of 14.5 must match inputHeader's, or the
        // traces drift away from the posts. Sixteen of its twenty rows are used.
        const QPointF pin(parts.inputHeader.centre.x() + 7,
                          parts.inputHeader.centre.y() - 138 + i * 14.5);
        // The y of the first lead on each multiplexer: centre 160 or 330, less 3.5 pitches of 4.4.
        // For i = 9 the trace goes to the second multiplexer's second lead, at 314.6 + 4.4 = 319.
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
    // The starts follow the ten lower leads of the chip at (440, 395): pitch 4, the first at 440 -
    // 4.5 * 4 = 422. The ends are measured from the connector's housing and move with it.
    for (int i = 0; i < 10; ++i)
        trace(path, {422.0 + i * 4, 420}, {parts.j1.housing.right() - 10 - i * 12.0, 462}, false);
    for (int i = 0; i < 8; ++i)
        trace(path, {448.0 + i * 3.4, 322}, {parts.j2.housing.left() + 12 + i * 9.0, 462}, false);
    // 13 is the lower edge of the switch's lower pads, and leverX keeps each trace in line with
    // its lever.
    for (int i = 0; i < 3; ++i)
        trace(path, parts.sw1.centre + QPointF(parts.sw1.leverX(i), 13), {430.0 + i * 6, 278},
              false);
    // 17 left and 20 down is the middle of the first way's front edge: the terminal's ways are 34
    // wide and its body reaches 20 below the centre.
    trace(path, parts.triggerTerminal + QPointF(-17, 20), {420, 278}, false);
    trace(path, {370, 238}, {418, 290}, false);
    p.save();
    p.setPen(QPen(style().maskOverCopper, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Without this a brush left in the painter would fill the area between each bent trace and the
    // straight line joining its ends. It also keeps the ground pour below to an outline.
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    // The ground pour around the analogue section, a shade lighter than the bare mask.
    p.setPen(QPen(shade(style().maskOverCopper, -8), 1.0, Qt::DashLine));
    p.drawRoundedRect(QRectF(86, 96, 250, 316), 8, 8);
    p.restore();
}

void drawSilkscreen(QPainter& p, const SampleCardLayout& parts) {
    // Labels tied to a named part are offset from its position and follow it when it moves.
    style().silkText(p, QStringLiteral("AIN-816"), {300, 418}, 26, Qt::AlignCenter, 0, true);
    style().silkText(p, QStringLiteral("8-CH 16-BIT ANALOG INPUT   PC/104"), {300, 440}, 8);
    style().silkText(p, QStringLiteral("BRIGHTMOOR INSTRUMENTS"), {170, 60}, 9, Qt::AlignCenter, 0,
                     true);
    style().silkText(p, QStringLiteral("REV A  2024"), {170, 74}, 6.5);
    style().silkText(p, QStringLiteral("J3"), parts.inputHeader.centre + QPointF(0, -162), 8,
                     Qt::AlignCenter, 0, true);
    style().silkText(p, QStringLiteral("ANALOG IN  CH0-CH7"),
                     parts.inputHeader.centre + QPointF(26, 0), 7, Qt::AlignCenter, -90);
    // The same first row and pitch as the input traces, on the other side of the header, so digit
    // i stands beside row i.
    for (int i = 0; i < 8; ++i)
        style().silkText(p, QStringLiteral("%1").arg(i),
                         parts.inputHeader.centre + QPointF(-22, -138 + i * 14.5), 5.5);
    style().silkText(p, QStringLiteral("J1"), parts.j1.housing.bottomLeft() + QPointF(-10, -6), 8,
                     Qt::AlignCenter, 0, true);
    style().silkText(p, QStringLiteral("J2"), parts.j2.housing.bottomRight() + QPointF(10, -6), 8,
                     Qt::AlignCenter, 0, true);
    style().silkText(p, QStringLiteral("PC/104"), parts.j1.housing.topLeft() + QPointF(30, -8), 7);
    style().silkText(p, QStringLiteral("J4  TRIG"), parts.triggerTerminal + QPointF(0, -29), 7,
                     Qt::AlignCenter, 0, true);
    style().silkText(p, QStringLiteral("IN    GND"), parts.triggerTerminal + QPointF(0, 27), 6);
    style().silkText(p, QStringLiteral("R21"), parts.offsetTrimmer + QPointF(0, -19), 6.5,
                     Qt::AlignCenter, 0, true);
    style().silkText(p, QStringLiteral("OFFSET"), parts.offsetTrimmer + QPointF(0, 20), 5.5);
    style().silkText(p, QStringLiteral("R22"), parts.gainTrimmer + QPointF(0, -19), 6.5,
                     Qt::AlignCenter, 0, true);
    style().silkText(p, QStringLiteral("GAIN"), parts.gainTrimmer + QPointF(0, 20), 5.5);
    style().silkText(p, QStringLiteral("SW1"), parts.sw1.centre + QPointF(-30, 0), 7,
                     Qt::AlignCenter, 0, true);
    for (int i = 0; i < 3; ++i)
        style().silkText(p, QString::number(i + 1),
                         parts.sw1.centre + QPointF(parts.sw1.leverX(i), 17), 5.5);
    style().silkText(p, QStringLiteral("STACK POS."), parts.sw1.centre + QPointF(0, -18), 5.5);
    style().silkRect(p, QRectF(262, 232, 60, 60).adjusted(-10, -10, 10, 10));
    // Placed by hand next to the chips: U2 at (176, 160) is 26 to the right of the multiplexer at
    // (150, 160).
    style().silkText(p, QStringLiteral("U1"), {246, 212}, 7, Qt::AlignCenter, 0, true);
    style().silkText(p, QStringLiteral("U2"), {176, 160}, 7, Qt::AlignCenter, 0, true);
    style().silkText(p, QStringLiteral("U3"), {176, 330}, 7, Qt::AlignCenter, 0, true);
    style().silkText(p, QStringLiteral("U4"), {200, 270}, 7, Qt::AlignCenter, 0, true);
    style().silkText(p, QStringLiteral("U5"), {290, 190}, 7, Qt::AlignCenter, 0, true);
    style().silkText(p, QStringLiteral("U6"), {474, 300}, 7, Qt::AlignCenter, 0, true);
    style().silkText(p, QStringLiteral("U7"), {474, 395}, 7, Qt::AlignCenter, 0, true);
    style().silkText(p, QStringLiteral("U8"), {300, 398}, 7, Qt::AlignCenter, 0, true);
    style().silkText(p, QStringLiteral("Y1"), {370, 218}, 7, Qt::AlignCenter, 0, true);
}

} // namespace

// The qualifier is needed: inside the class, plain style means the inherited member that
// maskTexture reads, not the function. The base is built before layout, so layout cannot be used
// in the arguments here.
SampleCardPainter::SampleCardPainter() : CardPhoto(samplecard::style(), photoWidth, photoHeight) {}

// The solder mask: dark, with a faint mottling.
QImage SampleCardPainter::maskTexture() const {
    QImage tex(photoWidth, photoHeight, QImage::Format_RGB32);
    const QColor& mask = style.mask;
    for (int y = 0; y < tex.height(); ++y) {
        // RGB32 stores one 32-bit value per pixel, which is what lets a scan line be written as
        // QRgb.
        auto* line = reinterpret_cast<QRgb*>(tex.scanLine(y));
        for (int x = 0; x < tex.width(); ++x) {
            // Integer division gives all pixels of a 6 by 6 block the same hash, so the mottling
            // comes in small patches rather than single-pixel noise. The product is unsigned, so
            // overflow just wraps.
            const uint32_t n = hash(uint32_t(x / 6) * 73856093U ^ uint32_t(y / 6) * 19349663U);
            // From -2 to 2, added equally to the three channels so that only the brightness
            // varies. The mask's channels must therefore lie between 2 and 253, since qRgb keeps
            // just the low eight bits and would wrap a value outside 0 to 255.
            const int d = int(n % 5) - 2;
            line[x] = qRgb(mask.red() + d, mask.green() + d, mask.blue() + d);
        }
    }
    return tex;
}

void SampleCardPainter::drawOnMask(QPainter& p) const {
    // The traces go first so that the printing lies over them.
    drawTraces(p, layout);
    drawSilkscreen(p, layout);
}

void SampleCardPainter::drawParts(QPainter& p, Pass pass) const {
    // The pads go down with each part, after the shadows.
    for (const Draw& draw : layout.all) {
        // The list is walked once per pass, and the body pass calls each drawing twice: pads, then
        // body. A part's pads are thus painted just before its own body but after the bodies of
        // the parts ahead of it in the list. Every drawing has to accept the pads pass, even if it
        // has nothing to draw.
        if (pass == Pass::Body)
            draw(p, Pass::Pads);
        draw(p, pass);
    }
}

QImage SampleCardPainter::withRings(const QImage& picture) {
    // The base's function must be named in full, because this one hides it. DipSwitch in the list
    // is this class's rectangle, not the part type. A newly marked part has to be added here as
    // well.
    return CardPhoto::withRings(picture,
                                {J1Connector, J2Connector, InputHeader, TriggerTerminal,
                                 OffsetTrimmer, GainTrimmer, DipSwitch},
                                false);
}
