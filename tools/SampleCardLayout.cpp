#include "SampleCardLayout.h"

#include "SampleCardPainter.h"

namespace samplecard {

SampleCardLayout::SampleCardLayout() {
    const double pitch = 6.6;
    j1Housing = QRectF(0, 0, 32 * pitch + 6, 22);
    j1Housing.moveCenter(SampleCardPainter::J1Connector.center());
    j2Housing = QRectF(0, 0, 20 * pitch + 6, 22);
    j2Housing.moveCenter(SampleCardPainter::J2Connector.center());
    inputHeader = SampleCardPainter::InputHeader.center();
    triggerTerminal = SampleCardPainter::TriggerTerminal.center();
    offsetTrimmer = SampleCardPainter::OffsetTrimmer.center();
    gainTrimmer = SampleCardPainter::GainTrimmer.center();
    sw1 = SampleCardPainter::DipSwitch.center();

    all.push_back(busSocket(j1Housing, 2, 32));
    all.push_back(busSocket(j2Housing, 2, 20));
    all.push_back(pinHeader(inputHeader, 20, 14.5));
    all.push_back(terminal(triggerTerminal, 2));
    all.push_back(trimmer(offsetTrimmer, 20));
    all.push_back(trimmer(gainTrimmer, -35));
    all.push_back(dipSwitch(sw1));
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
