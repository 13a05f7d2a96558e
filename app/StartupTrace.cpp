/*
 * Writes start-up moments to stderr by listening to the event dispatcher's aboutToBlock signal,
 * sent when the event loop is about to wait. Each tracer tests at that signal whether its window
 * is on screen and disconnects once its last line is out. Qt calls slots in the order they were
 * connected, so the time of the call decides which idle work runs first.
 */
#include "StartupTrace.h"

#include "StartupTraceLine.h"
#include "THelpForm.h"
#include "TSetupSupporter.h"
#include "template.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <memory>

using startuptrace::onScreen;
using startuptrace::print;

bool StartupTrace::enabled() {
    return !qEnvironmentVariableIsEmpty("SETTINGS_TRACE_STARTUP");
}

void StartupTrace::traceMainWindowShown() {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher)
        return;
    // The handler needs its own connection to disconnect, but that exists only after connect
    // returns; the shared pointer is filled in then.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock,
                                   QCoreApplication::instance(), [connection] {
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
    auto atIdle = [mainForm, connection, mainShown = false]() mutable {
        if (!mainShown && onScreen(mainForm)) {
            mainShown = true;
            print("main-window-idle");
        }
        // Not an else: both lines may come at one idle moment, the main window's first.
        if (mainShown && mainForm->SetSup && onScreen(mainForm->SetSup->HelpForm())) {
            print("help-window-idle");
            QObject::disconnect(*connection);
        }
    };
    *connection = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, mainForm,
                                   std::move(atIdle));
}
