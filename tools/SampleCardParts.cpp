/*
 * Makes the drawings for the card's smaller parts. Each function returns a closure that holds its
 * own copy of the arguments and can be called later, once per pass. The closures share a pattern:
 * save the painter, move to the part's frame with place, let castShadow deal with the shadow, then
 * paint pads or body around the origin. qfp instead hands all passes to a QuadFlatPack.
 */
#include "SampleCardParts.h"

#include "CardPhotoKit.h"
#include "QuadFlatPack.h"
#include "SampleCardStyle.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>

namespace samplecard {

using cardphoto::castShadow;
using cardphoto::mouldedBody;
using cardphoto::place;
using cardphoto::shade;
using cardphoto::text;

Draw soic(QPointF c, double length, double width, int perSide, double pitch, double angle,
          QStringList lines) {
    // Captured by value because the closure outlives this call and its parameters.
    return [=](QPainter& p, Pass pass) {
        p.save();
        place(p, pass, c, angle, QPointF(0, 0));
        const QRectF body(-length / 2, -width / 2, length, width);
        // A true result leaves without a restore here, so balancing the save above is left to
        // castShadow. The same holds for the other parts below.
        if (castShadow(p, pass, body.adjusted(-0.5, -1, 0.5, 1)))
            return;
        for (int side = 0; side < 2; ++side) {
            for (int i = 0; i < perSide; ++i) {
                // Centres the row: eight leads at pitch 4.4 run from -15.4 to 15.4. Traces to a
                // chip are worked out from this spacing.
                const double x = (i - (perSide - 1) / 2.0) * pitch;
                // The upper edge of the 5-long lead, which stops 0.5 short of the body on either
                // side. For a width of 20 the rows cover -15.5 to -10.5 and 10.5 to 15.5.
                const double y = side == 0 ? -width / 2 - 5.5 : width / 2 + 0.5;
                if (pass == Pass::Pads) {
                    // The pad starts 0.8 before the lead and ends 0.8 after it, so its inner end
                    // slips 0.3 under the body.
                    style().pad(p, QRectF(x - pitch * 0.3, y - 0.8, pitch * 0.6, 6.6));
                    continue;
                }
                QLinearGradient g(0, y, 0, y + 5);
                g.setColorAt(0, QColor(222, 222, 216));
                g.setColorAt(1, QColor(120, 120, 116));
                p.fillRect(QRectF(x - pitch * 0.2, y, pitch * 0.4, 5), g);
            }
        }
        if (pass == Pass::Pads) {
            p.restore();
            return;
        }
        style().epoxyBody(p, body);
        style().dimple(p, QPointF(-length / 2 + 3.5, width / 2 - 3.5), 1.5);
        // The printing grows with the body up to a limit: a width of 20 gives 4, and from 28 on it
        // stays at 5.6.
        style().marking(p, lines, std::min(width * 0.2, 5.6), QPointF(0, 0));
        p.restore();
    };
}

Draw qfp(QPointF c, double body, int perSide, double pitch, QStringList lines) {
    // The Fit makes a pad 7.5 long for a lead of 5.5, with 1.5 showing past the lead's end and 0.5
    // hidden under the body. The leads are drawn at full length, and there is no shadow offset.
    const cardphoto::QuadFlatPack chip{
        c, body, perSide, pitch, 5.5, {1.5, 2.0, 0, 0, 0.12, 0.05, 0.1, 0.05, QPointF(0, 0)}};
    return [chip, lines](QPainter& p, Pass pass) { chip.draw(p, pass, style(), lines); };
}

Draw passive(QPointF c, double angle, bool capacitor) {
    return [=](QPainter& p, Pass pass) {
        p.save();
        place(p, pass, c, angle, QPointF(0, 0));
        const QRectF body(-4.5, -2.3, 9, 4.6);
        if (castShadow(p, pass, body))
            return;
        if (pass == Pass::Pads) {
            // The pads show 1.7 beyond each end of the body and 0.7 along its sides; the rest is
            // covered later.
            style().pad(p, QRectF(-6.2, -3, 4, 6));
            style().pad(p, QRectF(2.2, -3, 4, 6));
            p.restore();
            return;
        }
        // Capacitors are tan, other passives nearly black; the metal ends are the same for both.
        const QColor middle = capacitor ? QColor(170, 140, 100) : QColor(26, 26, 26);
        QLinearGradient g(0, -2.3, 0, 2.3);
        g.setColorAt(0, shade(middle, 20));
        g.setColorAt(1, shade(middle, -20));
        p.fillRect(body, g);
        p.fillRect(QRectF(-4.5, -2.3, 2, 4.6), QColor(210, 210, 206));
        p.fillRect(QRectF(2.5, -2.3, 2, 4.6), QColor(210, 210, 206));
        p.restore();
    };
}

Draw terminal(QPointF c, int ways) {
    return [=](QPainter& p, Pass pass) {
        // Leaves before the save, so there is nothing to restore.
        if (pass == Pass::Pads) // nothing under it
            return;
        p.save();
        place(p, pass, c, 0, QPointF(5, 6));
        const double pitch = 34;
        const QRectF body(-ways * pitch / 2, -20, ways * pitch, 40);
        if (castShadow(p, pass, body))
            return;
        mouldedBody(p, body, 2.5, body.bottomLeft(), QColor(60, 150, 90), QColor(30, 100, 58),
                    QPen(QColor(22, 70, 40), 0.8));
        for (int i = 0; i < ways; ++i) {
            // The middle of way i: two ways of 34 give -17 and 17. The trigger trace and the
            // terminal's labels rely on this width.
            const double x = body.left() + (i + 0.5) * pitch;
            // The wire entry, dark, and the screw head with its slot.
            p.fillRect(QRectF(x - 9, -19, 18, 9), QColor(14, 36, 22));
            // The highlight sits up and left of the screw's centre at (x, 6), which makes the head
            // look domed.
            QRadialGradient screw(QPointF(x - 3, 3), 14);
            screw.setColorAt(0, QColor(236, 236, 232));
            screw.setColorAt(1, QColor(120, 120, 118));
            p.setPen(QPen(QColor(80, 80, 78), 0.6));
            p.setBrush(screw);
            p.drawEllipse(QPointF(x, 6), 10, 10);
            p.setPen(QPen(QColor(60, 60, 58), 2.2));
            // Runs through the screw's centre and stays inside its radius of 10.
            p.drawLine(QPointF(x - 7, 1), QPointF(x + 7, 11));
        }
        p.restore();
    };
}

Draw trimmer(QPointF c, double angle) {
    return [=](QPainter& p, Pass pass) {
        p.save();
        // The angle is not passed on here: the housing stays square to the card, and only the
        // cross in the rotor is turned.
        place(p, pass, c, 0, QPointF(3, 4));
        const QRectF body(-12, -12, 24, 24);
        if (castShadow(p, pass, body))
            return;
        if (pass == Pass::Pads) {
            // Two pads below and one above, each showing 3 past the body's edge.
            style().pad(p, QRectF(-14, 9, 6, 6));
            style().pad(p, QRectF(8, 9, 6, 6));
            style().pad(p, QRectF(-3, -15, 6, 5));
            p.restore();
            return;
        }
        mouldedBody(p, body, 1.5, body.bottomRight(), QColor(70, 120, 210), QColor(30, 66, 150),
                    QPen(QColor(20, 44, 100), 0.6));
        QRadialGradient rotor(QPointF(-2, -2), 11);
        rotor.setColorAt(0, QColor(250, 250, 246));
        rotor.setColorAt(1, QColor(186, 186, 180));
        p.setBrush(rotor);
        p.setPen(QPen(QColor(140, 140, 136), 0.6));
        p.drawEllipse(QPointF(0, 0), 8.5, 8.5);
        // Turned after the rotor is painted, so its highlight stays at the upper left whatever the
        // setting. Anything added below this would turn too.
        p.rotate(angle);
        p.setPen(QPen(QColor(70, 70, 68), 2.0));
        p.drawLine(QPointF(-6, 0), QPointF(6, 0));
        p.drawLine(QPointF(0, -6), QPointF(0, 6));
        p.restore();
    };
}

Draw oscillator(QPointF c) {
    return [=](QPainter& p, Pass pass) {
        // As with the terminal, this comes before the save.
        if (pass == Pass::Pads) // nothing under it
            return;
        p.save();
        place(p, pass, c, 0, QPointF(2, 3));
        const QRectF can(-11, -8, 22, 16);
        if (castShadow(p, pass, can))
            return;
        mouldedBody(p, can, 2, can.bottomRight(), QColor(238, 238, 236), QColor(140, 140, 140),
                    QPen(QColor(100, 100, 100), 0.6));
        text(p, QStringLiteral("8.000"), QPointF(0, 0), 4.6, QColor(60, 60, 64));
        p.restore();
    };
}

} // namespace samplecard
