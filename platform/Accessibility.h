#pragma once

#include <functional>

class QAccessibleEvent;

// Announcements of painted controls to screen readers. Qt passes them on only while an
// assistive technology listens; tests watch them through an observer instead.
namespace platform {

using AccessibilityObserver = std::function<void(QAccessibleEvent*)>;

// Tells the observer, if any, and Qt's accessibility layer about `event`.
void announce(QAccessibleEvent* event);
// Watches every announcement; an empty observer stops watching.
void setAccessibilityObserver(AccessibilityObserver observer);

} // namespace platform
