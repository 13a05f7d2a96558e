// In-process timings of what the user feels once the window is there, each against the
// cheapest thing Qt does in its place:
// - the mouse onto a ring, or a click on its menu entry, until its popup is on screen (shown
//   and painted), the first time (popup built) and again (popup reused), against showing a
//   bare window of the popup's size;
// - the three pictures of the main window's five rings, against copying as many bytes;
// - repainting a ring after a state change, against one block copy of its picture.
// Google Benchmark runs them (details on stderr); stdout gets the Markdown table rows.
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise. Times are the GUI
// thread's CPU time.

#include "Component.h"
#include "Screen.h"
#include "ShadeRing.h"
#include "TApplication.h"
#include "TBoardHighlight.h"
#include "TBoardImage.h"
#include "THelpForm.h"
#include "TMainMenu.h"
#include "TMenuItem.h"
#include "TPopupForm.h"
#include "TSetupSupporter.h"
#include "template.h"

#include <QCursor>
#include <QEventLoop>
#include <QMenu>
#include <QPainter>
#include <QTimer>
#include <QWindow>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>
#include <map>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double FrameUs = 1e6 / 60.0;

// The GUI thread's CPU time. Everything timed here runs on that thread without waiting
// (offscreen windows), and on a shared machine the wall clock would also count the work of
// whoever else runs there.
double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

class Stopwatch {
public:
    double seconds() const { return cpuSeconds() - m_start; }

private:
    double m_start = cpuSeconds();
};

bool onScreen(const QWidget* window) {
    return window && window->isVisible() && window->windowHandle() &&
           window->windowHandle()->isExposed();
}

// Handles events as fast as they come until `done`, then what is still queued (the paint of
// a window just exposed). False after five seconds.
template <typename P> bool spinUntil(P done) {
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (!done()) {
        QCoreApplication::processEvents();
        if (Clock::now() > deadline)
            return false;
    }
    QCoreApplication::processEvents();
    return true;
}

// Untimed waits run a real event loop, so that idle work (which runs when the loop is about
// to block) and timers happen as in the program.
template <typename P> bool waitFor(P done, int timeoutMs) {
    if (done())
        return true;
    QEventLoop loop;
    QTimer poll;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || Clock::now() > deadline)
            loop.quit();
    });
    poll.start(2);
    loop.exec();
    return done();
}

void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The main window of Settings as the user gets it: on screen, its rings painted, the help
// window shown once by the supporter and closed again.
class MainWindow {
public:
    MainWindow() {
        QCursor::setPos(restPoint);
        form = new TMainForm;
        form->Show();
        const bool ready = waitFor(
            [this] {
                if (!onScreen(form) || !form->SetSup || !onScreen(form->SetSup->HelpForm()))
                    return false;
                for (TBoardHighlight* ring : rings())
                    if (!ring->IsPrepared())
                        return false;
                return true;
            },
            20000);
        if (!ready) {
            std::fprintf(stderr, "bench_inprocess: the main window did not come up\n");
            std::exit(1);
        }
        form->SetSup->HelpForm()->hide();
        settle();
    }
    ~MainWindow() {
        delete form;
        // Whatever top-level window is left (menus go with their bar).
        for (;;) {
            QWidget* left = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (!qobject_cast<QMenu*>(w))
                    left = w;
            if (!left)
                break;
            delete left;
        }
        settle();
    }
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    std::vector<TBoardHighlight*> rings() const {
        return {form->PCI104Highlight, form->PC104Highlight, form->header1highlight,
                form->header2highlight, form->dipSwitchHighlight};
    }

    static TMenuItem* entryOf(const TBoardHighlight* ring) {
        TMenuItem* root = ring->BoardMenu() ? ring->BoardMenu()->Items() : nullptr;
        const QString caption = TBoardHighlight::headingCaption(ring->HighlightType());
        for (int i = 0; root && i < root->Count(); ++i) {
            TMenuItem* heading = root->Items(i);
            for (int j = 0; heading->Caption() == caption && j < heading->Count(); ++j)
                if (heading->Items(j)->Caption() == ring->Title())
                    return heading->Items(j);
        }
        return nullptr;
    }

    // The mouse onto the middle of the ring until its popup is on screen.
    static bool hover(TBoardHighlight* ring) {
        QCursor::setPos(ring->mapToGlobal(ring->rect().center()));
        return spinUntil([ring] { return onScreen(ring->PopupWindow()); });
    }
    // A click on the ring's menu entry until its popup is on screen.
    static bool clickEntry(TBoardHighlight* ring) {
        TMenuItem* entry = entryOf(ring);
        if (!entry)
            return false;
        entry->action()->trigger();
        return spinUntil([ring] { return onScreen(ring->PopupWindow()); });
    }
    // Untimed: the mouse back onto the bare window, the popup closed either way.
    static void rest(TBoardHighlight* ring) {
        QCursor::setPos(restPoint);
        const bool closed = waitFor(
            [ring] { return !ring->PopupWindow() || !ring->PopupWindow()->isVisible(); }, 200);
        // Left onto the popup after all: it stays pinned, so close it.
        if (TPopupForm* popup = ring->PopupWindow(); !closed && popup)
            popup->Close();
        settle();
    }

    // On the main window, clear of the board and of every popup.
    static constexpr QPoint restPoint{4, 796};
    TMainForm* form = nullptr;
};

// The popups' sizes, measured once on a main window of their own.
const std::vector<QSize>& popupSizes() {
    static const std::vector<QSize> sizes = [] {
        std::vector<QSize> result;
        MainWindow window;
        for (TBoardHighlight* ring : window.rings()) {
            MainWindow::clickEntry(ring);
            result.push_back(ring->PopupWindow() ? ring->PopupWindow()->size() : QSize(200, 150));
            MainWindow::rest(ring);
        }
        return result;
    }();
    return sizes;
}

// What brings a ring's popup on screen: MainWindow::hover or MainWindow::clickEntry.
using Trigger = bool (*)(TBoardHighlight*);

// The time of each ring's openings, for the slowest ring's mean.
class RingTimes {
public:
    // Times `open` on the ring, number `index` of the five, until its popup is on screen, then
    // closes the popup untimed. False, with the benchmark stopped, when it did not come up.
    bool openAndClose(benchmark::State& state, Trigger open, TBoardHighlight* ring, size_t index) {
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

    void reportSlowest(benchmark::State& state) const {
        double slowest = 0.0;
        for (size_t i = 0; i < m_sum.size(); ++i)
            if (m_count[i])
                slowest = std::max(slowest, m_sum[i] / m_count[i]);
        state.counters["slowest_us"] = slowest * 1e6;
    }

private:
    std::vector<double> m_sum = std::vector<double>(5, 0.0);
    std::vector<int> m_count = std::vector<int>(5, 0);
};

// Each iteration opens one ring's popup for the first time; a fresh main window every five.
void popupFirst(benchmark::State& state, Trigger open) {
    std::unique_ptr<MainWindow> window;
    RingTimes times;
    size_t next = 5;
    for (auto _ : state) {
        if (next == 5) {
            window.reset();
            window = std::make_unique<MainWindow>();
            next = 0;
        }
        TBoardHighlight* ring = window->rings()[next];
        if (ring->PopupWindow()) {
            state.SkipWithError("the popup was there before");
            break;
        }
        if (!times.openAndClose(state, open, ring, next))
            break;
        ++next;
    }
    times.reportSlowest(state);
}

// Each iteration opens one ring's popup again; all five were opened once before.
void popupAgain(benchmark::State& state, Trigger open) {
    MainWindow window;
    const std::vector<TBoardHighlight*> rings = window.rings();
    for (TBoardHighlight* ring : rings) {
        MainWindow::clickEntry(ring);
        MainWindow::rest(ring);
    }
    RingTimes times;
    size_t next = 0;
    for (auto _ : state) {
        TBoardHighlight* ring = rings[next];
        if (!ring->PopupWindow() || ring->PopupWindow()->isVisible()) {
            state.SkipWithError("no hidden popup to show again");
            break;
        }
        if (!times.openAndClose(state, open, ring, next))
            break;
        next = (next + 1) % rings.size();
    }
    times.reportSlowest(state);
}

void BM_HoverFirst(benchmark::State& state) {
    popupFirst(state, MainWindow::hover);
}
void BM_HoverAgain(benchmark::State& state) {
    popupAgain(state, MainWindow::hover);
}
void BM_MenuFirst(benchmark::State& state) {
    popupFirst(state, MainWindow::clickEntry);
}
void BM_MenuAgain(benchmark::State& state) {
    popupAgain(state, MainWindow::clickEntry);
}

QWidget* bareWindow(QSize size) {
    auto* window = new QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
    window->setGeometry(QRect(QPoint(20, 20), size));
    return window;
}

// A bare window of a popup's size made and shown, until on screen.
void BM_BareWindowFirst(benchmark::State& state) {
    const std::vector<QSize>& sizes = popupSizes();
    size_t next = 0;
    for (auto _ : state) {
        const Stopwatch watch;
        QWidget* window = bareWindow(sizes[next]);
        window->show();
        const bool shown = spinUntil([window] { return onScreen(window); });
        state.SetIterationTime(watch.seconds());
        delete window;
        settle();
        if (!shown) {
            state.SkipWithError("the window did not come up");
            break;
        }
        next = (next + 1) % sizes.size();
    }
}

// The same windows shown again after hiding.
void BM_BareWindowAgain(benchmark::State& state) {
    std::vector<std::unique_ptr<QWidget>> windows;
    for (QSize size : popupSizes()) {
        windows.emplace_back(bareWindow(size));
        windows.back()->show();
        spinUntil([w = windows.back().get()] { return onScreen(w); });
        windows.back()->hide();
    }
    settle();
    size_t next = 0;
    for (auto _ : state) {
        QWidget* window = windows[next].get();
        const Stopwatch watch;
        window->show();
        const bool shown = spinUntil([window] { return onScreen(window); });
        state.SetIterationTime(watch.seconds());
        window->hide();
        settle();
        if (!shown) {
            state.SkipWithError("the window did not come up");
            break;
        }
        next = (next + 1) % windows.size();
    }
}

// What the five rings capture from the board, with their colours and strengths.
struct RingInput {
    const TBoardHighlight* ring;
    QImage capture;
};

// Made on first use, gone before the application object (see main).
std::unique_ptr<MainWindow> shared;

MainWindow& sharedWindow() {
    if (!shared)
        shared = std::make_unique<MainWindow>();
    return *shared;
}

std::vector<RingInput> ringInputs() {
    std::vector<RingInput> inputs;
    for (TBoardHighlight* ring : sharedWindow().rings()) {
        auto* board = qobject_cast<TBoardImage*>(ring->parentWidget());
        inputs.push_back({ring, board->captureUnder(ring, ring->devicePixelRatioF())});
    }
    return inputs;
}

qint64 picturePixels(const std::vector<RingInput>& inputs) {
    qint64 pixels = 0;
    for (const RingInput& input : inputs)
        pixels += 3 * qint64(input.capture.width()) * input.capture.height();
    return pixels;
}

void shadeThree(const TBoardHighlight* ring, QImage& rest, QImage& glow, QImage& lit) {
    const auto shade = [ring](QImage& bitmap, bool whiteCore, float intensity) {
        ShadeRing(bitmap, bitmap.width() - 1, bitmap.height() - 1, whiteCore,
                  ring->HighlightColor(), intensity);
    };
    shade(rest, false, ring->RestIntensity());
    shade(glow, true, ring->GlowIntensity());
    shade(lit, false, ring->LitIntensity());
}

// The shading alone: three pictures per ring, shaded in place from fresh copies.
void BM_RingShading(benchmark::State& state) {
    const std::vector<RingInput> inputs = ringInputs();
    std::vector<QImage> work;
    for (const RingInput& input : inputs)
        for (int k = 0; k < 3; ++k)
            work.push_back(input.capture.copy());
    for (auto _ : state) {
        for (size_t i = 0; i < work.size(); ++i) {
            const QImage& source = inputs[i / 3].capture;
            std::memcpy(work[i].bits(), source.constBits(), size_t(source.sizeInBytes()));
        }
        const Stopwatch watch;
        for (size_t r = 0; r < inputs.size(); ++r)
            shadeThree(inputs[r].ring, work[3 * r], work[3 * r + 1], work[3 * r + 2]);
        state.SetIterationTime(watch.seconds());
        benchmark::DoNotOptimize(work.data());
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = double(picturePixels(inputs));
}

// The pictures as a ring builds them at its first paint (capture, shading): a ring in the
// designing state builds them again at every paint, so each iteration repaints the five.
void BM_RingPictures(benchmark::State& state) {
    const std::vector<RingInput> inputs = ringInputs();
    const std::vector<TBoardHighlight*> rings = sharedWindow().rings();
    for (TBoardHighlight* ring : rings)
        platform::setComponentState(ring, platform::csDesigning, true);
    for (auto _ : state) {
        const Stopwatch watch;
        for (TBoardHighlight* ring : rings)
            ring->repaint();
        state.SetIterationTime(watch.seconds());
    }
    for (TBoardHighlight* ring : rings)
        platform::setComponentState(ring, platform::csDesigning, false);
    state.counters["pixels"] = double(picturePixels(inputs));
}

// The memory floor: copying as many bytes as the pictures hold.
void BM_CopyFloor(benchmark::State& state) {
    const std::vector<RingInput> inputs = ringInputs();
    std::vector<QImage> work;
    for (const RingInput& input : inputs)
        for (int k = 0; k < 3; ++k)
            work.push_back(input.capture.copy());
    for (auto _ : state) {
        const Stopwatch watch;
        for (size_t i = 0; i < work.size(); ++i) {
            const QImage& source = inputs[i / 3].capture;
            std::memcpy(work[i].bits(), source.constBits(), size_t(source.sizeInBytes()));
        }
        benchmark::DoNotOptimize(work.data());
        benchmark::ClobberMemory();
        state.SetIterationTime(watch.seconds());
    }
    state.counters["pixels"] = double(picturePixels(inputs));
}

// Each iteration: one ring changes its active state and repaints now.
void BM_RingRepaint(benchmark::State& state) {
    const std::vector<TBoardHighlight*> rings = sharedWindow().rings();
    settle();
    size_t next = 0;
    bool active = true;
    for (auto _ : state) {
        TBoardHighlight* ring = rings[next];
        const Stopwatch watch;
        ring->SetActive(active);
        ring->repaint();
        state.SetIterationTime(watch.seconds());
        settle();
        next = (next + 1) % rings.size();
        if (next == 0)
            active = !active;
    }
    for (TBoardHighlight* ring : rings)
        ring->SetActive(false);
    settle();
}

// One block copy of a ring's picture onto a window-sized surface.
void BM_BlockCopy(benchmark::State& state) {
    const std::vector<TBoardHighlight*> rings = sharedWindow().rings();
    QImage surface(sharedWindow().form->size(), QImage::Format_RGB32);
    surface.fill(Qt::white);
    size_t next = 0;
    for (auto _ : state) {
        TBoardHighlight* ring = rings[next];
        const QImage& picture = ring->LitBitmap();
        const QPoint at = ring->mapTo(sharedWindow().form, QPoint(0, 0));
        const Stopwatch watch;
        {
            QPainter painter(&surface);
            painter.drawImage(at, picture);
        }
        state.SetIterationTime(watch.seconds());
        benchmark::DoNotOptimize(surface.constBits());
        next = (next + 1) % rings.size();
    }
}

// Timed by hand (the untimed set-up lies inside the loops); the median of five repetitions
// goes into the table, since the machine is shared.
void common(benchmark::internal::Benchmark* b) {
    b->UseManualTime()->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_HoverFirst)->Apply(common)->Iterations(10);
BENCHMARK(BM_HoverAgain)->Apply(common)->Iterations(25);
BENCHMARK(BM_MenuFirst)->Apply(common)->Iterations(10);
BENCHMARK(BM_MenuAgain)->Apply(common)->Iterations(25);
BENCHMARK(BM_BareWindowFirst)->Apply(common)->Iterations(25);
BENCHMARK(BM_BareWindowAgain)->Apply(common)->Iterations(25);
BENCHMARK(BM_RingShading)->Apply(common);
BENCHMARK(BM_RingPictures)->Apply(common);
BENCHMARK(BM_CopyFloor)->Apply(common);
BENCHMARK(BM_RingRepaint)->Apply(common)->Iterations(200);
BENCHMARK(BM_BlockCopy)->Apply(common)->Iterations(200);

// Keeps the median of each benchmark's repetitions while the console shows them all.
class TableReporter : public benchmark::ConsoleReporter {
public:
    struct Result {
        double us = 0.0;        // per iteration
        double slowestUs = 0.0; // slowest ring, where measured
        double pixels = 0.0;    // per iteration, where counted
    };
    std::map<std::string, Result> medians;

    void ReportRuns(const std::vector<Run>& runs) override {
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
};

void printRows(const std::map<std::string, TableReporter::Result>& m) {
    const auto get = [&m](const char* name) {
        const auto it = m.find(name);
        return it == m.end() ? TableReporter::Result{} : it->second;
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
             "BM_BareWindowFirst", "< 16 667 µs (one frame at 60 Hz)");
    popupRow("Hover: the same again (popup reused)", "BM_HoverAgain", "BM_BareWindowAgain",
             "a small fraction of a frame");
    popupRow("Menu entry click → popup on screen, first time (built)", "BM_MenuFirst",
             "BM_BareWindowFirst", "< 16 667 µs");
    popupRow("Menu entry click: the same again (popup reused)", "BM_MenuAgain",
             "BM_BareWindowAgain", "a small fraction of a frame");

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
    shared.reset();
    printRows(reporter.medians);
    benchmark::Shutdown();
    return 0;
}
