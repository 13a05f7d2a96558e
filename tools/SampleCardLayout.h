#pragma once

#include "SampleCardParts.h"

#include <QPointF>
#include <QRectF>

#include <vector>

namespace samplecard {

// The AIN-816's parts: the places of those the rings mark (the rectangles SampleCardPainter
// names) and the drawings of all of them, in the order they are drawn.
struct SampleCardLayout {
    QRectF j1Housing;
    QRectF j2Housing;
    QPointF inputHeader;
    QPointF triggerTerminal;
    QPointF offsetTrimmer;
    QPointF gainTrimmer;
    QPointF sw1;
    std::vector<Draw> all;

    SampleCardLayout();
};

} // namespace samplecard
