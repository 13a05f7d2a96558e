#pragma once

#include <QWidget>
#include <algorithm>

// Places and sizes from any 32-bit value, kept within what a widget can take: a size from 0
// to QWIDGETSIZE_MAX, a place within QWIDGETSIZE_MAX either way from the origin, so that a
// far edge (place + size) still fits an int.
namespace platform {

inline int clampedSize(qint64 v) {
    return int(std::clamp<qint64>(v, 0, QWIDGETSIZE_MAX));
}
inline int clampedPosition(qint64 v) {
    return int(std::clamp<qint64>(v, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

} // namespace platform
