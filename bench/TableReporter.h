#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// Keeps the median of each benchmark's repetitions while the console shows them all.
class TableReporter : public benchmark::ConsoleReporter {
public:
    struct Result {
        double us = 0.0;        // per iteration
        double slowestUs = 0.0; // slowest ring, where measured
        double pixels = 0.0;    // per iteration, where counted
    };
    std::map<std::string, Result> medians;

    void ReportRuns(const std::vector<Run>& runs) override;

    // The Markdown table rows on stdout, for the benchmarks that ran.
    void printRows() const;
};
