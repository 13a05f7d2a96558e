/*
 * Writes start-up moments to stderr by listening to the event dispatcher's aboutToBlock signal,
 * which comes each time the event loop runs out of work. Each listener tests whether its window is
 * on screen, prints once and then disconnects itself. The help timer's first tick is caught by an
 * event filter instead. Without a dispatcher on the calling thread, both trace functions do
 * nothing.
 */
#include "StartupTrace.h"

#include "StartupTraceLine.h"
#include "THelpForm.h"
#include "TSetupSupporter.h"
#include "template.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <memory>

using startuptrace::onScreen;
using startuptrace::print;

namespace {

// Prints `event` when the timer it watches first fires, before the timer's own handling.
class FirstTick final : public QObject {
public:
    FirstTick(QTimer* timer, const char* event) : QObject(timer), m_event(event) {
        timer->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Returning false below lets the timer still handle this tick. deleteLater() is needed
        // because the filter is still running here.
        if (event->type() == QEvent::Timer) {
            print(m_event);
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    const char* m_event;
};

} // namespace

bool StartupTrace::enabled() {
    // Set but empty counts as off; any other value turns the trace on, even "0".
    return !qEnvironmentVariableIsEmpty("SETTINGS_TRACE_STARTUP");
}

void StartupTrace::traceMainWindowShown() {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher)
        return;
    // Shared because the handler needs the connection that connect() returns only after the
    // handler has been copied into it.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock,
                                   QCoreApplication::instance(), [connection] {
                                       // Reads the global at every idle moment, so the form may
                                       // still be null when this is connected.
                                       if (!onScreen(MainForm))
                                           return;
                                       print("main-window-shown");
                                       QObject::disconnect(*connection);
                                   });
}

void StartupTrace::traceStartup(TMainForm* mainForm) {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher)
        return;
    auto connection = std::make_shared<QMetaObject::Connection>();
    // mainShown lives in the handler between idle moments and keeps help-window-idle from being
    // printed before main-window-idle; both may come in one call.
    auto atIdle = [mainForm, connection, mainShown = false]() mutable {
        if (!mainShown && onScreen(mainForm)) {
            mainShown = true;
            print("main-window-idle");
        }
        if (mainShown && mainForm->SetSup && onScreen(mainForm->SetSup->HelpForm())) {
            print("help-window-idle");
            QObject::disconnect(*connection);
        }
    };
    *connection = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, mainForm,
                                   std::move(atIdle));
    // The supporter's timer, its only one, shows the help window at its first tick.
    if (mainForm->SetSup) {
        if (auto* timer =
                mainForm->SetSup->findChild<QTimer*>(QString(), Qt::FindDirectChildrenOnly))
            new FirstTick(timer, "help-timer-fired");
    }
}
