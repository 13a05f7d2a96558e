#pragma once

#include <QApplication>
#include <exception>
#include <functional>

// The application object: the message loop, a one-shot idle handler, and the default
// handling of exceptions raised while an event is handled (a message box with the text,
// then the loop goes on), and every dialog it shows kept on top of the other windows (see
// platform::keepDialogOnTop). The idle handler and the exception box also work under a plain
// QApplication, as in tests.
class TApplication : public QApplication {
    Q_OBJECT
public:
    using IdleHandler = std::function<void(QObject* sender, bool& done)>;

    TApplication(int& argc, char** argv);

    // Runs at the next moment the event loop is about to wait with nothing left to do.
    // The handler decides itself whether it runs again (it may clear itself).
    static void setOnIdle(IdleHandler handler);
    static bool hasOnIdle();

    // Shows an exception the way the loop does: a message box with its text.
    static void handleException(QObject* sender, const std::exception& error);

    bool notify(QObject* receiver, QEvent* event) override;
};
