/*
 * Paints the panel from the outside in: the face first, then the outer bevel, the border gap and
 * the inner bevel, which all shrink one shared rectangle.
 */
#include "TCustomPanel.h"

#include <QPainter>
#include <QPalette>

TCustomPanel::TCustomPanel(QObject* owner) : TControl(owner) {
    setBounds(0, 0, 185, 41);
}

void TCustomPanel::Paint(QPainter& canvas) {
    // Without a parent widget the panel's own colour serves, even when ParentColor is on.
    const QColor face = m_parentColor && parentWidget()
                            ? parentWidget()->palette().color(QPalette::Window)
                            : m_color.toQColor();
    canvas.fillRect(rect(), face);
    QRect r = rect();
    auto bevel = [&](platform::TBevelCut cut) {
        // bvSpace takes up a bevel's room without drawing; bvNone takes none.
        if (cut == platform::bvNone || cut == platform::bvSpace) {
            if (cut == platform::bvSpace)
                r.adjust(m_bevelWidth, m_bevelWidth, -m_bevelWidth, -m_bevelWidth);
            return;
        }
        const QColor light = face.lighter(150);
        const QColor dark = face.darker(160);
        const QColor topLeft = cut == platform::bvRaised ? light : dark;
        const QColor bottomRight = cut == platform::bvRaised ? dark : light;
        // Stops once one pixel is left either way, so a wide bevel cannot turn a small rectangle
        // inside out.
        for (int i = 0; i < m_bevelWidth && r.width() > 1 && r.height() > 1; ++i) {
            canvas.setPen(topLeft);
            canvas.drawLine(r.topLeft(), r.topRight());
            canvas.drawLine(r.topLeft(), r.bottomLeft());
            // Drawn second, so the bottom-left and top-right corners get this colour.
            canvas.setPen(bottomRight);
            canvas.drawLine(r.bottomLeft(), r.bottomRight());
            canvas.drawLine(r.topRight(), r.bottomRight());
            r.adjust(1, 1, -1, -1);
        }
    };
    bevel(m_bevelOuter);
    r.adjust(m_borderWidth, m_borderWidth, -m_borderWidth, -m_borderWidth);
    bevel(m_bevelInner);
}
