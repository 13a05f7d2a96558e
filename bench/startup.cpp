// Start-up and peak memory of Settings against the baseline program, run as child processes
// in turn (B P, P B, B P, ...). The clock starts just before fork; each program prints the
// steady clock when its windows are on screen (SETTINGS_TRACE_STARTUP). Settings is stopped
// once its help window is on screen; the baseline quits on its own. Peak memory is each
// child's maximum resident set from wait4.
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
                           // the idle work of that moment (Settings only)
    double mainMs = -1.0;  // to the first idle moment with the main window on screen
    double helpMs = -1.0;  // to the first idle moment with the help window on screen
    double peakMiB = -1.0;
};

// Reads the child's trace until `done` says so, EOF, or the deadline.
Run runOnce(const char* path, bool untilHelp) {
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
            else if (std::strcmp(event, "help-window-idle") == 0)
                run.helpMs = ms;
            if (untilHelp && run.helpMs >= 0.0)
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
    return run;
}

double median(std::vector<double> values) {
    if (values.empty())
        return -1.0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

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
    runOnce(baseline, false);
    runOnce(settings, true);

    std::vector<double> pShown, pMain, pHelp, pPeak, bMain, bPeak;
    int failures = 0;
    for (int i = 0; i < runs; ++i) {
        for (int k = 0; k < 2; ++k) {
            const bool programTurn = (i + k) % 2 == 1;
            const Run r = runOnce(programTurn ? settings : baseline, programTurn);
            if (r.mainMs < 0.0 || (programTurn && r.helpMs < 0.0)) {
                ++failures;
                continue;
            }
            if (programTurn) {
                pMain.push_back(r.mainMs);
                if (r.shownMs >= 0.0)
                    pShown.push_back(r.shownMs);
                pHelp.push_back(r.helpMs);
                pPeak.push_back(r.peakMiB);
            } else {
                bMain.push_back(r.mainMs);
                bPeak.push_back(r.peakMiB);
            }
        }
    }
    if (pMain.empty() || bMain.empty()) {
        std::fprintf(stderr, "bench_startup: no complete run (%d failed)\n", failures);
        return 1;
    }
    const double pm = median(pMain), ph = median(pHelp), pp = median(pPeak);
    const double bm = median(bMain), bp = median(bPeak);
    std::printf("| Start-up to first idle, main window on screen (ms, median of %zu) | %.1f | "
                "%.1f (baseline) | %.2f | ≤ 1.10 |\n",
                pMain.size(), pm, bm, pm / bm);
    if (!pShown.empty()) {
        const double ps = median(pShown);
        std::printf("| Start-up to main window on screen, before the idle work of that moment "
                    "(the supporter's windows) (ms, median) | %.1f | %.1f (baseline) | %.2f | — "
                    "|\n",
                    ps, bm, ps / bm);
    }
    std::printf("| Start-up to help window on screen (ms, median; includes the 100 ms help "
                "timer) | %.1f | %.1f (baseline) | %.2f | — |\n",
                ph, bm, ph / bm);
    std::printf("| Peak memory, max RSS (MiB, median; Settings until its help window is on "
                "screen) | %.1f | %.1f (baseline) | %.2f | ≤ 1.10 |\n",
                pp, bp, pp / bp);
    if (failures)
        std::fprintf(stderr, "bench_startup: %d runs did not complete\n", failures);
    return 0;
}
