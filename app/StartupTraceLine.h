// What a start-up trace says and when, shared by the program and the baseline it is measured
// against (bench/baseline.cpp), so that both report the same moments alike.
#pragma once

#include <QWidget>
#include <QWindow>

#include <chrono>
#include <cstdio>

namespace startuptrace {

// A window is on screen once it is shown and exposed by the platform: it has painted by then.
inline bool onScreen(const QWidget* window) {
    return window && window->isVisible() && window->windowHandle() &&
           window->windowHandle()->isExposed();
}

// One line `settings-trace EVENT NANOSECONDS` on stderr, from the steady clock.
inline void print(const char* event) {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::fprintf(stderr, "settings-trace %s %lld\n", event,
                 static_cast<long long>(std::chrono::nanoseconds(now).count()));
}

} // namespace startuptrace
