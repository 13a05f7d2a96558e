#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

class TBoardHighlight;

// What brings a ring's popup on screen: MainWindow::hover or MainWindow::clickEntry.
using Trigger = bool (*)(TBoardHighlight*);

// The time of each ring's openings, for the slowest ring's mean.
class RingTimes {
public:
    // Times `open` on the ring, number `index` of the five, until its popup is on screen, then
    // closes the popup untimed. False, with the benchmark stopped, when it did not come up.
    bool openAndClose(benchmark::State& state, Trigger open, TBoardHighlight* ring,
                      std::size_t index);

    // The slowest ring's mean, as the counter slowest_us.
    void reportSlowest(benchmark::State& state) const;

private:
    std::vector<double> m_sum = std::vector<double>(5, 0.0);
    std::vector<int> m_count = std::vector<int>(5, 0);
};
