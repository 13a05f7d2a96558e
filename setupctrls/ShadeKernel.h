#pragma once

// The ring's shading over whole blocks of pixels, written once over a lane type that holds
// four (SSE2) or eight (AVX2) of them. Each lane does what the plain formula in ShadeRing.cpp
// does, one rounding step after another, so every width gives the same bytes.
//
// No Qt header here: the eight-lane instance is compiled for AVX2 in a file of its own, and an
// inline function that file compiled could otherwise stand in for another file's copy.

// Every pixel goes through the same sequence of single-precision operations as the plain
// formula; a fused multiply-add would round once where the formula rounds twice.
#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#elif defined(__GNUC__)
#pragma GCC optimize("fp-contract=off")
#endif

namespace shadering {

using Pixel = unsigned int; // QRgb

constexpr float innerLimitSquared = 0.5929f; // 0.77 squared
// Adding and taking away 1.5 * 2^23 leaves no fraction bits, so the sum is rounded to an
// integer in the current rounding mode, as std::nearbyint does. Exact for |value| < 2^22;
// beyond that the result is clamped to 0 or 255 either way.
constexpr float roundingShift = 12582912.0f;

struct Shade {
    bool whiteCore;
    float red, green, blue; // the ring's colour
    float intensity;
    // The inner span's weights, with color * a, the same for all its pixels.
    float innerB;
    float innerRed, innerGreen, innerBlue;
};

// One row's pixels with d < 1 are [left, end), those with d < 0.5929 [innerLeft, innerEnd).
struct Spans {
    int left, end, innerLeft, innerEnd;
};

// Shades Lanes::count pixels at a time from x while they lie within the row and the picture;
// returns where it stopped. `uu` holds u * u for each column, `vv` is the row's v * v.
int shadeBlocks4(Pixel* line, const float* uu, float vv, const Spans& spans, int x, int width,
                 const Shade& s);
// The same eight at a time; call it only when the processor has AVX2.
int shadeBlocks8(Pixel* line, const float* uu, float vv, const Spans& spans, int x, int width,
                 const Shade& s);

// Lanes gives: Floats and Ints, count, splat, splatInts, add, sub, mul, min, max, sqrt,
// bitAnd, floatsOf (the bits of Ints), less, greater, notLess (lane masks), select and
// selectInts (mask, ifSet, otherwise), truncate, toFloats, andInts, orInts, shiftLeft,
// shiftRight, load, store and loadFloats.
template <typename Lanes> struct LaneConstants {
    using F = typename Lanes::Floats;
    using I = typename Lanes::Ints;
    explicit LaneConstants(const Shade& s)
        : intensity(Lanes::splat(s.intensity)), red(Lanes::splat(s.red)),
          green(Lanes::splat(s.green)), blue(Lanes::splat(s.blue)), innerB(Lanes::splat(s.innerB)),
          innerRed(Lanes::splat(s.innerRed)), innerGreen(Lanes::splat(s.innerGreen)),
          innerBlue(Lanes::splat(s.innerBlue)) {}
    F intensity, red, green, blue, innerB, innerRed, innerGreen, innerBlue;
    F one = Lanes::splat(1.0f);
    F two = Lanes::splat(2.0f);
    F eight = Lanes::splat(8.0f);
    F centreLine = Lanes::splat(0.875f);
    F innerLimit = Lanes::splat(innerLimitSquared);
    F innerA = Lanes::splat(0.16f);
    F absMask = Lanes::floatsOf(Lanes::splatInts(0x7fffffff));
    F zero = Lanes::splat(0.0f);
    F white = Lanes::splat(255.0f);
    F shift = Lanes::splat(roundingShift);
    I byteMask = Lanes::splatInts(0xff);
    I alphaMask = Lanes::splatInts(int(0xff000000u));
};

// A component from 0 to 255 in each lane; max gives its second operand, 0, for no number.
template <typename Lanes>
inline typename Lanes::Ints components(typename Lanes::Floats value,
                                       const LaneConstants<Lanes>& k) {
    const auto rounded = Lanes::sub(Lanes::add(value, k.shift), k.shift);
    return Lanes::truncate(Lanes::min(Lanes::max(rounded, k.zero), k.white));
}

template <typename Lanes>
inline typename Lanes::Floats channel(typename Lanes::Ints pixels, int shift,
                                      const LaneConstants<Lanes>& k) {
    return Lanes::toFloats(Lanes::andInts(Lanes::shiftRight(pixels, shift), k.byteMask));
}

template <typename Lanes>
inline typename Lanes::Ints pack(typename Lanes::Ints pixels, typename Lanes::Ints red,
                                 typename Lanes::Ints green, typename Lanes::Ints blue,
                                 const LaneConstants<Lanes>& k) {
    return Lanes::orInts(
        Lanes::andInts(pixels, k.alphaMask),
        Lanes::orInts(Lanes::shiftLeft(red, 16), Lanes::orInts(Lanes::shiftLeft(green, 8), blue)));
}

// Pixels that all lie in the inner span.
template <typename Lanes>
inline typename Lanes::Ints shadeInner(typename Lanes::Ints pixels, const LaneConstants<Lanes>& k) {
    const auto tint = [&](int shift, typename Lanes::Floats weighted) {
        return components(Lanes::add(Lanes::mul(channel(pixels, shift, k), k.innerB), weighted), k);
    };
    return pack(pixels, tint(16, k.innerRed), tint(8, k.innerGreen), tint(0, k.innerBlue), k);
}

// Pixels anywhere: each lane takes the ring's, the inner span's or no tint by its d.
template <typename Lanes>
inline typename Lanes::Ints shadeAny(typename Lanes::Ints pixels, typename Lanes::Floats d,
                                     bool whiteCore, const LaneConstants<Lanes>& k) {
    auto red = channel(pixels, 16, k);
    auto green = channel(pixels, 8, k);
    auto blue = channel(pixels, 0, k);
    const auto off = Lanes::bitAnd(Lanes::sub(Lanes::sqrt(d), k.centreLine), k.absMask);
    auto a = Lanes::sub(k.one, Lanes::mul(k.eight, off));
    if (whiteCore) {
        // Never in the inner span (there 2a < 0.32) nor outside (a <= 0).
        a = Lanes::mul(k.two, a);
        const auto over = Lanes::greater(a, k.one);
        a = Lanes::select(over, Lanes::sub(k.two, a), a);
        red = Lanes::select(over, k.white, red);
        green = Lanes::select(over, k.white, green);
        blue = Lanes::select(over, k.white, blue);
    }
    a = Lanes::select(Lanes::less(d, k.innerLimit), k.innerA, a);
    a = Lanes::mul(a, k.intensity);
    const auto b = Lanes::sub(k.one, a);
    const auto tint = [&](typename Lanes::Floats base, typename Lanes::Floats color) {
        return components(Lanes::add(Lanes::mul(base, b), Lanes::mul(color, a)), k);
    };
    const auto shaded = pack(pixels, tint(red, k.red), tint(green, k.green), tint(blue, k.blue), k);
    return Lanes::selectInts(Lanes::notLess(d, k.one), pixels, shaded);
}

template <typename Lanes>
inline int shadeBlocks(Pixel* line, const float* uu, float vv, const Spans& spans, int x, int width,
                       const Shade& s) {
    const LaneConstants<Lanes> k(s);
    const auto v2 = Lanes::splat(vv);
    for (; x < spans.end && x + Lanes::count <= width; x += Lanes::count) {
        const auto pixels = Lanes::load(line + x);
        if (x >= spans.innerLeft && x + Lanes::count <= spans.innerEnd)
            Lanes::store(line + x, shadeInner(pixels, k));
        else
            Lanes::store(line + x, shadeAny(pixels, Lanes::add(Lanes::loadFloats(uu + x), v2),
                                            s.whiteCore, k));
    }
    return x;
}

} // namespace shadering
