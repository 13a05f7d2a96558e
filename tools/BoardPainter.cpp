/*
 * Paints the picture of the card from one BoardLayout, so that traces, labels and parts agree on
 * where each pin is. The free functions do the drawing and the BoardPainter methods hand them the
 * painter, the pass and the layout. On the mask the order is traces, pads, silkscreen, each
 * covering the one before. The parts are drawn through drawBoardParts, which is run again for each
 * pass and leaves it to each part what that pass shows. paintDoubleSize and withRings work on
 * finished pixels instead.
 */
#include "BoardPainter.h"

#include "BoardLayout.h"
#include "BoardParts.h"
#include "BoardStyle.h"
#include "CardPhotoKit.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

using namespace board;
using cardphoto::CardStyle;
using cardphoto::drawScale;
using cardphoto::elbow;
using cardphoto::hash;
using cardphoto::mapped;
using cardphoto::Pass;
using cardphoto::shade;
using cardphoto::text;

namespace {

// Gives a lattice point a repeatable pseudo-random value: the same x, y and seed produce the same
// number, so the texture doesn't change between runs. The casts to unsigned make negative
// coordinates and the overflowing products wrap in a defined way. Dividing by the largest 32-bit
// value brings the hash into 0 to 1.
double lattice(int x, int y, uint32_t seed) {
    return hash(static_cast<uint32_t>(x) * 73856093U ^ static_cast<uint32_t>(y) * 19349663U ^
                seed) /
           4294967295.0;
}

// Smooth noise in [0, 1] with features about one unit apart.
double valueNoise(double x, double y, uint32_t seed) {
    // floor rather than a plain cast, which would round towards zero: at x = -0.25 the cell must
    // be -1 with fx = 0.75, not 0 with a negative fx.
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    double fx = x - x0;
    double fy = y - y0;
    // Bends the linear fraction so that its slope is zero at both ends, for example 0.25 becomes
    // 0.0625 * 2.5 = 0.156. Without this the cell borders would show up as creases.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    const double top = lattice(x0, y0, seed) * (1 - fx) + lattice(x0 + 1, y0, seed) * fx;
    const double bottom = lattice(x0, y0 + 1, seed) * (1 - fx) + lattice(x0 + 1, y0 + 1, seed) * fx;
    return top * (1 - fy) + bottom * fy;
}

// A plated via: copper ring under the mask, the drilled hole dark.
void via(QPainter& p, QPointF c, double r = 2.0) {
    // The pen and brush set here stay in the painter afterwards, so a caller that needs its own
    // has to save them or set them again.
    p.setPen(Qt::NoPen);
    p.setBrush(style().maskOverCopper);
    p.drawEllipse(c, r, r);
    p.setBrush(QColor(18, 60, 34));
    p.drawEllipse(c, r * 0.42, r * 0.42);
}

// A trace that leaves a along the first axis for `stub` pixels, turns by 45 degrees and finishes
// along whichever axis still has distance to cover.
QPainterPath route(QPointF a, QPointF b, bool verticalFirst, double stub) {
    QPainterPath path(a);
    // Zero counts as positive, so a stub between two points that are level on the first axis still
    // goes right or down instead of vanishing.
    auto sign = [](double v) { return v < 0 ? -1.0 : 1.0; };
    QPointF p1 = verticalFirst ? a + QPointF(0, stub * sign(b.y() - a.y()))
                               : a + QPointF(stub * sign(b.x() - a.x()), 0);
    path.lineTo(p1);
    // The diagonal uses up the shorter remaining distance and the last line the rest. From (0, 0)
    // to (10, 30), vertical first with a stub of 4: p1 is (0, 4), d is (10, 26), p2 is (10, 14),
    // and the last 16 go straight down. A stub longer than the distance overshoots, and the path
    // then comes back.
    const QPointF d = b - p1;
    QPointF p2;
    if (std::abs(d.y()) >= std::abs(d.x()))
        p2 = p1 + QPointF(d.x(), sign(d.y()) * std::abs(d.x()));
    else
        p2 = p1 + QPointF(sign(d.x()) * std::abs(d.y()), d.y());
    path.lineTo(p2);
    path.lineTo(b);
    return path;
}

// Collects all thin traces in one path and all vias in one list, then strokes the thin traces,
// strokes the wide ones and puts the vias on top. Ends come from the layout's pins and follow a
// moved chip, but some lanes and vias are fixed board coordinates and have to be moved by hand.
void drawTraces(QPainter& p, const BoardLayout& l) {
    QPainterPath signal;
    std::vector<QPointF> vias;

    // PCI bus: into the top of U1 and down to the upper half of its right side.
    for (int i = 0; i < 14; ++i) {
        const QPointF chip = l.u1.pin(0, 5 + i);
        const QPointF conn = l.pci.pin(3, 3 + i);
        signal.addPath(route(chip, conn, true, 4));
    }
    for (int i = 0; i < 12; ++i) {
        const QPointF chip = l.u1.pin(1, i);
        // Even i takes row 3 of the socket and odd i row 0, while the column goes up by one each
        // time: i = 0 is pin (3, 13), i = 1 is pin (0, 14).
        const QPointF conn = l.pci.pin(3 - (i % 2) * 3, 13 + i);
        signal.addPath(elbow(chip, QPointF(conn.x(), chip.y()), conn, 3));
    }
    // Local bus from U1 to both UARTs.
    for (int i = 0; i < 10; ++i)
        signal.addPath(route(l.u1.pin(2, 14 - i), l.u3.pin(0, 3 + i), true, 6));
    for (int i = 0; i < 8; ++i) {
        const QPointF a = l.u1.pin(1, 16 + i);
        const QPointF b = l.u2.pin(3, 15 - i);
        // Each line has a vertical lane of its own, 3.2 apart from x = 282 to 304.4, so that the
        // eight runs don't lie on one another. The pin index on U2 counts down while the one on U1
        // counts up.
        const double turn = 282 + i * 3.2;
        signal.addPath(elbow(a, QPointF(turn, a.y()), QPointF(turn, b.y()), 3));
        // Goes on from where the elbow ended, at the height of b, so this has to follow the
        // addPath directly; another path added in between would move the starting point.
        signal.lineTo(b);
    }
    // UARTs to the line transceivers.
    for (int i = 0; i < 6; ++i) {
        const QPointF a = l.u2.pin(1, i + 1);
        const QPointF b = l.u5.pin(true, 4 + i);
        // The lanes lie 2.4 apart and the first line turns farthest out: i = 0 at a.x() + 16, i =
        // 5 at a.x() + 4. The second group below uses the same offsets from its own pins.
        const double turn = a.x() + 4 + (5 - i) * 2.4;
        signal.addPath(elbow(a, QPointF(turn, a.y()), QPointF(turn, b.y()), 2));
        signal.lineTo(b);
        const QPointF c = l.u2.pin(1, 15 - i);
        const QPointF d = l.u6.pin(true, 9 - i);
        const double turn2 = c.x() + 4 + (5 - i) * 2.4;
        signal.addPath(elbow(c, QPointF(turn2, c.y()), QPointF(turn2, d.y()), 2));
        signal.lineTo(d);
    }
    for (int i = 0; i < 6; ++i) {
        const QPointF a = l.u3.pin(3, 15 - i);
        const QPointF b = l.u7.pin(false, 3 + i);
        // The mirror image of the lanes for U2: these go left, from 16 out for i = 0 to 4 out for
        // i = 5.
        const double turn = a.x() - 4 - (5 - i) * 2.4;
        signal.addPath(elbow(a, QPointF(turn, a.y()), QPointF(turn, b.y()), 2));
        signal.lineTo(b);
        const QPointF c = l.u3.pin(3, i);
        const QPointF d = l.u8.pin(false, 10 - i);
        const double turn2 = c.x() - 4 - (5 - i) * 2.4;
        signal.addPath(elbow(c, QPointF(turn2, c.y()), QPointF(turn2, d.y()), 2));
        signal.lineTo(d);
    }
    // Transceivers out to the headers.
    for (int i = 0; i < 10; ++i) {
        // Each header is shared by two transceivers: the upper one fills rows 0 to 9, the lower
        // one rows 10 to 19.
        signal.addPath(route(l.u5.pin(false, 2 + i), l.header1.pin(i, 0), false, 3));
        signal.addPath(route(l.u6.pin(false, 2 + i), l.header1.pin(10 + i, 0), false, 3));
        signal.addPath(route(l.u7.pin(true, 2 + i), l.header2.pin(i, 1), false, 3));
        signal.addPath(route(l.u8.pin(true, 2 + i), l.header2.pin(10 + i, 1), false, 3));
    }
    // PC/104 bus into the buffers.
    for (int i = 0; i < 10; ++i) {
        signal.addPath(route(l.u10.pin(false, i), l.j1.pin(0, 4 + i), true, 4));
        signal.addPath(route(l.u11.pin(false, i), l.j1.pin(0, 17 + i), true, 4));
    }
    for (int i = 0; i < 7; ++i)
        signal.addPath(route(l.u9.pin(false, i), l.j2.pin(0, 1 + i), true, 4));
    // Buffer outputs dive to the other side through vias.
    for (int i = 0; i < 10; ++i) {
        for (const SmallOutline* so : {&l.u10, &l.u11}) {
            const QPointF a = so->pin(true, i);
            // The vias stand alternately 6 and 11 above the pins, since in one row neighbours this
            // close would run into each other.
            const QPointF v = a + QPointF(0, -6 - (i % 2) * 5);
            signal.moveTo(a);
            signal.lineTo(v);
            vias.push_back(v);
        }
    }
    // Fan-out vias on the chips' remaining pins.
    auto fanOut = [&](const QuadFlatPack& q, int side, int from, int to, double out) {
        for (int i = from; i < to; ++i) {
            // Finds the way out from the pin's position alone: whichever axis it lies farther
            // along from the chip's centre is the one pointing away from the body. An offset of
            // (30, -43) gives straight up. The pin must not coincide with the centre, or the
            // division has no meaning.
            const QPointF a = q.pin(side, i);
            const QPointF dir =
                (a - q.centre) / std::hypot(a.x() - q.centre.x(), a.y() - q.centre.y());
            const QPointF axis = std::abs(dir.x()) > std::abs(dir.y())
                                     ? QPointF(dir.x() > 0 ? 1 : -1, 0)
                                     : QPointF(0, dir.y() > 0 ? 1 : -1);
            // Odd pins get 4.5 more, so with out = 5 the vias alternate between 5 and 9.5 from the
            // pins.
            const QPointF v = a + axis * (out + (i % 2) * 4.5);
            signal.moveTo(a);
            signal.lineTo(v);
            vias.push_back(v);
        }
    };
    // The range is half open, so this covers pins 2 to 22. Only sides without bus traces are
    // fanned out: the loops above use sides 0, 1 and 2 of U1, sides 1 and 3 of U2, and sides 0 and
    // 3 of U3. A bus moved to another side needs a change here too.
    fanOut(l.u1, 3, 2, 23, 5);
    fanOut(l.u2, 0, 2, 14, 5);
    fanOut(l.u2, 2, 2, 14, 5);
    fanOut(l.u3, 1, 2, 14, 5);
    fanOut(l.u3, 2, 2, 14, 5);
    // The DIP switch's two lines go to the other side.
    for (int i = 0; i < 2; ++i) {
        const QPointF a = l.sw1.centre + QPointF(l.sw1.leverX(i), 9);
        const QPointF v = l.sw1.centre + QPointF(i == 0 ? -14 : 14, 22 + i * 4);
        signal.addPath(route(a, v, true, 3));
        vias.push_back(v);
    }

    p.save();
    p.setPen(QPen(style().maskOverCopper, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The routes are open lines; with a brush left in the painter drawPath would fill the areas
    // between their bends.
    p.setBrush(Qt::NoBrush);
    p.drawPath(signal);

    // Power: wide traces from the regulator and the PC/104 supply pins.
    QPainterPath power;
    const QPointF reg = l.u12;
    const QPointF supply = l.j2.pin(0, 14);
    power.addPath(route(reg + QPointF(14, 15), supply, true, 4));
    // With U12 at (452, 436) this one leaves at (452, 421), rises to y = 404 and runs left to its
    // via at (430, 404). The next rises to y = 412, runs right to x = 500 and drops to y = 426,
    // towards the tantalum capacitor that drawBoardParts puts at (500, 440).
    power.addPath(elbow(reg + QPointF(0, -15), QPointF(reg.x(), 404), QPointF(430, 404), 4));
    power.addPath(elbow(reg + QPointF(8, -15), QPointF(reg.x() + 8, 412), QPointF(500, 412), 4));
    power.lineTo(QPointF(500, 426));
    vias.emplace_back(430, 404);
    vias.emplace_back(432, 412);
    p.setPen(QPen(style().maskOverCopper, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(power);
    p.restore();

    // Ground stitching vias in the quiet areas.
    for (QPointF v : {QPointF(96, 96),   QPointF(118, 104), QPointF(142, 92),  QPointF(300, 160),
                      QPointF(340, 162), QPointF(362, 198), QPointF(278, 202), QPointF(88, 432),
                      QPointF(104, 446), QPointF(70, 458),  QPointF(520, 96),  QPointF(500, 120),
                      QPointF(540, 430), QPointF(330, 340), QPointF(350, 318), QPointF(150, 256),
                      QPointF(156, 140), QPointF(470, 262), QPointF(470, 380), QPointF(64, 88)})
        vias.push_back(v);
    // The vias come after both strokes, so that the trace ends disappear under the rings and the
    // dark holes stay visible.
    for (const QPointF& v : vias)
        via(p, v);
}

// Labels of parts are offsets from the layout and move with it; the title block and the maker's
// mark further down stand at fixed coordinates and don't.
void drawSilkscreen(QPainter& p, const BoardLayout& l) {
    // Connector outlines and names.
    style().silkRect(p, l.pci.housing.adjusted(-2.5, -2.5, 2.5, 2.5));
    style().silkText(p, QStringLiteral("J3"),
                     QPointF(l.pci.housing.left() - 8, l.pci.housing.center().y()), 9,
                     Qt::AlignRight | Qt::AlignVCenter, 0, true);
    style().silkText(p, QStringLiteral("PCI/104"),
                     QPointF(l.pci.housing.right() + 8, l.pci.housing.center().y()), 7,
                     Qt::AlignLeft | Qt::AlignVCenter, 0, true);
    style().silkRect(p, l.j1.housing.adjusted(-2.5, -2.5, 2.5, 2.5));
    style().silkRect(p, l.j2.housing.adjusted(-2.5, -2.5, 2.5, 2.5));
    style().silkText(p, QStringLiteral("J1"),
                     QPointF(l.j1.housing.left() + 2, l.j1.housing.bottom() + 7), 8.5,
                     Qt::AlignLeft | Qt::AlignTop, 0, true);
    style().silkText(p, QStringLiteral("J2"),
                     QPointF(l.j2.housing.right() - 2, l.j2.housing.bottom() + 7), 8.5,
                     Qt::AlignRight | Qt::AlignTop, 0, true);
    style().silkText(p, QStringLiteral("A1"),
                     QPointF(l.j1.housing.left() - 4, l.j1.housing.top() + 4), 5.5,
                     Qt::AlignRight | Qt::AlignVCenter);
    style().silkText(p, QStringLiteral("PC/104"),
                     QPointF(l.j1.housing.center().x(), l.j1.housing.top() - 9), 7, Qt::AlignCenter,
                     0, true);

    // The outline leaves 3 around a block two pitches wide and as many pitches high as there are
    // rows. A pitch of 11.5 and 20 rows give hw = 14.5 and hh = 118, a frame of 29 by 236.
    const double hw = l.header1.pitch + 3;
    const double hh = l.header1.rows * l.header1.pitch / 2 + 3;
    style().silkRect(p,
                     QRectF(l.header1.centre.x() - hw, l.header1.centre.y() - hh, 2 * hw, 2 * hh));
    style().silkRect(p,
                     QRectF(l.header2.centre.x() - hw, l.header2.centre.y() - hh, 2 * hw, 2 * hh));
    style().silkText(p, QStringLiteral("J4"),
                     QPointF(l.header1.centre.x(), BoardPainter::Header1.top() - 3), 9,
                     Qt::AlignHCenter | Qt::AlignBottom, 0, true);
    style().silkText(p, QStringLiteral("J5"),
                     QPointF(l.header2.centre.x(), BoardPainter::Header2.top() - 3), 9,
                     Qt::AlignHCenter | Qt::AlignBottom, 0, true);
    style().silkText(p, QStringLiteral("PORTS A-D"),
                     QPointF(l.header1.centre.x() - hw - 6, l.header1.centre.y()), 7,
                     Qt::AlignCenter, -90, true);
    style().silkText(p, QStringLiteral("PORTS E-H"),
                     QPointF(l.header2.centre.x() + hw + 6, l.header2.centre.y()), 7,
                     Qt::AlignCenter, 90, true);
    style().silkText(p, QStringLiteral("1"),
                     QPointF(l.header1.centre.x() - hw - 5, l.header1.centre.y() - hh + 4), 6);
    style().silkText(p, QStringLiteral("1"),
                     QPointF(l.header2.centre.x() + hw + 5, l.header2.centre.y() - hh + 4), 6);

    // DIP switch.
    style().silkText(p, QStringLiteral("SW1"), QPointF(l.sw1.centre.x() - 20, l.sw1.centre.y()), 7,
                     Qt::AlignRight | Qt::AlignVCenter, 0, true);
    style().silkText(p, QStringLiteral("1  2"), QPointF(l.sw1.centre.x(), l.sw1.centre.y() + 17),
                     5.5);

    // Chip outlines: corner marks just outside the pads.
    auto corners = [&](QPointF c, double half) {
        const double k = 6;
        for (int sx = -1; sx <= 1; sx += 2)
            for (int sy = -1; sy <= 1; sy += 2) {
                // sx and sy run through -1 and 1, which gives the four corners. Subtracting sx * k
                // and sy * k makes both strokes point back towards the chip, whichever corner it
                // is.
                const QPointF a(c.x() + sx * half, c.y() + sy * half);
                style().silkLine(p, a, a - QPointF(sx * k, 0));
                style().silkLine(p, a, a - QPointF(0, sy * k));
            }
    };
    corners(l.u1.centre, l.u1.body / 2 + l.u1.leadLength + 3);
    corners(l.u2.centre, l.u2.body / 2 + l.u2.leadLength + 3);
    corners(l.u3.centre, l.u3.body / 2 + l.u3.leadLength + 3);
    style().silkText(p, QStringLiteral("U1"), l.u1.centre + QPointF(-52, -44), 8, Qt::AlignCenter,
                     0, true);
    style().silkText(p, QStringLiteral("U2"), l.u2.centre + QPointF(0, 46), 8, Qt::AlignCenter, 0,
                     true);
    style().silkText(p, QStringLiteral("U3"), l.u3.centre + QPointF(0, 46), 8, Qt::AlignCenter, 0,
                     true);
    style().silkText(p, QStringLiteral("U4"), l.u4.centre + QPointF(22, 0), 7,
                     Qt::AlignLeft | Qt::AlignVCenter, 0, true);
    style().silkText(p, QStringLiteral("U5"), l.u5.centre + QPointF(0, -37), 7, Qt::AlignCenter, 0,
                     true);
    style().silkText(p, QStringLiteral("U6"), l.u6.centre + QPointF(0, 37), 7, Qt::AlignCenter, 0,
                     true);
    style().silkText(p, QStringLiteral("U7"), l.u7.centre + QPointF(0, -37), 7, Qt::AlignCenter, 0,
                     true);
    style().silkText(p, QStringLiteral("U8"), l.u8.centre + QPointF(0, 37), 7, Qt::AlignCenter, 0,
                     true);
    style().silkText(p, QStringLiteral("U10"), l.u10.centre + QPointF(-30, 0), 7,
                     Qt::AlignRight | Qt::AlignVCenter, 0, true);
    style().silkText(p, QStringLiteral("U11"), l.u11.centre + QPointF(0, -26), 7, Qt::AlignCenter,
                     0, true);
    style().silkText(p, QStringLiteral("U9"), l.u9.centre + QPointF(0, -23), 7, Qt::AlignCenter, 0,
                     true);
    style().silkText(p, QStringLiteral("U12"), l.u12 + QPointF(0, -28), 7, Qt::AlignCenter, 0,
                     true);
    style().silkText(p, QStringLiteral("Y1"), l.y1 + QPointF(0, -22), 7, Qt::AlignCenter, 0, true);

    // Title block.
    text(p, QStringLiteral("TQ-SERIO-X"), QPointF(322, 364), 21, style().silk, Qt::AlignCenter, 0,
         true);
    style().silkText(p, QStringLiteral("8-PORT SERIAL I/O   PC/104-Plus"), QPointF(322, 383), 7);
    // Maker's mark: a hexagon round a K, then the name.
    QPainterPath hex;
    const QPointF hc(254, 401);
    for (int i = 0; i < 6; ++i) {
        // Starting at 30 degrees and stepping by 60 puts one corner at the top and one at the
        // bottom, with upright sides left and right. The right side lies at 254 + 9 * cos 30 =
        // 261.8, which leaves about 6 before the name at x = 268.
        const double a = std::numbers::pi / 6 + i * std::numbers::pi / 3;
        const QPointF v = hc + QPointF(std::cos(a), std::sin(a)) * 9;
        if (i == 0)
            hex.moveTo(v);
        else
            hex.lineTo(v);
    }
    hex.closeSubpath();
    p.save();
    p.setPen(QPen(style().silk, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(hex);
    p.restore();
    style().silkText(p, QStringLiteral("K"), hc, 10, Qt::AlignCenter, 0, true);
    text(p, QStringLiteral("Kelvane"), QPointF(268, 401), 14, style().silk,
         Qt::AlignLeft | Qt::AlignVCenter, 0, true, QStringLiteral("DejaVu Serif"));
    style().silkText(p, QStringLiteral("REV B   \u00A9 2004"), QPointF(372, 401), 6.5,
                     Qt::AlignLeft | Qt::AlignVCenter);
    style().silkText(p, QStringLiteral("94V-0  0427"), QPointF(118, 410), 5.5);
}

// Draws one pass of all soldered parts. A part listed here takes part in every pass the function
// is called with, its pads included, so it needs adding only once. Within a pass later parts paint
// over earlier ones.
void drawBoardParts(QPainter& p, Pass pass, const BoardLayout& l) {
    for (const cardphoto::StackSocket* socket : {&l.pci, &l.j1, &l.j2})
        socket->draw(p, pass, style());
    l.header1.draw(p, pass, style());
    l.header2.draw(p, pass, style());
    l.sw1.draw(p, pass, style());

    l.u1.draw(p, pass, style(),
              {QStringLiteral("KELVANE"), QStringLiteral("KV-PCI32A"), QStringLiteral("0418 TW")});
    l.u2.draw(p, pass, style(), {QStringLiteral("KV16C554"), QStringLiteral("CJ  0412")});
    l.u3.draw(p, pass, style(), {QStringLiteral("KV16C554"), QStringLiteral("CJ  0412")});
    l.u4.draw(p, pass, style(), {QStringLiteral("93C46")});
    for (const SmallOutline* so : {&l.u5, &l.u6, &l.u7, &l.u8})
        so->draw(p, pass, style(), {QStringLiteral("SP3243E")});
    l.u10.draw(p, pass, style(), {QStringLiteral("HCT245")});
    l.u11.draw(p, pass, style(), {QStringLiteral("HCT245")});
    l.u9.draw(p, pass, style(), {QStringLiteral("HC138")});
    crystal(p, pass, l.y1, 56, 20);
    regulator(p, pass, l.u12);

    // Decoupling capacitors at the chips' corners, pull-ups and the supply's filter.
    const double cl = 10;
    const double cw = 5.5;
    // Turns one offset round each chip in quarter turns, and the capacitor with it. For U1 at
    // (214, 150), a = 0 gives (244, 98) and a = 180 gives (184, 202). U2 and U3 use offsets that
    // mirror each other.
    for (int i = 0; i < 4; ++i) {
        const double a = i * 90.0;
        passive(p, pass, Passive::Capacitor, mapped(l.u1.centre, a, QPointF(30, -52)), cl, cw, a);
        passive(p, pass, Passive::Capacitor, mapped(l.u2.centre, a, QPointF(-24, -43)), cl, cw, a);
        passive(p, pass, Passive::Capacitor, mapped(l.u3.centre, a, QPointF(24, -43)), cl, cw, a);
    }
    for (const SmallOutline* so : {&l.u5, &l.u6, &l.u7, &l.u8}) {
        // On the side that faces the UART.
        const double side = so->centre.x() < BoardPainter::photoWidth / 2 ? 30 : -30;
        // Two capacitors, 18 above and 18 below the chip's centre: U7 at x = 124 gets them at x =
        // 154, U5 at x = 476 at x = 446.
        for (int i = 0; i < 2; ++i)
            passive(p, pass, Passive::Capacitor, so->centre + QPointF(side, -18 + i * 36), cl, cw,
                    90);
    }
    for (int i = 0; i < 5; ++i) {
        passive(p, pass, Passive::Resistor, QPointF(356 + i * 8, 140), 10, 5, 90);
        passive(p, pass, Passive::Resistor, QPointF(150 + i * 8, 390), 10, 5, 90);
    }
    passive(p, pass, Passive::Resistor, QPointF(300, 148), 10, 5);
    passive(p, pass, Passive::Capacitor, QPointF(270, 220), 10, 5.5, 90);
    passive(p, pass, Passive::Capacitor, QPointF(350, 220), 10, 5.5, 90);
    passive(p, pass, Passive::Tantalum, QPointF(500, 440), 22, 13, 90);
    passive(p, pass, Passive::Tantalum, QPointF(410, 442), 22, 13, 90);
    passive(p, pass, Passive::Ferrite, QPointF(420, 140), 12, 6, 0);
    passive(p, pass, Passive::Led, QPointF(530, 446), 11, 7, 0);
    passive(p, pass, Passive::Resistor, QPointF(530, 432), 10, 5, 0);
}

} // namespace

// The qualified name is needed: inside the class, style means the object's member, which hides the
// function of the same name that the free functions above call.
BoardPainter::BoardPainter() : CardPhoto(board::style(), photoWidth, photoHeight) {}

// Builds the uneven green of the solder mask pixel by pixel, at the picture's own size, from two
// layers of noise.
QImage BoardPainter::maskTexture() const {
    QImage tex(photoWidth, photoHeight, QImage::Format_RGB32);
    const QColor& mask = style.mask;
    for (int y = 0; y < tex.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(tex.scanLine(y));
        for (int x = 0; x < tex.width(); ++x) {
            // The weights add up to 1, so n stays in 0 to 1. Broad patches 38 pixels apart
            // dominate and finer ones 9 apart break them up; the different seeds keep the two
            // patterns unrelated.
            const double n =
                valueNoise(x / 38.0, y / 38.0, 11) * 0.65 + valueNoise(x / 9.0, y / 9.0, 23) * 0.35;
            // Centres the noise on zero, so that the mask colour stays the average: d runs from -6
            // to 6. Red and blue move by half as much as green, rounded towards zero. For n =
            // 0.75, d is 3, which adds 3 to green and 1 to the others.
            const int d = static_cast<int>(std::lround((n - 0.5) * 12));
            line[x] =
                qRgb(std::clamp(mask.red() + d / 2, 0, 255), std::clamp(mask.green() + d, 0, 255),
                     std::clamp(mask.blue() + d / 2, 0, 255));
        }
    }
    return tex;
}

void BoardPainter::drawOnMask(QPainter& p) const {
    drawTraces(p, layout);
    // The pads belong on the mask, between the traces that end at them and the lettering;
    // drawParts handles whatever passes it is given later.
    drawBoardParts(p, Pass::Pads, layout);
    drawSilkscreen(p, layout);
}

void BoardPainter::drawFittings(QPainter& p) const {
    // The fiducials the assembly machine aligns to.
    const QColor fiducialRing(36, 112, 62);
    for (QPointF c : {QPointF(78, 92), QPointF(526, 458)}) {
        p.setPen(Qt::NoPen);
        // The ring goes down first and the pad covers its middle. roundPad may leave other
        // settings in the painter, so pen and brush are set anew for each fiducial.
        p.setBrush(fiducialRing);
        p.drawEllipse(c, 4.5, 4.5);
        style.roundPad(p, c, 2.2);
    }
}

void BoardPainter::drawParts(QPainter& p, Pass pass) const {
    drawBoardParts(p, pass, layout);
    // After the parts, so that the sticker lies on top of them within the same pass.
    labelSticker(p, pass);
}

QImage BoardPainter::paintDoubleSize() const {
    static_assert(drawScale == 2, "the working size is the double size");
    // The conversion guarantees 32 bits per pixel, which the QRgb pointers below rely on. The
    // halved indices stay inside the grain only because the large picture is twice as wide and
    // twice as high.
    QImage picture = paintLarge().convertToFormat(QImage::Format_RGB32);
    // The grain of the picture's own size, read off a grey field, laid over each 2 x 2 block,
    // so that the double size averaged down is the picture again.
    QImage grain(photoWidth, photoHeight, QImage::Format_RGB32);
    // Mid grey leaves room on both sides, so darkening and brightening can both be read back as a
    // difference from 128.
    grain.fill(qRgb(128, 128, 128));
    cardphoto::addGrain(grain, style.grainSeed);
    for (int y = 0; y < picture.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        const QRgb* source = reinterpret_cast<const QRgb*>(grain.constScanLine(y / 2));
        for (int x = 0; x < picture.width(); ++x) {
            // One channel is enough as the amount for all three, which keeps the grain free of
            // colour. If source pixel (1, 0) reads 131, n is 3 and the four pixels (2, 0) to (3,
            // 1) each become 3 brighter; a value of 254 stops at 255.
            const int n = qRed(source[x / 2]) - 128;
            const QRgb c = line[x];
            line[x] = qRgb(std::clamp(qRed(c) + n, 0, 255), std::clamp(qGreen(c) + n, 0, 255),
                           std::clamp(qBlue(c) + n, 0, 255));
        }
    }
    // 144 dpi.
    picture.setDotsPerMeterX(5669);
    // 144 / 0.0254 is 5669.3 dots per metre. This sets only the stated resolution, not the pixels,
    // and both axes need the same value to keep the proportions in print.
    picture.setDotsPerMeterY(5669);
    return picture;
}

QImage BoardPainter::withRings(const QImage& picture) {
    // The class name selects the base's function, as the plain name would find this one. The
    // rectangles are the ones BoardLayout centres its parts on, so rings and parts can't drift
    // apart. The picture passed in stays as it is.
    return CardPhoto::withRings(picture,
                                {PciConnector, Pc104Connector, Header1, Header2, DipSwitch}, true);
}
