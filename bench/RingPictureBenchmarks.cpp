#include "RingPictureBenchmarks.h"

#include "Component.h"
#include "EventWaits.h"
#include "MainWindow.h"
#include "ShadeRing.h"
#include "Stopwatch.h"
#include "TBoardHighlight.h"
#include "TBoardImage.h"
#include "template.h"

#include <QPainter>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// What the five rings capture from the board, with their colours and strengths.
struct RingInput {
    const TBoardHighlight* ring;
    QImage capture;
};

// Made on first use, gone before the application object (see releaseSharedWindow).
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

} // namespace

void releaseSharedWindow() {
    shared.reset();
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

// The pictures as a ring builds them (capture and shading; the resting one at its first
// paint, the lit and glowing ones when it first lights): a ring in the designing state builds
// them again at every paint, so each iteration repaints the five and asks for the other two.
void BM_RingPictures(benchmark::State& state) {
    const std::vector<RingInput> inputs = ringInputs();
    const std::vector<TBoardHighlight*> rings = sharedWindow().rings();
    for (TBoardHighlight* ring : rings)
        platform::setComponentState(ring, platform::csDesigning, true);
    for (auto _ : state) {
        const Stopwatch watch;
        for (TBoardHighlight* ring : rings) {
            ring->repaint();
            benchmark::DoNotOptimize(ring->GlowBitmap());
        }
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
