/*
 * Fills in one CardStyle with this card's colours, gradients and measures and hands it out by
 * reference. The parts draw with that shared object, so a value changed here shows in each part
 * that reads it.
 */
#include "SampleCardStyle.h"

#include "CardPhotoKit.h"

namespace samplecard {

using cardphoto::shade;

const CardStyle& style() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls cost nothing.
    static const CardStyle s = [] {
        CardStyle s;
        s.mat = QColor(70, 72, 76);
        s.mask = QColor(24, 26, 30);
        s.maskOverCopper = QColor(44, 47, 53);
        s.silk = QColor(236, 236, 230);
        s.solder = QColor(196, 196, 192);
        s.gold = QColor(214, 176, 90);
        s.plastic = QColor(32, 32, 35);
        s.epoxy = QColor(44, 44, 47);
        s.markingInk = QColor(170, 170, 164);
        s.dimpleColour = QColor(30, 30, 32);
        s.dimpleRim = QPen(Qt::NoPen);
        s.flatLead = QColor(190, 190, 186);
        s.silkJoin = Qt::BevelJoin;
        // The gradients are derived from solder, epoxy and mat, so those colours must be set
        // above.
        s.padShine = {{0, shade(s.solder, 22)}, {1, shade(s.solder, -40)}};
        s.roundPadShine = {{0, shade(s.solder, 30)}, {1, shade(s.solder, -42)}};
        s.epoxyShine = {{0, shade(s.epoxy, 10)}, {1, shade(s.epoxy, -12)}};
        s.epoxyEdge = QColor(90, 90, 94, 150);
        s.mountingRing = 15;
        s.mountingVias = 0;
        s.mountingBore = 9;
        s.mountingDepth = {{0, shade(s.mat, -18)}, {1, QColor(20, 20, 22)}};
        s.mountingInset = QPointF(30, 30);
        s.boardEdge = QColor(96, 96, 100);
        s.shadowOpacity = 0.7;
        // The parts give their shadows' offsets themselves.
        s.shadowSlant = QPointF(0, 0);
        s.lightCentre = QPointF(180, 140);
        s.lightAlpha = 30;
        s.grainSeed = 7654321;
        // With this off, StackSocket leaves out its inner outline, hole rims and pin 1 mark.
        s.fineDetail = false;
        return s;
    }();
    return s;
}

} // namespace samplecard
