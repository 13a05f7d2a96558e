// In-process timings of what the user feels once the window is there, each against the
// cheapest thing Qt does in its place:
// - the mouse onto a ring, or a click on its menu entry, until its popup is on screen (shown
//   and painted), the first time (popup built) against a plain Qt tool window with the same
//   content built and shown (when the mouse enters a spot, or at once), and again (popup reused)
//   against showing a bare window of the popup's size again;
// - the three pictures of the main window's five rings, against copying as many bytes;
// - repainting a ring after a state change, against one block copy of its picture.
// Google Benchmark runs them (details on stderr); stdout gets the Markdown table rows.
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise. Times are the GUI
// thread's CPU time.

#include "PopupBenchmarks.h"
#include "RingPictureBenchmarks.h"
#include "TApplication.h"
#include "TableReporter.h"

#include <benchmark/benchmark.h>
#include <iostream>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// Timed by hand (the untimed set-up lies inside the loops); the median of five repetitions
// goes into the table, since the machine is shared.
void common(benchmark::internal::Benchmark* b) {
    b->UseManualTime()->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_HoverFirst)->Apply(common)->Iterations(10);
BENCHMARK(BM_HoverAgain)->Apply(common)->Iterations(25);
BENCHMARK(BM_MenuFirst)->Apply(common)->Iterations(10);
BENCHMARK(BM_MenuAgain)->Apply(common)->Iterations(25);
BENCHMARK(BM_PlainPopupFirst)->Apply(common)->Iterations(25);
BENCHMARK(BM_PlainPopupHover)->Apply(common)->Iterations(25);
BENCHMARK(BM_BareWindowAgain)->Apply(common)->Iterations(25);
BENCHMARK(BM_RingShading)->Apply(common);
BENCHMARK(BM_RingPictures)->Apply(common);
BENCHMARK(BM_CopyFloor)->Apply(common);
BENCHMARK(BM_RingRepaint)->Apply(common)->Iterations(200);
BENCHMARK(BM_BlockCopy)->Apply(common)->Iterations(200);

} // namespace

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // Freed pictures stay with the process: otherwise every iteration that makes pictures
    // would also count the kernel handing out fresh pages, which is slow in virtual machines.
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
#endif
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    TableReporter reporter;
    reporter.SetOutputStream(&std::cerr);
    reporter.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    releaseSharedWindow();
    reporter.printRows();
    benchmark::Shutdown();
    return 0;
}
