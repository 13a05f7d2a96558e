#pragma once

#include "TDipSwitch.h"

#include <QRect>
#include <QSize>
#include <QTransform>

class QColor;
class QFont;
class QPainter;

// Where a DIP switch's parts lie, in the control's pixels. The picture is measured upright
// (the ON end at the top, the "ON" label in a band above the slots) and then turned to the
// control's orientation. The control paints its bitmap from it and the printed sheet its
// vector drawing, so both show the same slots and levers at the same places.
class DipSwitchGeometry {
public:
    // Value holds this many bits; switches beyond them always read 0.
    static constexpr int valueBits = 32;

    // A switch of `count` levers showing `value` (its lowest bit is the last lever) in a
    // control of `width` x `height` pixels as it stands on the form, already turned.
    DipSwitchGeometry(TDipSwitch::TOrientationType orientation, int count, quint32 value, int width,
                      int height);

    // Whether the ON end faces left or right, so that the upright picture lies on its side.
    static bool isLying(TDipSwitch::TOrientationType orientation);
    // The edge of the turned picture that the ON end faces.
    static Qt::Edge onEdge(TDipSwitch::TOrientationType orientation);
    // Whether lever `index` (0 = the highest of `count` bits) is ON in `value`. Levers beyond
    // the 32 bits of a value read OFF.
    static bool isOn(quint32 value, int count, int index);
    // Takes the upright picture, `upright` units in size, to the orientation: the unit square
    // [x, x + 1) x [y, y + 1) lands on the square of the pixel the turn puts it on.
    static QTransform turn(TDipSwitch::TOrientationType orientation, const QSizeF& upright);
    // The label's font: 8 points, meant for 96 dots per inch.
    static QFont labelFont();
    // The word printed beside the switches on the ON side, as the part shows it.
    static QString onMark();

    TDipSwitch::TOrientationType orientation() const { return m_orientation; }
    int count() const { return m_count; }
    bool isOn(int index) const { return isOn(m_value, m_count, index); }
    Qt::Edge onEdge() const { return onEdge(m_orientation); }
    QTransform turn() const { return turn(m_orientation, QSizeF(m_upright)); }

    // The upright picture's size: the control's, its sides exchanged when lying.
    QSize uprightSize() const { return m_upright; }
    // The whole upright picture, filled black.
    QRect body() const { return QRect(QPoint(0, 0), m_upright); }
    // The band of the "ON" label across the top of the upright picture.
    QRect labelBand() const;
    // Slot `index` (0 = leftmost upright), from under the label to 3 pixels above the bottom.
    // Empty or inverted where the control is too small for it.
    QRect slot(int index) const;
    // Lever `index`: at the top of its slot when ON, at the bottom when OFF.
    QRect lever(int index) const;
    // The middle of slot `index` across the upright picture.
    double slotCentre(int index) const;

    // Paints the slots and levers on `painter` in upright units: each rectangle filled inside
    // a black outline one unit wide, the slots grey and the levers in `leverColor`.
    void paintSwitches(QPainter& painter, const QColor& leverColor) const;

private:
    int slotLeft(int index) const;
    int slotBottom() const;

    TDipSwitch::TOrientationType m_orientation;
    int m_count;
    quint32 m_value;
    QSize m_upright;
    int m_slotWidth = 0;
    int m_gap = 0;
    int m_leverLength = 0;
};
