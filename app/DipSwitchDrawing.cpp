/*
 * Copies a control's settings into a plain Switch, fits its shape into an area and paints it
 * there. Drawing is done in the control's own pixels under a scaled painter, with
 * DipSwitchGeometry supplying the measures.
 */
#include "DipSwitchDrawing.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

DipSwitchDrawing::Switch DipSwitchDrawing::of(const TDipSwitch& control, quint32 value) {
    Switch sw;
    sw.width = control.Width();
    sw.height = control.Height();
    sw.orientation = control.Orientation();
    sw.count = control.NumSwitches();
    sw.value = value;
    sw.lever = control.SwitchColor().toQColor();
    return sw;
}

QRectF DipSwitchDrawing::fit(const Switch& sw, const QRectF& area) {
    if (sw.width <= 0 || sw.height <= 0)
        return QRectF(area.center(), QSizeF(0, 0));
    // The tighter direction decides: a 40 x 20 switch in a 200 x 200 area gets min(5, 10) = 5 and
    // becomes 200 x 100.
    const double scale = std::min(area.width() / sw.width, area.height() / sw.height);
    QRectF place(0, 0, sw.width * scale, sw.height * scale);
    place.moveCenter(area.center());
    return place;
}

void DipSwitchDrawing::draw(QPainter& painter, const QRectF& target, const Switch& sw,
                            Label label) {
    if (sw.width <= 0 || sw.height <= 0 || target.isEmpty())
        return;
    const DipSwitchGeometry geometry = sw.geometry();
    const QRectF body(geometry.body());

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.translate(target.topLeft());
    painter.scale(target.width() / sw.width, target.height() / sw.height);
    // Combined with the scaling rather than replacing it, so the turn acts first, in control
    // pixels. The clip follows because `body` is measured in the turned coordinates.
    painter.setTransform(geometry.turn(), true);
    painter.setClipRect(body, Qt::IntersectClip);

    painter.fillRect(body, Qt::black);

    if (label == Label::Inside) {
        // The label as outlines: it stays sharp at any size and turns with the picture.
        QFont font = DipSwitchGeometry::labelFont();
        // Its size in the control's pixels: its points at the 96 dpi the control draws at.
        const double labelPixelSize = font.pointSizeF() * 96.0 / 72.0;
        // Must come after pointSizeF() is read, since setting a pixel size discards the point
        // size. The outline is built at 100 pixels and scaled down: 9 points make 12 pixels, a
        // scale of 0.12.
        font.setPixelSize(100);
        QPainterPath outline;
        outline.addText(0, QFontMetricsF(font).ascent(), font, DipSwitchGeometry::onMark());
        painter.save();
        painter.translate(QPointF(geometry.labelBand().topLeft()));
        painter.scale(labelPixelSize / 100, labelPixelSize / 100);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.fillPath(outline, Qt::white);
        painter.restore();
    }

    geometry.paintSwitches(painter, sw.lever);
    painter.restore();
}
