/*
 * Builds the one CardStyle that the board's drawing code shares: colours first, then gradients
 * computed from them, then mounting holes, shadow, light and grain. It is filled on the first call
 * to style() and stays unchanged for the rest of the program, so references to it remain valid.
 */
#include "BoardStyle.h"

#include "CardPhotoKit.h"

namespace board {

using cardphoto::shade;

const CardStyle& style() {
    static const CardStyle s = [] {
        CardStyle s;
        s.mat = QColor(66, 68, 72);
        s.mask = QColor(28, 100, 54);
        s.maskOverCopper = QColor(54, 140, 76);
        s.silk = QColor(232, 235, 224);
        s.solder = QColor(192, 194, 190);
        s.gold = QColor(214, 176, 90);
        s.plastic = QColor(30, 30, 33);
        s.epoxy = QColor(38, 38, 40);
        s.markingInk = QColor(160, 160, 154);
        s.dimpleColour = QColor(28, 28, 30);
        s.dimpleRim = QPen(QColor(66, 66, 68), 0.5);
        s.flatLead = QColor(190, 190, 186);
        s.silkJoin = Qt::MiterJoin;
        // The gradients read solder, epoxy and mat from s, so those must be assigned above. The
        // pad's bright end, for example, is (214, 216, 212).
        s.padShine = {{0, shade(s.solder, 22)}, {0.5, s.solder}, {1, shade(s.solder, -38)}};
        s.roundPadShine = {{0, shade(s.solder, 30)}, {1, shade(s.solder, -40)}};
        s.epoxyShine = {{0, shade(s.epoxy, 8)}, {1, shade(s.epoxy, -10)}};
        s.epoxyEdge = QColor(78, 78, 80, 150);
        s.mountingRing = 16;
        // The vias sit at 0.8 of this radius, 12.8, which leaves them clear of the 9.5 bore.
        s.mountingVias = 8;
        s.mountingBore = 9.5;
        s.mountingDepth = {
            {0, shade(s.mat, -18)}, {0.8, shade(s.mat, -30)}, {1, QColor(20, 20, 22)}};
        s.mountingInset = QPointF(35, 34);
        s.boardEdge = QColor(86, 140, 84);
        s.shadowOpacity = 0.62;
        // A part lifted by 2.2 throws its shadow 1.54 right and 1.98 down.
        s.shadowSlant = QPointF(0.7, 0.9);
        s.lightCentre = QPointF(200, 150);
        s.lightAlpha = 26;
        s.grainSeed = 1234567;
        s.fineDetail = true;
        return s;
    }();
    return s;
}

} // namespace board
