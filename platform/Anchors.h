#pragma once

#include "Types.h"

class QWidget;

// Anchors keep a control's edges at fixed distances from its parent's edges when the parent
// is resized. A side without an anchor on either end keeps the control centred on that axis
// (it moves by half the change). The distances are those in force when the anchors are set
// or when code moves the control; resizing the parent changes nothing else.
namespace platform {

void setAnchors(QWidget* control, TAnchors anchors);
TAnchors anchors(const QWidget* control); // [akLeft, akTop] unless set
// Places the anchored controls of `parent` for its present size at once. A resize of a
// visible parent does this by itself; a hidden one gets its resize event only when shown.
void applyAnchors(QWidget* parent);

} // namespace platform
