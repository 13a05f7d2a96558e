#pragma once

#include <benchmark/benchmark.h>

// The three pictures of the main window's five rings, shaded alone and as a ring builds them
// (at its first paint and its first lighting), against copying as many bytes; repainting a ring
// after a state change, against one block copy of its picture. They share one main window, made on
// first use.

void BM_RingShading(benchmark::State& state);
void BM_RingPictures(benchmark::State& state);
void BM_CopyFloor(benchmark::State& state);
void BM_RingRepaint(benchmark::State& state);
void BM_BlockCopy(benchmark::State& state);

// Closes the shared main window; call before the application object goes.
void releaseSharedWindow();
