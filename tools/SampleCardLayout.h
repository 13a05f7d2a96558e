#pragma once

#include "DipSwitch.h"
#include "PinHeader.h"
#include "SampleCardParts.h"
#include "StackSocket.h"

#include <QPointF>
#include <QRectF>

#include <vector>

namespace samplecard {

// The AIN-816's parts: the places of those the rings mark (the rectangles SampleCardPainter
// names) and the drawings of all of them, in the order they are drawn.
struct SampleCardLayout {
    cardphoto::StackSocket j1;
    cardphoto::StackSocket j2;
    cardphoto::PinHeader inputHeader;
    QPointF triggerTerminal;
    QPointF offsetTrimmer;
    QPointF gainTrimmer;
    cardphoto::DipSwitch sw1;
    std::vector<Draw> all;

    SampleCardLayout();
};

} // namespace samplecard
