#pragma once

#include <benchmark/benchmark.h>

// A ring's popup brought on screen by the mouse or by its menu entry, the first time (popup
// built) and again (popup reused), and a bare window of a popup's size shown, the first time
// and again, for comparison.

void BM_HoverFirst(benchmark::State& state);
void BM_HoverAgain(benchmark::State& state);
void BM_MenuFirst(benchmark::State& state);
void BM_MenuAgain(benchmark::State& state);
void BM_BareWindowFirst(benchmark::State& state);
void BM_BareWindowAgain(benchmark::State& state);
