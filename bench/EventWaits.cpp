/*
 * Holds the waits that need no condition from the caller.
 */
#include "EventWaits.h"

void settle() {
    // processEvents() alone can leave deferred deletions pending.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void idleFor(int ms) {
    waitFor([] { return false; }, ms);
}
