#pragma once

#include "Types.h"

class QWidget;

// Alignment docks a control to an edge of its parent (alTop, alBottom, alLeft, alRight) or
// lets it fill what the docked controls leave (alClient), again whenever the parent resizes.
namespace platform {

void setAlign(QWidget* control, TAlign align);
TAlign align(const QWidget* control);
// Places the aligned controls of `parent` for its present size at once.
void applyAlign(QWidget* parent);

} // namespace platform
