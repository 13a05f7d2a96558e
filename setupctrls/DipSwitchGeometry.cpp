#include "DipSwitchGeometry.h"

#include "TColor.h"

#include <QCoreApplication>
#include <QFont>
#include <QPainter>

#include <algorithm>

namespace {

// The "ON" label is 13 pixels high at 96 dpi; the slots begin right under it.
constexpr int labelHeight = 13;
// The slots end this far above the bottom.
constexpr int bottomMargin = 3;

// The rectangle from (left, top) to (right, bottom), right and bottom excluded; inverted
// where right < left or bottom < top.
QRect edges(int left, int top, int right, int bottom) {
    return QRect(left, top, right - left, bottom - top);
}

// Fills `rect` with `brush` inside a black outline one unit wide. An empty or inverted
// rectangle draws nothing.
void paintRectangle(QPainter& painter, const QRect& rect, const QColor& brush) {
    if (rect.isEmpty())
        return;
    const QRectF outline(rect);
    painter.fillRect(outline, Qt::black);
    if (outline.width() > 2 && outline.height() > 2)
        painter.fillRect(outline.adjusted(1, 1, -1, -1), brush);
}

} // namespace

DipSwitchGeometry::DipSwitchGeometry(TDipSwitch::TOrientationType orientation, int count,
                                     quint32 value, int width, int height)
    : m_orientation(orientation), m_count(std::max(count, 0)), m_value(value) {
    const QSize size(std::max(width, 0), std::max(height, 0));
    m_upright = isLying(orientation) ? size.transposed() : size;
    if (m_count == 0)
        return;
    const int wd = m_upright.width();
    const int ht = m_upright.height();
    // Clamped at 0 so that a control too small for its switches gets no inverted levers.
    m_leverLength = std::max(0, ((ht - 16) / 2) * 17 / 20);
    m_slotWidth = std::max(0, (wd - 3) / (m_count + 1));
    m_gap = std::max(0, (wd - 3 - m_count * m_slotWidth) / m_count);
}

bool DipSwitchGeometry::isLying(TDipSwitch::TOrientationType orientation) {
    return orientation == TDipSwitch::otLeft || orientation == TDipSwitch::otRight;
}

Qt::Edge DipSwitchGeometry::onEdge(TDipSwitch::TOrientationType orientation) {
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

bool DipSwitchGeometry::isOn(quint32 value, int count, int index) {
    const int bit = count - 1 - index;
    return bit >= 0 && bit < valueBits && (value >> bit & 1u);
}

QTransform DipSwitchGeometry::turn(TDipSwitch::TOrientationType orientation,
                                   const QSizeF& upright) {
    const double wd = upright.width();
    const double ht = upright.height();
    switch (orientation) {
    case TDipSwitch::otDown: // pixel (x, y) to (wd - 1 - x, ht - 1 - y)
        return QTransform(-1, 0, 0, -1, wd, ht);
    case TDipSwitch::otLeft: // pixel (x, y) to (y, wd - 1 - x)
        return QTransform(0, -1, 1, 0, 0, wd);
    case TDipSwitch::otRight: // pixel (x, y) to (ht - 1 - y, x)
        return QTransform(0, 1, -1, 0, ht, 0);
    case TDipSwitch::otUp:
        break;
    }
    return {};
}

QFont DipSwitchGeometry::labelFont() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    return font;
}

QString DipSwitchGeometry::onMark() {
    //: The marking printed on the switch part itself; most parts say ON whatever the language.
    return QCoreApplication::translate("TDipSwitch", "ON");
}

QRect DipSwitchGeometry::labelBand() const {
    return QRect(0, 0, m_upright.width(), labelHeight);
}

int DipSwitchGeometry::slotLeft(int index) const {
    return m_gap + 1 + index * (m_slotWidth + m_gap);
}

int DipSwitchGeometry::slotBottom() const {
    return m_upright.height() - bottomMargin;
}

QRect DipSwitchGeometry::slot(int index) const {
    const int left = slotLeft(index);
    return edges(left, labelHeight, left + m_slotWidth, slotBottom());
}

QRect DipSwitchGeometry::lever(int index) const {
    const int left = slotLeft(index);
    if (isOn(index))
        return edges(left, labelHeight, left + m_slotWidth, labelHeight + m_leverLength);
    return edges(left, slotBottom() - m_leverLength, left + m_slotWidth, slotBottom());
}

double DipSwitchGeometry::slotCentre(int index) const {
    return slotLeft(index) + m_slotWidth / 2.0;
}

void DipSwitchGeometry::paintSwitches(QPainter& painter, const QColor& leverColor) const {
    const QColor slotColor = platform::clGray.toQColor();
    for (int i = 0; i < m_count; ++i) {
        paintRectangle(painter, slot(i), slotColor);
        paintRectangle(painter, lever(i), leverColor);
    }
}
