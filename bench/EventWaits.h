#pragma once

#include "StartupTraceLine.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <chrono>

// How the benchmarks wait for the event loop: timed spins and untimed waits.

using Clock = std::chrono::steady_clock;

// Shown, and exposed by the platform (so painted), as the start-up trace counts it.
using startuptrace::onScreen;

// Handles events as fast as they come until `done`, then what is still queued (the paint of
// a window just exposed). False after five seconds.
template <typename P> bool spinUntil(P done) {
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (!done()) {
        QCoreApplication::processEvents();
        if (Clock::now() > deadline)
            return false;
    }
    QCoreApplication::processEvents();
    return true;
}

// Untimed waits run a real event loop, so that idle work (which runs when the loop is about
// to block) and timers happen as in the program.
template <typename P> bool waitFor(P done, int timeoutMs) {
    if (done())
        return true;
    QEventLoop loop;
    QTimer poll;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || Clock::now() > deadline)
            loop.quit();
    });
    poll.start(2);
    loop.exec();
    return done();
}

// Deletes what waits for deletion and handles what is queued.
void settle();

// Untimed: runs the event loop for `ms`, so that the window system is done with what the last
// iteration did (as after each popup the benchmarks close) before the next one is timed.
void idleFor(int ms);
