#pragma once

#include "DipSwitchGeometry.h"
#include "TDipSwitch.h"

#include <QColor>
#include <QRectF>

class QPainter;

// The picture of a TDipSwitch as vector drawing, at any size: the same body, "ON" label,
// slots and levers, measured and turned as the control measures and turns its pixels, so
// that one unit here is one pixel of the control. Printed pages use it where a scaled bitmap
// would blur.
class DipSwitchDrawing {
public:
    // What the drawing shows: the control's size in pixels and its settings.
    struct Switch {
        int width = 0;
        int height = 0;
        TDipSwitch::TOrientationType orientation = TDipSwitch::otUp;
        int count = 0;
        quint32 value = 0;
        QColor lever = Qt::white;

        DipSwitchGeometry geometry() const {
            return DipSwitchGeometry(orientation, count, value, width, height);
        }
    };

    // The settings of `control`, showing `value` instead of the control's own.
    static Switch of(const TDipSwitch& control, quint32 value);
    static Switch of(const TDipSwitch& control) { return of(control, control.Value()); }

    // The place the drawing takes in `area`: as large as fits, centred, the control's shape.
    static QRectF fit(const Switch& sw, const QRectF& area);
    // Whether the control's "ON" label is drawn inside the body, as the control shows it. A
    // page that marks the ON side beside the body leaves it out: at a large size it would only
    // say the same again.
    enum class Label { Inside, Omitted };
    // Draws the switch filling `target` (which should have the control's shape).
    static void draw(QPainter& painter, const QRectF& target, const Switch& sw,
                     Label label = Label::Inside);
};
