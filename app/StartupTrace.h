// With SETTINGS_TRACE_STARTUP set, start-up moments go to stderr as lines
// `settings-trace EVENT NANOSECONDS`, read from the steady clock (CLOCK_MONOTONIC on Linux), so
// that a harness (bench/startup) can time start-up from outside. A window is on screen once it
// is exposed: it has painted by then. Each moment is written once.
#pragma once

class TMainForm;

class StartupTrace {
public:
    // Whether SETTINGS_TRACE_STARTUP asks for the trace.
    static bool enabled();
    // `main-window-shown` when the event loop first goes idle with the main window on screen,
    // before the idle work that moment starts (the supporter's windows): what a person sees
    // first. Call it before the main window is made, so that it runs ahead of the
    // application's idle handler.
    static void traceMainWindowShown();
    // `main-window-idle` at the first idle moment with the main window on screen (after the
    // idle work of that moment, which starts the supporter's timer), `help-timer-fired` when
    // that timer first fires, and `help-window-idle` at the first idle moment with the help
    // window on screen.
    static void traceStartup(TMainForm* mainForm);
};
