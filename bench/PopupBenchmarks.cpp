#include "PopupBenchmarks.h"

#include "EventWaits.h"
#include "MainWindow.h"
#include "RingTimes.h"
#include "Stopwatch.h"
#include "TBoardHighlight.h"
#include "TPopupForm.h"

#include <QWidget>

#include <memory>
#include <vector>

namespace {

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

QWidget* bareWindow(QSize size) {
    auto* window = new QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
    window->setGeometry(QRect(QPoint(20, 20), size));
    return window;
}

} // namespace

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
