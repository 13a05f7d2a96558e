#pragma once

#include "TColor.h"

#include <QImage>

// Tints the ellipse inscribed in a picture of (maxX + 1) x (maxY + 1) pixels in place: a flat
// faint tint inside radius 0.77 and a ring peaking at radius 0.875 that fades out towards 0.77
// and 1. With whiteCore the ring is twice as strong and turns white along its centre line.
// Pixels outside the ellipse keep the background. Single-precision arithmetic, components
// rounded to nearest with halves to even.
// Returns false and leaves the picture alone when it cannot hold such a ring: maxX or maxY
// below 1 (the step sizes would divide by zero) or beyond the picture's size.
bool ShadeRing(QImage& bitmap, int maxX, int maxY, bool whiteCore, platform::TColor color,
               float intensity);
