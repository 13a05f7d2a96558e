#pragma once

#include "TColor.h"

#include <QImage>

// Tints the ellipse inscribed in a picture of (maxX + 1) x (maxY + 1) pixels in place: a flat
// faint tint inside radius 0.77 and a ring peaking at radius 0.875 that fades out towards 0.77
// and 1. With whiteCore the ring is twice as strong and turns white along its centre line.
// Pixels outside the ellipse keep the background. Single-precision arithmetic, components
// rounded to nearest with halves to even.
// Returns false and leaves the picture alone when it cannot hold such a ring: maxX or maxY
// below 1 (the step sizes would divide by zero) or beyond the picture's size, or an intensity
// that is no finite number. A component that overflows to no number (an absurdly large
// intensity) becomes 0.
bool ShadeRing(QImage& bitmap, int maxX, int maxY, bool whiteCore, platform::TColor color,
               float intensity);

// The same ring over the whole of a copy of `source` (maxX and maxY its last column and row),
// made in one pass: the copy keeps the source's format (RGB32 unless it was ARGB32) and device
// pixel ratio. A source that cannot hold a ring comes back as it is.
QImage ShadedRing(const QImage& source, bool whiteCore, platform::TColor color, float intensity);

// How many pixels the shading takes at once: 8 (AVX2), 4 (SSE2) or 1, the most the processor
// allows. Every width gives the same bytes.
int shadeRingLanes();
// Limits the width to at most `lanes` (tests compare the widths); returns the width now used.
int setShadeRingLanes(int lanes);
