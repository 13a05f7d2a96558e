#pragma once

#include <QObject>

#include <exception>
#include <utility>

// The boundary between the event loop and the program's handlers: events, menu items, button
// clicks, timers, idle time and form creation. An exception must never unwind through Qt's
// frames, so the outermost handler call catches it and reports it through
// TApplication::handleException (a message box), and the loop goes on. A handler called from
// within another handler lets its exception pass up to that outermost call, so that the whole
// action stops at its first error, as it would without the boundary.
class HandlerBoundary {
public:
    // Runs `handler`; false when it threw at the outermost level and the error was reported.
    template <typename Handler> static bool run(QObject* sender, Handler&& handler) {
        if (s_depth > 0) {
            const Nested nested;
            std::forward<Handler>(handler)();
            return true;
        }
        std::exception_ptr failure;
        {
            const Nested outermost;
            try {
                std::forward<Handler>(handler)();
            } catch (...) {
                failure = std::current_exception();
            }
        }
        if (!failure)
            return true;
        report(sender, failure); // outside the call: the box's own handlers are outermost too
        return false;
    }

    // Marks the dispatch of one event: a handler that opens a modal loop (a message box) runs
    // the handlers of that loop's events as outermost calls again.
    class Dispatch {
    public:
        Dispatch() : m_saved(std::exchange(s_depth, 0)) {}
        ~Dispatch() { s_depth = m_saved; }
        Dispatch(const Dispatch&) = delete;
        Dispatch& operator=(const Dispatch&) = delete;

    private:
        int m_saved;
    };

private:
    struct Nested {
        Nested() { ++s_depth; }
        ~Nested() { --s_depth; }
        Nested(const Nested&) = delete;
        Nested& operator=(const Nested&) = delete;
    };

    static void report(QObject* sender, const std::exception_ptr& failure);

    static thread_local int s_depth;
};
