#include "TDipSwitch.h"

#include "Accessibility.h"
#include "DipSwitchGeometry.h"

#include <QAccessible>
#include <QFont>
#include <QPainter>
#include <QtGlobal>

#include <cmath>

namespace {

// 96 dots per inch, so that the 8-point label has the size it has on a 96-dpi screen.
constexpr int dotsPerMeter96 = 3780;

// `count` characters '0'/'1' for `value`, the highest bit first.
QString binaryString(quint32 value, int count) {
    QString text(count, u'0');
    for (int i = 0; i < count; ++i) {
        if (DipSwitchGeometry::isOn(value, count, i))
            text[i] = u'1';
    }
    return text;
}

} // namespace

TDipSwitch::TDipSwitch(QObject* owner) : TGraphicControl(owner) {
    // Qt keeps no control-style flags, so there is nothing to mark the switch as replicatable.
    setWidth(53);
    setHeight(43);
    // OnMouseMove also reports moves without a pressed button.
    setMouseTracking(true);
}

void TDipSwitch::setSwitchColor(platform::TColor color) {
    if (color == m_switchColor)
        return;
    m_switchColor = color;
    update();
}

void TDipSwitch::setOrientation(TOrientationType orientation) {
    if (orientation == m_orientation)
        return;
    if (orientation > otRight) {
        qWarning("TDipSwitch: orientation %d ignored", int(orientation));
        return;
    }
    // Turning back before the next paint cancels the pending exchange of Width and Height.
    if (DipSwitchGeometry::isLying(orientation) != DipSwitchGeometry::isLying(m_orientation))
        m_sizeSwapPending = !m_sizeSwapPending;
    m_orientation = orientation;
    update();
}

void TDipSwitch::setNumSwitches(quint8 count) {
    if (count == m_numSwitches)
        return;
    const QString before = m_binaryValueStr;
    m_numSwitches = count;
    if (m_binaryValueStr.size() > count)
        m_binaryValueStr.remove(0, m_binaryValueStr.size() - count);
    else
        m_binaryValueStr.prepend(QString(count - m_binaryValueStr.size(), u'0'));
    // Drops the bits of Value above the new count; with no switches Value stays as it is.
    applyDigits(QString(m_binaryValueStr));
    update();
    announceValue(before);
}

void TDipSwitch::setValue(quint32 value) {
    if (value == m_value)
        return;
    const QString before = m_binaryValueStr;
    m_value = value;
    m_binaryValueStr = binaryString(value, m_numSwitches);
    // Clears the bits at or above NumSwitches.
    applyDigits(QString(m_binaryValueStr));
    update();
    announceValue(before);
}

void TDipSwitch::setBinaryValueStr(const QString& text) {
    const QString before = m_binaryValueStr;
    applyDigits(text);
    announceValue(before);
}

// Tells screen readers about a new setting of the levers.
void TDipSwitch::announceValue(const QString& before) {
    if (m_binaryValueStr == before)
        return;
    QAccessibleValueChangeEvent event(this, m_binaryValueStr);
    platform::announce(&event);
    // The description, which says which switches are ON, changed with it.
    QAccessibleEvent described(this, QAccessible::DescriptionChanged);
    platform::announce(&described);
}

void TDipSwitch::applyDigits(const QString& text) {
    QString digits;
    for (const QChar c : text) {
        if (c == u'0' || c == u'1')
            digits += c;
    }
    if (digits.isEmpty())
        return;
    const int count = m_numSwitches;
    if (digits.size() > count)
        digits.remove(0, digits.size() - count);
    else
        digits.prepend(QString(count - digits.size(), u'0'));
    quint32 value = 0;
    for (int j = 0; j < count; ++j) {
        const int bit = count - 1 - j;
        if (digits[j] == u'1' && bit < DipSwitchGeometry::valueBits)
            value |= 1u << bit;
    }
    if (value == m_value)
        return;
    m_value = value;
    // Written from the value, so the switches beyond the 32nd read '0' as they show.
    m_binaryValueStr = binaryString(value, count);
    update();
}

void TDipSwitch::applyPendingSizeSwap() {
    if (!m_sizeSwapPending)
        return;
    m_sizeSwapPending = false;
    // A control read from a form already has the size that fits its orientation.
    if (m_paintedOnce) {
        const int oldWidth = Width();
        const int oldHeight = Height();
        setWidth(oldHeight);
        setHeight(oldWidth);
    }
}

void TDipSwitch::Paint(QPainter& canvas) {
    applyPendingSizeSwap();
    drawUpright(DipSwitchGeometry(m_orientation, m_numSwitches, m_value, Width(), Height()),
                devicePixelRatioF());
    turnUpright();
    drawOriented(canvas);
    m_paintedOnce = true;
}

void TDipSwitch::paintSnapshot(QPainter& painter) const {
    drawOriented(painter);
}

void TDipSwitch::drawUpright(const DipSwitchGeometry& geometry, qreal devicePixelRatio) {
    const QSize size = geometry.uprightSize();
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    const QSize device(qRound(size.width() * ratio), qRound(size.height() * ratio));
    if (m_uprightBitmap.size() != device) {
        m_uprightBitmap = QImage(device, QImage::Format_RGB32);
        m_uprightBitmap.setDotsPerMeterX(dotsPerMeter96);
        m_uprightBitmap.setDotsPerMeterY(dotsPerMeter96);
    }
    if (m_uprightBitmap.isNull())
        return;
    m_uprightBitmap.setDevicePixelRatio(ratio);

    // Drawn in logical pixels; the painter lays them on the device pixels.
    QPainter painter(&m_uprightBitmap);
    painter.fillRect(geometry.body(), Qt::black);

    QFont font = DipSwitchGeometry::labelFont();
    font.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(geometry.labelBand(), Qt::AlignLeft | Qt::AlignTop,
                     DipSwitchGeometry::onMark());

    geometry.paintSwitches(painter, m_switchColor.toQColor());
}

void TDipSwitch::turnUpright() {
    const int wd = m_uprightBitmap.width();
    const int ht = m_uprightBitmap.height();
    // The turn in device pixels.
    const QTransform turn = DipSwitchGeometry::turn(m_orientation, QSizeF(wd, ht));
    const QSize size = turn.mapRect(QRectF(0, 0, wd, ht)).toRect().size();
    if (m_orientedBitmap.size() != size)
        m_orientedBitmap = QImage(size, QImage::Format_RGB32);
    if (m_orientedBitmap.isNull())
        return;
    m_orientedBitmap.setDevicePixelRatio(m_uprightBitmap.devicePixelRatio());

    // Pixel (x, y) goes to `first` + x * `alongX` + y * `alongY`, where `first` is the pixel
    // the turn puts the centre of pixel (0, 0) in.
    const QPointF firstCentre = turn.map(QPointF(0.5, 0.5));
    const QPoint first(int(std::floor(firstCentre.x())), int(std::floor(firstCentre.y())));
    const QPoint alongX(qRound(turn.m11()), qRound(turn.m12()));
    const QPoint alongY(qRound(turn.m21()), qRound(turn.m22()));

    const QImage& upright = m_uprightBitmap;
    uchar* bits = m_orientedBitmap.bits();
    const qsizetype stride = m_orientedBitmap.bytesPerLine();
    for (int y = 0; y < ht; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(upright.constScanLine(y));
        for (int x = 0; x < wd; ++x) {
            const QPoint to = first + x * alongX + y * alongY;
            reinterpret_cast<QRgb*>(bits + to.y() * stride)[to.x()] = line[x];
        }
    }
}

void TDipSwitch::drawOriented(QPainter& painter) const {
    if (m_orientedBitmap.isNull())
        return;
    painter.save();
    // The picture is drawn at the device's resolution; where the painter's differs (a capture
    // at another ratio), edges stay hard instead of blending into their neighbours.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const qreal ratio = m_orientedBitmap.devicePixelRatio();
    painter.drawImage(QPointF(0, 0), m_orientedBitmap,
                      QRectF(0, 0, Width() * ratio, Height() * ratio));
    painter.restore();
}
