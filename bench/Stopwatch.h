#pragma once

#include <ctime>

// The GUI thread's CPU time since construction. Everything timed here runs on that thread
// without waiting (offscreen windows), and on a shared machine the wall clock would also count
// the work of whoever else runs there.
class Stopwatch {
public:
    double seconds() const { return cpuSeconds() - m_start; }

    static double cpuSeconds() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
    }

private:
    double m_start = cpuSeconds();
};
