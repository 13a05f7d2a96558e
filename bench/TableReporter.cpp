/*
 * Picks the median of each benchmark out of the reported runs, stores it in microseconds under the
 * bare function name, and later sets pairs of medians against each other as table rows. ReportRuns
 * fills the map while the benchmarks run, so printRows has to come after them. A row appears only
 * when both of its benchmarks left a positive time, so a filtered run prints a shorter table.
 */
#include "TableReporter.h"

#include <cstdio>

void TableReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        // Single repetitions and the other aggregates are passed over, so a benchmark run without
        // repetitions leaves no entry.
        if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median")
            continue;
        Result result;
        // The adjusted time is per iteration in the run's own unit: 2 ms becomes 2 * 1e6 / 1e3 =
        // 2000 µs.
        result.us = run.GetAdjustedRealTime() *
                    benchmark::GetTimeUnitMultiplier(benchmark::kMicrosecond) /
                    benchmark::GetTimeUnitMultiplier(run.time_unit);
        if (auto it = run.counters.find("slowest_us"); it != run.counters.end())
            result.slowestUs = it->second.value;
        if (auto it = run.counters.find("pixels"); it != run.counters.end())
            result.pixels = it->second.value;
        // The name carries its settings after a slash, so BM_HoverFirst/iterations:10 is stored as
        // BM_HoverFirst, the key printRows looks up.
        medians[run.benchmark_name().substr(0, run.benchmark_name().find('/'))] = result;
    }
    ConsoleReporter::ReportRuns(runs);
}

void TableReporter::printRows() const {
    const std::map<std::string, Result>& m = medians;
    // A benchmark that did not run reads as all zeros, which the checks before each row catch
    // ahead of any division.
    const auto get = [&m](const char* name) {
        const auto it = m.find(name);
        return it == m.end() ? Result{} : it->second;
    };
    // The ratio is measured over reference, so 300 µs against 250 µs prints 1.20. The goal is only
    // printed beside it, not compared.
    const auto popupRow = [&](const char* label, const char* name, const char* against,
                              const char* againstName, const char* goal) {
        const auto p = get(name);
        const auto b = get(against);
        if (p.us <= 0.0 || b.us <= 0.0)
            return;
        std::printf("| %s (µs, median; mean of the 5 rings, slowest ring in brackets) | %.0f "
                    "(%.0f) | %.0f (%s) | %.2f | %s |\n",
                    label, p.us, p.slowestUs, b.us, againstName, p.us / b.us, goal);
    };
    const char* plain = "plain tool window with the same content, built and shown";
    const char* plainHover = "the mouse onto a spot that builds and shows a plain tool window "
                             "with the same content";
    const char* bare = "bare window of its size, shown again";
    popupRow("Hover: mouse onto a ring → popup on screen, first time (built)", "BM_HoverFirst",
             "BM_PlainPopupHover", plainHover, "≤ 1.25 (on X)");
    popupRow("Hover: the same again (popup reused)", "BM_HoverAgain", "BM_BareWindowAgain", bare,
             "≤ 2 (on X)");
    popupRow("Menu entry click → popup on screen, first time (built)", "BM_MenuFirst",
             "BM_PlainPopupFirst", plain, "≤ 1.25 (on X)");
    popupRow("Menu entry click: the same again (popup reused)", "BM_MenuAgain",
             "BM_BareWindowAgain", bare, "≤ 2 (on X)");

    const auto floor = get("BM_CopyFloor");
    const auto shading = get("BM_RingShading");
    const auto pictures = get("BM_RingPictures");
    // Pixels per microsecond equal Mpixel/s: 6,000,000 pixels in 3000 µs give 2000. The last
    // figure divides times instead, so there a larger number means slower.
    if (floor.us > 0.0 && shading.us > 0.0)
        std::printf("| Ring pictures, shading only: 5 rings × 3 pictures (Mpixel/s, median) | "
                    "%.0f (%.0f µs) | %.0f (memcpy of as many bytes, %.0f µs) | %.2f (time) | "
                    "a small factor |\n",
                    shading.pixels / shading.us, shading.us, floor.pixels / floor.us, floor.us,
                    shading.us / floor.us);
    if (floor.us > 0.0 && pictures.us > 0.0)
        std::printf("| Ring pictures as a ring builds them (first paint and first lighting): "
                    "capture and shading, 5 rings "
                    "(Mpixel/s, median) | %.0f (%.0f µs) | %.0f (memcpy, %.0f µs) | %.2f (time) "
                    "| — |\n",
                    pictures.pixels / pictures.us, pictures.us, floor.pixels / floor.us, floor.us,
                    pictures.us / floor.us);
    const auto repaint = get("BM_RingRepaint");
    const auto copy = get("BM_BlockCopy");
    // Both benchmarks handle one ring per iteration, so their times divide directly.
    if (repaint.us > 0.0 && copy.us > 0.0)
        std::printf("| Repaint a ring after a state change (µs, median per ring) | %.1f | %.1f "
                    "(one drawImage block copy of its picture) | %.2f | one block copy |\n",
                    repaint.us, copy.us, repaint.us / copy.us);
}
