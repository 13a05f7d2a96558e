#include "DipSwitchDrawing.h"

#include "TColor.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>

namespace {

// The control's measures, in its pixels: the label's height, and its font's 8 points at the
// 96 dpi it is drawn at.
constexpr double labelHeight = 13;
constexpr double labelPixelSize = 8.0 * 96.0 / 72.0;
constexpr int valueBits = 32;

bool isLying(TDipSwitch::TOrientationType orientation) {
    return orientation == TDipSwitch::otLeft || orientation == TDipSwitch::otRight;
}

// The control's rectangle: filled with `brush` inside a black outline one unit wide, right
// and bottom edges excluded. Nothing for an empty or inverted one.
void drawRectangle(QPainter& painter, double left, double top, double right, double bottom,
                   const QColor& brush) {
    if (right <= left || bottom <= top)
        return;
    const QRectF outline(left, top, right - left, bottom - top);
    painter.fillRect(outline, Qt::black);
    if (outline.width() > 2 && outline.height() > 2)
        painter.fillRect(outline.adjusted(1, 1, -1, -1), brush);
}

// Takes the upright picture, wd x ht units, to the control's orientation: the pixel at (x, y)
// goes where the control's turn puts it, so the unit square [x, x + 1) x [y, y + 1) lands on
// the square of its turned pixel.
QTransform turn(TDipSwitch::TOrientationType orientation, double wd, double ht) {
    switch (orientation) {
    case TDipSwitch::otDown: // (x, y) to (wd - 1 - x, ht - 1 - y)
        return QTransform(-1, 0, 0, -1, wd, ht);
    case TDipSwitch::otLeft: // (x, y) to (y, wd - 1 - x)
        return QTransform(0, -1, 1, 0, 0, wd);
    case TDipSwitch::otRight: // (x, y) to (ht - 1 - y, x)
        return QTransform(0, 1, -1, 0, ht, 0);
    case TDipSwitch::otUp:
        break;
    }
    return {};
}

} // namespace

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
    const double scale = std::min(area.width() / sw.width, area.height() / sw.height);
    QRectF place(0, 0, sw.width * scale, sw.height * scale);
    place.moveCenter(area.center());
    return place;
}

bool DipSwitchDrawing::isOn(const Switch& sw, int index) {
    const int bit = sw.count - 1 - index;
    return bit >= 0 && bit < valueBits && (sw.value >> bit & 1u);
}

Qt::Edge DipSwitchDrawing::onEdge(TDipSwitch::TOrientationType orientation) {
    switch (orientation) {
    case TDipSwitch::otDown:
        return Qt::BottomEdge;
    case TDipSwitch::otLeft:
        return Qt::LeftEdge;
    case TDipSwitch::otRight:
        return Qt::RightEdge;
    case TDipSwitch::otUp:
        break;
    }
    return Qt::TopEdge;
}

void DipSwitchDrawing::draw(QPainter& painter, const QRectF& target, const Switch& sw,
                            Label label) {
    if (sw.width <= 0 || sw.height <= 0 || target.isEmpty())
        return;
    const bool lying = isLying(sw.orientation);
    const double wd = lying ? sw.height : sw.width;
    const double ht = lying ? sw.width : sw.height;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.translate(target.topLeft());
    painter.scale(target.width() / sw.width, target.height() / sw.height);
    painter.setTransform(turn(sw.orientation, wd, ht), true);
    painter.setClipRect(QRectF(0, 0, wd, ht), Qt::IntersectClip);

    painter.fillRect(QRectF(0, 0, wd, ht), Qt::black);

    if (label == Label::Inside) {
        // The label as outlines: it stays sharp at any size and turns with the picture.
        QFont font(QStringLiteral("MS Sans Serif"));
        font.setStyleHint(QFont::SansSerif);
        font.setPixelSize(100);
        QPainterPath outline;
        outline.addText(0, QFontMetricsF(font).ascent(), font, QStringLiteral("ON"));
        painter.save();
        painter.scale(labelPixelSize / 100, labelPixelSize / 100);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.fillPath(outline, Qt::white);
        painter.restore();
    }

    const int count = sw.count;
    if (count > 0) {
        const int iwd = int(wd);
        const int iht = int(ht);
        const int leverLength = std::max(0, ((iht - 16) / 2) * 17 / 20);
        const int slotWidth = std::max(0, (iwd - 3) / (count + 1));
        const int gap = std::max(0, (iwd - 3 - count * slotWidth) / count);
        const int slotBottom = iht - 3;
        const QColor slot = platform::clGray.toQColor();
        for (int i = 0; i < count; ++i) {
            const int left = gap + 1 + i * (slotWidth + gap);
            drawRectangle(painter, left, labelHeight, left + slotWidth, slotBottom, slot);
            if (isOn(sw, i))
                drawRectangle(painter, left, labelHeight, left + slotWidth,
                              labelHeight + leverLength, sw.lever);
            else
                drawRectangle(painter, left, slotBottom - leverLength, left + slotWidth, slotBottom,
                              sw.lever);
        }
    }
    painter.restore();
}
