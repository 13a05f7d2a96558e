/*
 * Draws the card's small parts and its serial sticker, each a free function called once per pass.
 * The three soldered parts share one frame: save the painter, move the origin to the part's centre
 * with place(), let castShadow() finish the shadow pass, then draw either the solder pads or the
 * body in local coordinates. Sizes, colours and shines come partly from style() and partly from
 * constants here. The sticker has a fixed place in picture coordinates and so skips that frame.
 */
#include "BoardParts.h"

#include "CardPhotoKit.h"

#include <QLinearGradient>
#include <QPainterPath>

#include <algorithm>
#include <cstdint>

namespace board {

using cardphoto::castShadow;
using cardphoto::hash;
using cardphoto::place;
using cardphoto::shade;
using cardphoto::text;

void passive(QPainter& p, Pass pass, Passive kind, QPointF c, double len, double wid,
             double angle) {
    // Balanced on each path: castShadow() restores the painter itself when it returns true, so the
    // early return below must not restore again.
    p.save();
    place(p, pass, c, angle, style().lift(kind == Passive::Tantalum ? 1.4 : 0.7));
    const QRectF body(-len / 2, -wid / 2, len, wid);
    if (castShadow(p, pass, body))
        return;
    // Length of the metal end caps, shared by the pads and the body so that they line up. A 10
    // long resistor gets 2.2 at each end, a tantalum of that length 1.2.
    const double endLen = kind == Passive::Tantalum ? len * 0.12 : len * 0.22;
    if (pass == Pass::Pads) {
        // Each pad sticks out 1.2 beyond the part and reaches 1.0 further inwards than the metal
        // cap: 1.2 + endLen + 1.0 makes the 2.2 added here.
        const double padLen = endLen + 2.2;
        style().pad(p, QRectF(-len / 2 - 1.2, -wid / 2 - 0.7, padLen, wid + 1.4));
        style().pad(p, QRectF(len / 2 + 1.2 - padLen, -wid / 2 - 0.7, padLen, wid + 1.4));
        p.restore();
        return;
    }
    QColor middle;
    // There is no default case: a new Passive needs its own colour here, or middle stays an
    // invalid QColor.
    switch (kind) {
    case Passive::Resistor:
        middle = QColor(24, 24, 24);
        break;
    case Passive::Capacitor:
        middle = QColor(176, 146, 104);
        break;
    case Passive::Tantalum:
        middle = QColor(222, 172, 46);
        break;
    case Passive::Led:
        middle = QColor(210, 226, 204);
        break;
    case Passive::Ferrite:
        middle = QColor(52, 52, 54);
        break;
    }
    // The shine runs across the width in local coordinates, so it turns with the part.
    QLinearGradient g(0, -wid / 2, 0, wid / 2);
    g.setColorAt(0, shade(middle, 22));
    g.setColorAt(1, shade(middle, -22));
    p.fillRect(body, g);
    for (int side = 0; side < 2; ++side) {
        const QRectF end = side == 0 ? QRectF(-len / 2, -wid / 2, endLen, wid)
                                     : QRectF(len / 2 - endLen, -wid / 2, endLen, wid);
        QLinearGradient m(0, -wid / 2, 0, wid / 2);
        m.setColorAt(0, QColor(224, 224, 220));
        m.setColorAt(1, QColor(140, 140, 138));
        p.fillRect(end, m);
    }
    if (kind == Passive::Tantalum)
        p.fillRect(QRectF(-len / 2 + endLen, -wid / 2, len * 0.16, wid), QColor(150, 96, 36));
    if (kind == Passive::Led) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(90, 200, 110, 200));
        p.drawEllipse(QPointF(0, 0), wid * 0.32, wid * 0.32);
    }
    // Shorter resistors stay blank; the digits' height follows the width, so a part 6 wide gets
    // them 3.3 high.
    if (kind == Passive::Resistor && len >= 9)
        text(p, QStringLiteral("103"), QPointF(0, 0), wid * 0.55, QColor(200, 200, 196));
    p.restore();
}

void crystal(QPainter& p, Pass pass, QPointF c, double len, double wid) {
    p.save();
    place(p, pass, c, 0, style().lift(2.2));
    // The base is 2 larger than the can on each side, and it is the base that casts the shadow.
    const QRectF base(-len / 2 - 2, -wid / 2 - 2, len + 4, wid + 4);
    if (castShadow(p, pass, base))
        return;
    if (pass == Pass::Pads) {
        // Each pad is 12 long and centred on an end of the can, so 4 of it shows beyond the base.
        style().pad(p, QRectF(-len / 2 - 6, -wid * 0.22, 12, wid * 0.44));
        style().pad(p, QRectF(len / 2 - 6, -wid * 0.22, 12, wid * 0.44));
        p.restore();
        return;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(style().plastic);
    p.drawRoundedRect(base, 1.5, 1.5);
    QLinearGradient g(0, -wid / 2, 0, wid / 2);
    g.setColorAt(0, QColor(150, 152, 152));
    g.setColorAt(0.28, QColor(236, 238, 238));
    g.setColorAt(0.5, QColor(196, 198, 198));
    g.setColorAt(1, QColor(104, 106, 108));
    p.setBrush(g);
    p.setPen(QPen(QColor(90, 92, 94), 0.6));
    const QRectF can(-len / 2, -wid / 2, len, wid);
    // A corner radius of half the width turns both ends of the can into half circles.
    p.drawRoundedRect(can, wid / 2, wid / 2);
    text(p, QStringLiteral("14.7456"), QPointF(0, 1), wid * 0.3, QColor(70, 70, 74),
         Qt::AlignCenter, 0, true);
    p.restore();
}

void regulator(QPainter& p, Pass pass, QPointF c) {
    p.save();
    place(p, pass, c, 0, style().lift(1.6));
    const QRectF body(-20, -11, 40, 22);
    if (castShadow(p, pass, body))
        return;
    if (pass == Pass::Pads) {
        // Pads and leads share a pitch of 14, at x = -14, 0 and 14. Both start at y = 10, one unit
        // inside the body's lower edge at 11, so no gap can show.
        for (int i = -1; i <= 1; ++i)
            style().pad(p, QRectF(i * 14 - 3.5, 10, 7, 10));
        style().pad(p, QRectF(-12, -21, 24, 11));
    } else {
        for (int i = -1; i <= 1; ++i)
            CardStyle::lead(p, QRectF(i * 14 - 2.2, 10, 4.4, 7));
        p.save();
        // Turned half round, the rectangle at y 10 to 17 lands at -17 to -10, above the body, and
        // its gradient runs outwards as on the three leads.
        p.rotate(180);
        CardStyle::lead(p, QRectF(-9.5, 10, 19, 7));
        p.restore();
        // Drawn after the leads and the tab, so that it covers their inner ends.
        style().epoxyBody(p, body, 1.0);
        style().marking(p, {QStringLiteral("KV1117"), QStringLiteral("3.3")}, 5.2);
    }
    p.restore();
}

void labelSticker(QPainter& p, Pass pass) {
    const QRectF r(96, 368, 44, 20);
    if (pass == Pass::Shadow) {
        p.fillRect(r.translated(0.6, 0.8), Qt::black);
        return;
    }
    if (pass != Pass::Body)
        return;
    p.fillRect(r, QColor(240, 240, 232));
    // A fixed seed gives the same bars each time the picture is drawn.
    uint32_t seed = 7;
    double x = r.left() + 3;
    while (x < r.right() - 4) {
        seed = hash(seed);
        // Bars are 0.5, 0.95 or 1.4 wide with gaps of 0.6 or 1.2. The last one starts before x =
        // 136, so it ends by 137.4, inside the sticker's right edge at 140.
        const double w = 0.5 + (seed % 3) * 0.45;
        p.fillRect(QRectF(x, r.top() + 2.5, w, 9), QColor(30, 30, 30));
        x += w + 0.6 + ((seed >> 8) % 2) * 0.6;
    }
    text(p, QStringLiteral("S/N 40217"), QPointF(r.center().x(), r.bottom() - 4), 4.4,
         QColor(30, 30, 30));
}

} // namespace board
