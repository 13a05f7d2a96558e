#include "EventWaits.h"

#include <QWidget>
#include <QWindow>

bool onScreen(const QWidget* window) {
    return window && window->isVisible() && window->windowHandle() &&
           window->windowHandle()->isExposed();
}

void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void idleFor(int ms) {
    waitFor([] { return false; }, ms);
}
