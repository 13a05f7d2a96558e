#include "StartupTrace.h"

#include "THelpForm.h"
#include "TSetupSupporter.h"
#include "template.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <memory>

namespace {

bool onScreen(const QWidget* window) {
    return window && window->isVisible() && window->windowHandle() &&
           window->windowHandle()->isExposed();
}

void printTrace(const char* event) {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::fprintf(stderr, "settings-trace %s %lld\n", event,
                 static_cast<long long>(std::chrono::nanoseconds(now).count()));
}

} // namespace

bool StartupTrace::enabled() {
    return !qEnvironmentVariableIsEmpty("SETTINGS_TRACE_STARTUP");
}

void StartupTrace::traceMainWindowShown() {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher)
        return;
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock,
                                   QCoreApplication::instance(), [connection] {
                                       if (!onScreen(MainForm))
                                           return;
                                       printTrace("main-window-shown");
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
            printTrace("main-window-idle");
        }
        if (mainShown && mainForm->SetSup && onScreen(mainForm->SetSup->HelpForm())) {
            printTrace("help-window-idle");
            QObject::disconnect(*connection);
        }
    };
    *connection = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, mainForm,
                                   std::move(atIdle));
}
