#pragma once

#include <benchmark/benchmark.h>

// A ring's popup brought on screen by the mouse or by its menu entry, the first time (popup
// built) and again (popup reused); for comparison, a plain Qt tool window with the popup's
// content built and shown (at once, and when the mouse enters a spot), and a bare window of
// its size shown again.

void BM_HoverFirst(benchmark::State& state);
void BM_HoverAgain(benchmark::State& state);
void BM_MenuFirst(benchmark::State& state);
void BM_MenuAgain(benchmark::State& state);
void BM_PlainPopupFirst(benchmark::State& state);
void BM_PlainPopupHover(benchmark::State& state);
void BM_BareWindowAgain(benchmark::State& state);
