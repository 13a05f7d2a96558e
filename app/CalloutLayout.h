#pragma once

#include <QLineF>
#include <QList>
#include <QPointF>
#include <QRectF>

// Where the numbered callouts of a photograph go: one round badge per ring, in a column beside
// the photograph, with a straight leader from the badge to the ring's edge. The leaders cross
// neither each other, nor any ring but their own, nor another badge, wherever such a place
// exists; each badge stays as near level with its ring as that allows.
class CalloutLayout {
public:
    struct Ring {
        int number = 0; // the part's number, which the badge shows
        QRectF place;   // the ring's bounds; the ring is the ellipse inscribed in them
    };
    struct Callout {
        int number = 0;
        QRectF ring;
        QPointF badge; // the badge's centre
        QPointF end;   // where the leader meets the ring
        QLineF leader() const { return {badge, end}; }
    };

    // The share of a ring's radii at which its leader ends, on the ring's shading.
    static constexpr double leaderEndShare = 0.94;

    // The callouts of `rings` in `photo`, badges of `badgeRadius` centred in the columns of
    // width `column` left and right of it. In the order of `rings`.
    static QList<Callout> place(const QList<Ring>& rings, const QRectF& photo, double column,
                                double badgeRadius);

    // Whether the segment comes nearer to the centre of the ellipse inscribed in `bounds` than
    // that ellipse scaled by `share`, that is, whether it runs inside that smaller ellipse.
    static bool entersEllipse(const QLineF& segment, const QRectF& bounds, double share = 1.0);
    // Whether two segments have a point in common.
    static bool cross(const QLineF& a, const QLineF& b);
};
