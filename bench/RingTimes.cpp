/*
 * Keeps a running sum and count of opening times for each ring, so a mean is worked out only when
 * the slowest is reported.
 */
#include "RingTimes.h"

#include "MainWindow.h"
#include "Stopwatch.h"

#include <algorithm>

bool RingTimes::openAndClose(benchmark::State& state, Trigger open, TBoardHighlight* ring,
                             std::size_t index) {
    const Stopwatch watch;
    const bool shown = open(ring);
    const double elapsed = watch.seconds();
    if (!shown) {
        state.SkipWithError("the popup did not come up");
        return false;
    }
    state.SetIterationTime(elapsed);
    m_sum[index] += elapsed;
    ++m_count[index];
    MainWindow::rest(ring);
    return true;
}

void RingTimes::reportSlowest(benchmark::State& state) const {
    double slowest = 0.0;
    // A ring with no openings is skipped, since its mean would be 0/0.
    for (size_t i = 0; i < m_sum.size(); ++i)
        if (m_count[i])
            slowest = std::max(slowest, m_sum[i] / m_count[i]);
    state.counters["slowest_us"] = slowest * 1e6;
}
