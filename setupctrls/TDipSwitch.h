#pragma once

#include "TColor.h"
#include "TGraphicControl.h"

#include <QImage>
#include <QString>

class DipSwitchGeometry;

// A drawn DIP switch that shows Value: a black body with a white "ON" label and a row of grey
// slots whose levers sit at the ON end for the 1 bits. It takes no input of its own; its owner
// changes Value (or BinaryValueStr) in answer to the mouse events.
class TDipSwitch : public TGraphicControl {
    Q_OBJECT
    Q_PROPERTY(platform::TColor SwitchColor READ SwitchColor WRITE setSwitchColor)
    Q_PROPERTY(TOrientationType Orientation READ Orientation WRITE setOrientation)
    Q_PROPERTY(quint8 NumSwitches READ NumSwitches WRITE setNumSwitches)
    Q_PROPERTY(QString BinaryValueStr READ BinaryValueStr WRITE setBinaryValueStr)
    Q_PROPERTY(quint32 Value READ Value WRITE setValue)
    Q_CLASSINFO("Published",
                "SwitchColor Orientation NumSwitches BinaryValueStr Value Align Anchors Enabled "
                "Constraints ParentShowHint ShowHint Visible OnMouseDown OnMouseMove OnMouseUp")
    Q_CLASSINFO("NoDefault", "BinaryValueStr Value")
public:
    // The side the ON end of the switch faces.
    enum TOrientationType : quint8 { otUp, otDown, otLeft, otRight };
    Q_ENUM(TOrientationType)

    explicit TDipSwitch(QObject* owner = nullptr);

    platform::TColor SwitchColor() const { return m_switchColor; }
    void setSwitchColor(platform::TColor color);
    TOrientationType Orientation() const { return m_orientation; }
    void setOrientation(TOrientationType orientation);
    quint8 NumSwitches() const { return m_numSwitches; }
    void setNumSwitches(quint8 count);
    // NumSwitches characters '0'/'1', the highest bit first. Other characters are dropped; a
    // text without any '0' or '1' is ignored.
    QString BinaryValueStr() const { return m_binaryValueStr; }
    void setBinaryValueStr(const QString& text);
    // Bits at or above NumSwitches are dropped; without switches the value stays as set.
    quint32 Value() const { return m_value; }
    void setValue(quint32 value);

    void paintSnapshot(QPainter& painter) const override;

protected:
    void Paint(QPainter& canvas) override;

private:
    // After an orientation change across the upright and the lying pair, the first paint
    // exchanges Width and Height (the new size brings a further paint); the first paint of
    // all only clears the request, since a control read from a form already has its size.
    void applyPendingSizeSwap();
    // Sets Value and BinaryValueStr from the '0'/'1' characters of `text`.
    void applyDigits(const QString& text);
    void announceValue(const QString& before);
    // Draws the upright picture, measured by `geometry` in logical pixels, at
    // `devicePixelRatio` device pixels to a logical one, so that it stays sharp on
    // high-density screens.
    void drawUpright(const DipSwitchGeometry& geometry, qreal devicePixelRatio);
    void turnUpright();
    void drawOriented(QPainter& painter) const;

    TOrientationType m_orientation = otUp;
    quint8 m_numSwitches = 3;
    quint32 m_value = 0;
    QString m_binaryValueStr = QStringLiteral("000");
    platform::TColor m_switchColor = platform::clWhite;
    QImage m_orientedBitmap;
    QImage m_uprightBitmap;
    bool m_sizeSwapPending = false;
    bool m_paintedOnce = false;
};

using TOrientationType = TDipSwitch::TOrientationType;
