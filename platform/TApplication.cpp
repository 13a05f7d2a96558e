/*
 * Keeps the event loop going after errors and gives the program a moment of idle time. The
 * dispatcher's signal that it is about to wait leads to runIdle, which calls the stored handler
 * unless it is already running or the main window has yet to appear. The handler and its flag are
 * held in function-local statics, not in the application object. Events pass through notify, where
 * an escaping exception ends in a message box.
 */
#include "TApplication.h"

#include "Dialogs.h"
#include "FontSubstitutes.h"
#include "HandlerBoundary.h"
#include "Screen.h"
#include "TForm.h"

#include <QAbstractEventDispatcher>
#include <QWindow>
#include <stdexcept>

namespace {

TApplication::IdleHandler& idleHandler() {
    static TApplication::IdleHandler handler;
    return handler;
}

// A handler that opens a nested event loop would otherwise be entered again as soon as that loop
// is about to wait.
bool& idleRunning() {
    static bool running = false;
    return running;
}

// Paint comes before idle time: the first idle moment waits until a shown main window is on
// screen, and a window that is exposed has painted.
bool mainWindowPending() {
    const TForm* form = platform::screen::mainForm();
    if (!form || !form->isVisible() || form->isMinimized())
        return false;
    const QWindow* window = form->windowHandle();
    // A form with no native window yet counts as not pending.
    return window && !window->isExposed();
}

void runIdle() {
    if (!idleHandler() || idleRunning() || mainWindowPending())
        return;
    idleRunning() = true;
    // The handler may clear or replace itself through setOnIdle while it runs; the copy keeps the
    // running callable alive.
    const TApplication::IdleHandler handler = idleHandler();
    bool done = true;
    HandlerBoundary::run(QCoreApplication::instance(),
                         [&] { handler(QCoreApplication::instance(), done); });
    idleRunning() = false;
}

void hookDispatcher() {
    static bool hooked = false;
    // The flag is set only once a dispatcher is found, so an earlier failed call can be repeated,
    // and a second connection would run the handler twice per wait.
    if (hooked || !QCoreApplication::instance())
        return;
    QAbstractEventDispatcher* dispatcher =
        QAbstractEventDispatcher::instance(QCoreApplication::instance()->thread());
    if (!dispatcher)
        return;
    hooked = true;
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock,
                     QCoreApplication::instance(), &runIdle);
}

} // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // Closing the last window does not end the loop; the program has to quit explicitly.
    setQuitOnLastWindowClosed(false);
    platform::installFontSubstitutes();
}

void TApplication::setOnIdle(IdleHandler handler) {
    idleHandler() = std::move(handler);
    if (idleHandler())
        hookDispatcher();
}

bool TApplication::hasOnIdle() {
    return bool(idleHandler());
}

void TApplication::handleException(QObject*, const std::exception& error) {
    platform::messageBox(QString::fromUtf8(error.what()), QCoreApplication::applicationName(),
                         platform::MB_OK | platform::MB_ICONERROR);
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    if (event->type() == QEvent::Show && receiver->isWidgetType())
        platform::keepDialogOnTop(static_cast<QWidget*>(receiver));
    const HandlerBoundary::Dispatch dispatch;
    // Handlers report their own errors; this catches what the program's own event handling
    // throws, before it reaches Qt.
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        handleException(receiver, error);
    } catch (...) {
        handleException(receiver, std::runtime_error("Unknown error"));
    }
    // Reached only after an exception: the event is reported as not handled.
    return false;
}
