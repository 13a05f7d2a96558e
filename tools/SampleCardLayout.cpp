/*
 * Builds the card's parts in one place, so that the painter can both draw them and route traces
 * and labels to them. Parts marked by a ring take their centre from the painter's rectangle and
 * are kept as members; the rest have fixed coordinates and exist only as entries in the list. The
 * constructor initialises the members first and then fills the list from them.
 */
#include "SampleCardLayout.h"

#include "SampleCardPainter.h"

namespace samplecard {

namespace {

// The housing's size comes from the columns, and the ring gives only its centre: 32 columns make
// it 32 * 6.6 + 6 = 217.2 wide, inside a ring of 250.
cardphoto::StackSocket socket(const QRectF& ring, int cols) {
    const double pitch = 6.6;
    QRectF housing(0, 0, cols * pitch + 6, 22);
    housing.moveCenter(ring.center());
    return {housing, 2, cols, QPointF(4, 5), 18, 3, 0.6, QColor(6, 6, 7)};
}

} // namespace

// In sw1 the two empty rectangles leave out the leads, and the two equal colours give flat levers.
SampleCardLayout::SampleCardLayout()
    : j1(socket(SampleCardPainter::J1Connector, 32)),
      j2(socket(SampleCardPainter::J2Connector, 20)),
      inputHeader{SampleCardPainter::InputHeader.center(), 20, 14.5, QPointF(4, 5), 16, 0.34},
      triggerTerminal(SampleCardPainter::TriggerTerminal.center()),
      offsetTrimmer(SampleCardPainter::OffsetTrimmer.center()),
      gainTrimmer(SampleCardPainter::GainTrimmer.center()),
      sw1{SampleCardPainter::DipSwitch.center(),
          3,
          10,
          QRectF(-17, -9, 34, 18),
          QPointF(2, 3),
          QRectF(-2, -13, 4, 5),
          QRectF(-2, 8, 4, 5),
          QRectF(),
          QRectF(),
          QRectF(-3.4, -2.6, 6.8, 10),
          QSizeF(5.6, 4.4),
          QColor(240, 240, 236),
          QColor(240, 240, 236),
          QPointF(-15.5, -6),
          4.6} {
    // The order here is the painting order within a pass, so a later part covers an earlier one
    // where they overlap.
    all.push_back(drawing(j1));
    all.push_back(drawing(j2));
    all.push_back(drawing(inputHeader));
    all.push_back(terminal(triggerTerminal, 2));
    all.push_back(trimmer(offsetTrimmer, 20));
    all.push_back(trimmer(gainTrimmer, -35));
    all.push_back(drawing(sw1));
    all.push_back(qfp({290, 262}, 64, 12, 4.6, {"BM16A8", "16-BIT ADC", "2231"}));
    all.push_back(soic({150, 160}, 40, 20, 8, 4.4, 90, {"MUX", "508A"}));
    all.push_back(soic({150, 330}, 40, 20, 8, 4.4, 90, {"MUX", "508A"}));
    all.push_back(soic({200, 245}, 26, 18, 4, 5.0, 90, {"OPA", "2277"}));
    all.push_back(soic({290, 170}, 26, 18, 4, 5.0, 0, {"REF", "4.096"}));
    all.push_back(qfp({440, 300}, 44, 11, 3.4, {"BUS-IF", "CPLD"}));
    all.push_back(soic({440, 395}, 44, 22, 10, 4.0, 0, {"74HC245"}));
    all.push_back(soic({300, 380}, 34, 20, 7, 4.4, 0, {"DC-DC", "+-15V"}));
    all.push_back(oscillator({370, 230}));
    for (int i = 0; i < 6; ++i) {
        // The .0 matters: it makes the sum a double, and braces do not accept a computed int for a
        // coordinate.
        all.push_back(passive({100.0, 120.0 + i * 46}, 90, i % 2 == 1));
        all.push_back(passive({240.0 + i * 14, 320}, 90, i % 3 == 0));
    }
    for (int i = 0; i < 4; ++i)
        all.push_back(passive({380.0, 340.0 + i * 14}, 0, true));
    all.push_back(passive({250, 130}, 0, false));
    all.push_back(passive({340, 150}, 0, false));
    all.push_back(passive({230, 200}, 90, true));
    all.push_back(passive({490, 180}, 90, true));
}

} // namespace samplecard
