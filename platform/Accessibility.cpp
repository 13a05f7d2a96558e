/*
 * Passes each accessibility event first to one replaceable, process-wide observer, then to Qt.
 */
#include "Accessibility.h"

#include <QAccessible>

namespace platform {

namespace {

AccessibilityObserver& observer() {
    // Starts empty and is built on first use, so even static initialisers may set it.
    static AccessibilityObserver o;
    return o;
}

} // namespace

void announce(QAccessibleEvent* event) {
    if (observer())
        observer()(event);
    QAccessible::updateAccessibility(event);
}

void setAccessibilityObserver(AccessibilityObserver o) {
    observer() = std::move(o);
}

} // namespace platform
