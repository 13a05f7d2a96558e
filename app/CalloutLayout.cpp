#include "CalloutLayout.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace {

constexpr double yStep = 1.5;          // between the badge places tried, in points
constexpr double badgeGap = 3;         // between two badges of one column
constexpr double ringClearance = 1.5;  // what a leader keeps clear of another ring
constexpr double badgeClearance = 1.0; // what a leader keeps clear of another badge
constexpr double ownRingShare = 0.9;   // a leader never runs this far into its own ring
constexpr int endDirections = 36;      // the places on a ring's edge tried for a leader's end

double distanceToSegment(const QPointF& p, const QLineF& s) {
    const QPointF d = s.p2() - s.p1();
    const double length2 = d.x() * d.x() + d.y() * d.y();
    double t = 0;
    if (length2 > 0)
        t = std::clamp(QPointF::dotProduct(p - s.p1(), d) / length2, 0.0, 1.0);
    const QPointF nearest = s.p1() + d * t;
    return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}

// The point of the ring's edge, scaled by `share`, in the direction `angle` from its centre
// (measured on the circle the ellipse is stretched from).
QPointF onEdge(const QRectF& ring, double share, double angle) {
    return ring.center() + QPointF(std::cos(angle) * ring.width() / 2 * share,
                                   std::sin(angle) * ring.height() / 2 * share);
}

// The leader ends to try for a badge at `badge`: first the one facing it, then the others
// around the edge, nearest first.
QList<QPointF> endsToTry(const QRectF& ring, const QPointF& badge) {
    const QPointF d = badge - ring.center();
    const double facing =
        std::atan2(d.y() / std::max(ring.height(), 1e-9), d.x() / std::max(ring.width(), 1e-9));
    QList<QPointF> ends{onEdge(ring, CalloutLayout::leaderEndShare, facing)};
    const double turn = 2 * std::numbers::pi / endDirections;
    for (int j = 1; j <= endDirections / 2; ++j) {
        ends.append(onEdge(ring, CalloutLayout::leaderEndShare, facing + j * turn));
        if (j < endDirections / 2)
            ends.append(onEdge(ring, CalloutLayout::leaderEndShare, facing - j * turn));
    }
    return ends;
}

double cross2(const QPointF& a, const QPointF& b) {
    return a.x() * b.y() - a.y() * b.x();
}

bool onSegment(const QPointF& p, const QLineF& s) {
    return p.x() >= std::min(s.x1(), s.x2()) && p.x() <= std::max(s.x1(), s.x2()) &&
           p.y() >= std::min(s.y1(), s.y2()) && p.y() <= std::max(s.y1(), s.y2());
}

} // namespace

bool CalloutLayout::entersEllipse(const QLineF& segment, const QRectF& bounds, double share) {
    const double rx = bounds.width() / 2 * share;
    const double ry = bounds.height() / 2 * share;
    if (rx <= 0 || ry <= 0)
        return false;
    // Stretched so that the ellipse is the unit circle, the segment stays a segment.
    const QPointF c = bounds.center();
    const auto unit = [&](const QPointF& p) {
        return QPointF((p.x() - c.x()) / rx, (p.y() - c.y()) / ry);
    };
    return distanceToSegment(QPointF(0, 0), QLineF(unit(segment.p1()), unit(segment.p2()))) < 1;
}

bool CalloutLayout::cross(const QLineF& a, const QLineF& b) {
    const QPointF r = a.p2() - a.p1();
    const double d1 = cross2(r, b.p1() - a.p1());
    const double d2 = cross2(r, b.p2() - a.p1());
    const QPointF s = b.p2() - b.p1();
    const double d3 = cross2(s, a.p1() - b.p1());
    const double d4 = cross2(s, a.p2() - b.p1());
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
        return true;
    // Touching or lying along each other.
    return (d1 == 0 && onSegment(b.p1(), a)) || (d2 == 0 && onSegment(b.p2(), a)) ||
           (d3 == 0 && onSegment(a.p1(), b)) || (d4 == 0 && onSegment(a.p2(), b));
}

QList<CalloutLayout::Callout> CalloutLayout::place(const QList<Ring>& rings, const QRectF& photo,
                                                   double column, double badgeRadius) {
    QList<Callout> result(rings.size());
    QList<bool> placed(rings.size(), false);
    const double top = photo.top() + badgeRadius;
    const double bottom = std::max(top, photo.bottom() - badgeRadius);
    const double columnX[2] = {photo.left() - column / 2, photo.right() + column / 2};
    const double badgeStep = 2 * badgeRadius + badgeGap;

    const auto badgeIsFree = [&](const QPointF& badge) {
        for (qsizetype i = 0; i < result.size(); ++i) {
            if (!placed[i])
                continue;
            const Callout& other = result[i];
            if (other.badge.x() == badge.x() && std::abs(other.badge.y() - badge.y()) < badgeStep)
                return false;
            if (distanceToSegment(badge, other.leader()) < badgeRadius + badgeClearance)
                return false;
        }
        return true;
    };
    const auto leaderIsClear = [&](qsizetype self, const QLineF& leader) {
        if (entersEllipse(leader, rings[self].place, ownRingShare))
            return false;
        for (qsizetype i = 0; i < rings.size(); ++i) {
            if (i == self)
                continue;
            const QRectF grown = rings[i].place.adjusted(-ringClearance, -ringClearance,
                                                         ringClearance, ringClearance);
            if (entersEllipse(leader, grown))
                return false;
            if (!placed[i])
                continue;
            if (cross(leader, result[i].leader()) ||
                distanceToSegment(result[i].badge, leader) < badgeRadius + badgeClearance)
                return false;
        }
        return true;
    };

    // From the top down, each badge on its ring's side, else on the other.
    QList<qsizetype> order;
    for (qsizetype i = 0; i < rings.size(); ++i)
        order.append(i);
    std::stable_sort(order.begin(), order.end(), [&rings](qsizetype a, qsizetype b) {
        return rings[a].place.center().y() < rings[b].place.center().y();
    });
    for (const qsizetype i : order) {
        const QRectF& ring = rings[i].place;
        const int nearSide = ring.center().x() < photo.center().x() ? 0 : 1;
        const double wanted = std::clamp(ring.center().y(), top, bottom);
        std::optional<Callout> chosen;
        std::optional<Callout> fallback;
        for (const int side : {nearSide, 1 - nearSide}) {
            for (int k = 0; !chosen; ++k) {
                const double up = wanted - k * yStep;
                const double down = wanted + k * yStep;
                if (up < top && down > bottom)
                    break;
                for (int twice = 0; twice < (k == 0 ? 1 : 2) && !chosen; ++twice) {
                    const double y = twice == 0 ? up : down;
                    if (y < top || y > bottom)
                        continue;
                    const QPointF badge(columnX[side], y);
                    if (!badgeIsFree(badge))
                        continue;
                    const QList<QPointF> ends = endsToTry(ring, badge);
                    if (!fallback && side == nearSide)
                        fallback = Callout{rings[i].number, ring, badge, ends.front()};
                    for (const QPointF& end : ends) {
                        if (leaderIsClear(i, QLineF(badge, end))) {
                            chosen = Callout{rings[i].number, ring, badge, end};
                            break;
                        }
                    }
                }
            }
            if (chosen)
                break;
        }
        // Too crowded for a clear leader: the nearest free place on the ring's side.
        if (!chosen) {
            const QPointF badge(columnX[nearSide], wanted);
            chosen = fallback.value_or(
                Callout{rings[i].number, ring, badge, endsToTry(ring, badge).front()});
        }
        result[i] = *chosen;
        placed[i] = true;
    }
    return result;
}
