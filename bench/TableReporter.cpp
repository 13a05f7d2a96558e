#include "TableReporter.h"

#include <cstdio>

namespace {

constexpr double FrameUs = 1e6 / 60.0;

} // namespace

void TableReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median")
            continue;
        Result result;
        result.us = run.GetAdjustedRealTime() *
                    benchmark::GetTimeUnitMultiplier(benchmark::kMicrosecond) /
                    benchmark::GetTimeUnitMultiplier(run.time_unit);
        if (auto it = run.counters.find("slowest_us"); it != run.counters.end())
            result.slowestUs = it->second.value;
        if (auto it = run.counters.find("pixels"); it != run.counters.end())
            result.pixels = it->second.value;
        medians[run.benchmark_name().substr(0, run.benchmark_name().find('/'))] = result;
    }
    ConsoleReporter::ReportRuns(runs);
}

void TableReporter::printRows() const {
    const std::map<std::string, Result>& m = medians;
    const auto get = [&m](const char* name) {
        const auto it = m.find(name);
        return it == m.end() ? Result{} : it->second;
    };
    const auto popupRow = [&](const char* label, const char* name, const char* bare,
                              const char* goal) {
        const auto p = get(name);
        const auto b = get(bare);
        if (p.us <= 0.0 || b.us <= 0.0)
            return;
        std::printf("| %s (µs, median; mean of the 5 rings, slowest ring in brackets) | %.0f "
                    "(%.0f) = %.1f %% of a frame | %.0f (bare window of its size) | %.2f | %s |\n",
                    label, p.us, p.slowestUs, 100.0 * p.us / FrameUs, b.us, p.us / b.us, goal);
    };
    popupRow("Hover: mouse onto a ring → popup on screen, first time (built)", "BM_HoverFirst",
             "BM_BareWindowFirst", "≤ 4167 µs (25 % of a frame at 60 Hz; on X)");
    popupRow("Hover: the same again (popup reused)", "BM_HoverAgain", "BM_BareWindowAgain",
             "≤ 2x the bare window (on X)");
    popupRow("Menu entry click → popup on screen, first time (built)", "BM_MenuFirst",
             "BM_BareWindowFirst", "≤ 4167 µs (on X)");
    popupRow("Menu entry click: the same again (popup reused)", "BM_MenuAgain",
             "BM_BareWindowAgain", "≤ 2x the bare window (on X)");

    const auto floor = get("BM_CopyFloor");
    const auto shading = get("BM_RingShading");
    const auto pictures = get("BM_RingPictures");
    if (floor.us > 0.0 && shading.us > 0.0)
        std::printf("| Ring pictures, shading only: 5 rings × 3 pictures (Mpixel/s, median) | "
                    "%.0f (%.0f µs) | %.0f (memcpy of as many bytes, %.0f µs) | %.2f (time) | "
                    "a small factor |\n",
                    shading.pixels / shading.us, shading.us, floor.pixels / floor.us, floor.us,
                    shading.us / floor.us);
    if (floor.us > 0.0 && pictures.us > 0.0)
        std::printf("| Ring pictures as built at first paint: capture and shading, 5 rings "
                    "(Mpixel/s, median) | %.0f (%.0f µs) | %.0f (memcpy, %.0f µs) | %.2f (time) "
                    "| — |\n",
                    pictures.pixels / pictures.us, pictures.us, floor.pixels / floor.us, floor.us,
                    pictures.us / floor.us);
    const auto repaint = get("BM_RingRepaint");
    const auto copy = get("BM_BlockCopy");
    if (repaint.us > 0.0 && copy.us > 0.0)
        std::printf("| Repaint a ring after a state change (µs, median per ring) | %.1f | %.1f "
                    "(one drawImage block copy of its picture) | %.2f | one block copy |\n",
                    repaint.us, copy.us, repaint.us / copy.us);
}
