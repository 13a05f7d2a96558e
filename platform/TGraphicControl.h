#pragma once

#include "TControl.h"

// A light-weight control: it paints on its parent's surface (Qt composes child widgets on
// their window's surface) and takes no keyboard focus.
class TGraphicControl : public TControl {
    Q_OBJECT
public:
    explicit TGraphicControl(QObject* owner = nullptr) : TControl(owner) {
        setFocusPolicy(Qt::NoFocus);
    }
};
