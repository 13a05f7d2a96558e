/*
 * Stamps the rectangles given for the lever at x = 0 at every offset from leverX, on one moulded
 * body. Each pass starts with the same save and place. castShadow may end it there, the pads pass
 * stops after the pads, and otherwise leads, body, lettering and levers are painted from the
 * bottom up.
 */
#include "DipSwitch.h"

#include <QLinearGradient>

namespace cardphoto {

double DipSwitch::leverX(int i) const {
    // Three levers at pitch 10 land at -10, 0 and 10.
    return (i - (levers - 1) / 2.0) * pitch;
}

void DipSwitch::draw(QPainter& p, Pass pass, const CardStyle& style) const {
    p.save();
    place(p, pass, centre, 0, shadow);
    if (castShadow(p, pass, body))
        return;
    if (pass == Pass::Pads) {
        for (int i = 0; i < levers; ++i) {
            style.pad(p, upperPad.translated(leverX(i), 0));
            style.pad(p, lowerPad.translated(leverX(i), 0));
        }
        p.restore();
        return;
    }
    if (!upperLead.isEmpty()) {
        for (int i = 0; i < levers; ++i) {
            CardStyle::lead(p, upperLead.translated(leverX(i), 0));
            p.save();
            // In the half-turned frame x runs backwards, so the negated shift brings the lead to
            // leverX(i).
            p.rotate(180);
            CardStyle::lead(p, lowerLead.translated(-leverX(i), 0));
            p.restore();
        }
    }
    mouldedBody(p, body, 1.8, body.bottomRight(), QColor(226, 62, 52), QColor(160, 26, 24),
                QPen(QColor(120, 18, 16), 0.5));
    text(p, QStringLiteral("ON"), onAt, onSize, QColor(250, 250, 246),
         Qt::AlignLeft | Qt::AlignVCenter, 0, true);
    for (int i = 0; i < levers; ++i) {
        const QRectF s = slot.translated(leverX(i), 0);
        p.fillRect(s, QColor(58, 8, 8));
        p.setPen(QPen(QColor(150, 150, 146), 0.4));
        if (leverLight == leverShade) {
            p.setBrush(leverLight);
        } else {
            QLinearGradient lg(s.left(), 0, s.right(), 0);
            lg.setColorAt(0, leverLight);
            lg.setColorAt(1, leverShade);
            p.setBrush(lg);
        }
        // The lever starts 0.2 below the slot's middle, which is the off position.
        p.drawRoundedRect(QRectF(QPointF(s.left() + 0.6, s.center().y() + 0.2), lever), 0.6, 0.6);
    }
    p.restore();
}

} // namespace cardphoto
