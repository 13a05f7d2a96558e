// Start-up and peak memory of Settings against the baseline program, run as child processes
// in turn (B P, P B, B P, ...). The clock starts just before fork; each program prints the
// steady clock at the same moments (SETTINGS_TRACE_STARTUP): its main window on screen, the
// idle work of that moment done (the help and support windows built, the 100 ms timer
// started), the timer's first tick, and its help window on screen. Each is stopped once its
// help window is on screen. Peak memory is each child's maximum resident set from wait4.
//
// Qt's default timers may fire up to 5% early or late, to line up with other wake-ups, and
// which one a run gets is chance: the help window's moment counts the timer's wait as exactly
// 100 ms in both programs, so that the measure holds the programs' work alone.
//
// Usage: bench_startup SETTINGS BASELINE [RUNS]   (prints Markdown table rows)

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

long long monotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

struct Run {
    double shownMs = -1.0; // to the first idle moment with the main window on screen, before
                           // the idle work of that moment
    double mainMs = -1.0;  // the same moment, its idle work done
    double firedMs = -1.0; // the help timer's first tick
    double helpMs = -1.0;  // to the first idle moment with the help window on screen
    double peakMiB = -1.0;
};

constexpr double helpTimerMs = 100.0;

// Reads the child's trace until its help window is on screen, EOF, or the deadline.
Run runOnce(const char* path) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        std::perror("pipe2");
        std::exit(1);
    }
    const long long start = monotonicNs();
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("fork");
        std::exit(1);
    }
    if (pid == 0) {
        dup2(fds[1], STDERR_FILENO);
        execl(path, path, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);

    Run run;
    std::string pending;
    const long long deadline = start + 60LL * 1000000000LL;
    bool stop = false;
    while (!stop) {
        const long long left = (deadline - monotonicNs()) / 1000000;
        if (left <= 0)
            break;
        pollfd pfd{fds[0], POLLIN, 0};
        if (poll(&pfd, 1, int(left)) <= 0)
            continue;
        char buffer[4096];
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        pending.append(buffer, size_t(n));
        size_t eol;
        while ((eol = pending.find('\n')) != std::string::npos) {
            const std::string line = pending.substr(0, eol);
            pending.erase(0, eol + 1);
            char event[64];
            long long at = 0;
            if (std::sscanf(line.c_str(), "settings-trace %63s %lld", event, &at) != 2)
                continue;
            const double ms = double(at - start) / 1e6;
            if (std::strcmp(event, "main-window-shown") == 0)
                run.shownMs = ms;
            else if (std::strcmp(event, "main-window-idle") == 0)
                run.mainMs = ms;
            else if (std::strcmp(event, "help-timer-fired") == 0)
                run.firedMs = ms;
            else if (std::strcmp(event, "help-window-idle") == 0)
                run.helpMs = ms;
            if (run.helpMs >= 0.0)
                stop = true;
        }
    }
    kill(pid, SIGTERM);
    close(fds[0]);
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    run.peakMiB = double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
    // The timer starts as the idle work ends.
    if (run.firedMs >= 0.0 && run.mainMs >= 0.0 && run.helpMs >= 0.0)
        run.helpMs -= run.firedMs - run.mainMs - helpTimerMs;
    return run;
}

double median(std::vector<double> values) {
    if (values.empty())
        return -1.0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

struct Series {
    std::vector<double> shown, main, help, peak;
    void add(const Run& r) {
        shown.push_back(r.shownMs);
        main.push_back(r.mainMs);
        help.push_back(r.helpMs);
        peak.push_back(r.peakMiB);
    }
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s SETTINGS BASELINE [RUNS]\n", argv[0]);
        return 2;
    }
    const char* settings = argv[1];
    const char* baseline = argv[2];
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 21;
    setenv("SETTINGS_TRACE_STARTUP", "1", 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);

    // One untimed pair first: the libraries come into the page cache.
    runOnce(baseline);
    runOnce(settings);

    Series program, base;
    int failures = 0;
    for (int i = 0; i < runs; ++i) {
        for (int k = 0; k < 2; ++k) {
            const bool programTurn = (i + k) % 2 == 1;
            const Run r = runOnce(programTurn ? settings : baseline);
            if (r.shownMs < 0.0 || r.mainMs < 0.0 || r.firedMs < 0.0 || r.helpMs < 0.0) {
                ++failures;
                continue;
            }
            (programTurn ? program : base).add(r);
        }
    }
    if (program.main.empty() || base.main.empty()) {
        std::fprintf(stderr, "bench_startup: no complete run (%d failed)\n", failures);
        return 1;
    }
    const auto row = [](const char* measure, const char* unit, const std::vector<double>& p,
                        const std::vector<double>& b, const char* goal) {
        const double pm = median(p), bm = median(b);
        std::printf("| %s (%s, median of %zu and %zu) | %.1f | %.1f (baseline) | %.2f | %s |\n",
                    measure, unit, p.size(), b.size(), pm, bm, pm / bm, goal);
    };
    row("Start-up to main window on screen", "ms", program.shown, base.shown, "≤ 1.10");
    row("Start-up to main window on screen, idle work of that moment done (help and support "
        "windows built)",
        "ms", program.main, base.main, "—");
    row("Start-up to help window on screen (100 ms timer in both, its wait counted as 100 ms)",
        "ms", program.help, base.help, "≤ 1.10");
    row("Peak memory with the help window on screen, max RSS", "MiB", program.peak, base.peak,
        "≤ 1.10");
    if (failures)
        std::fprintf(stderr, "bench_startup: %d runs did not complete\n", failures);
    return 0;
}
