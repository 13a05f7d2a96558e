#include "ShadeRing.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define SHADERING_SSE2 1
#if (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#define SHADERING_AVX2 1
#define AVX2_TARGET __attribute__((target("avx2")))
#endif
#endif

// Every pixel goes through the same sequence of single-precision operations as the plain
// formula; a fused multiply-add would round once where the formula rounds twice.
#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#elif defined(__GNUC__)
#pragma GCC optimize("fp-contract=off")
#endif

// The formula, for a pixel at squared radius d below 1:
//   a = 0.16 inside d < 0.5929 (r < 0.77), else 1 - 8 |sqrt(d) - 0.875|; with whiteCore the
//   latter is doubled, and where that exceeds 1 the base turns white and a becomes 2 - a;
//   then a *= intensity and each component is round(base * (1 - a) + color * a), clamped.
// The work is arranged around it without changing one rounding step: u * u per column and
// v * v per row are computed once; d grows monotonically away from the centre of a row, so
// the pixels with d < 1 and those with d < 0.5929 are two spans found by bisection: nothing
// outside the ellipse is computed, and the inner span needs no square root. Where the
// processor has them, SSE2 and AVX2 take four and eight pixels at once, each lane doing what
// the plain formula does (IEEE single precision is the same in every lane).
namespace {

#if FLT_EVAL_METHOD == 0
// Adding and taking away 1.5 * 2^23 leaves no fraction bits, so the sum is rounded to an
// integer in the current rounding mode, as std::nearbyint does. Exact for |value| < 2^22;
// beyond that the result is clamped to 0 or 255 either way.
constexpr float RoundingShift = 12582912.0f;
inline float roundToInteger(float value) {
    return (value + RoundingShift) - RoundingShift;
}
#else
inline float roundToInteger(float value) {
    return std::nearbyint(value);
}
#endif

// A component from 0 to 255; no number (an overflow from an absurd intensity) gives 0.
inline int component(float value) {
    const float rounded = roundToInteger(value);
    return rounded > 0.0f ? (rounded < 255.0f ? int(rounded) : 255) : 0;
}

constexpr float InnerLimit = 0.5929f; // 0.77 squared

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

QRgb shadePixel(QRgb pixel, float d, const Shade& s) {
    if (d >= 1.0f)
        return pixel;
    float baseRed = float(qRed(pixel));
    float baseGreen = float(qGreen(pixel));
    float baseBlue = float(qBlue(pixel));
    if (d < InnerLimit)
        return qRgba(component(baseRed * s.innerB + s.innerRed),
                     component(baseGreen * s.innerB + s.innerGreen),
                     component(baseBlue * s.innerB + s.innerBlue), qAlpha(pixel));
    float a = 1.0f - 8.0f * std::fabs(std::sqrt(d) - 0.875f);
    if (s.whiteCore) {
        a = 2.0f * a;
        if (a > 1.0f) {
            baseRed = baseGreen = baseBlue = 255.0f;
            a = 2.0f - a;
        }
    }
    a = a * s.intensity;
    const float b = 1.0f - a;
    return qRgba(component(baseRed * b + s.red * a), component(baseGreen * b + s.green * a),
                 component(baseBlue * b + s.blue * a), qAlpha(pixel));
}

#ifdef SHADERING_SSE2
struct Lanes4 {
    explicit Lanes4(const Shade& s)
        : intensity(_mm_set1_ps(s.intensity)), red(_mm_set1_ps(s.red)), green(_mm_set1_ps(s.green)),
          blue(_mm_set1_ps(s.blue)), innerB(_mm_set1_ps(s.innerB)),
          innerRed(_mm_set1_ps(s.innerRed)), innerGreen(_mm_set1_ps(s.innerGreen)),
          innerBlue(_mm_set1_ps(s.innerBlue)) {}
    __m128 intensity, red, green, blue, innerB, innerRed, innerGreen, innerBlue;
    __m128 one = _mm_set1_ps(1.0f);
    __m128 two = _mm_set1_ps(2.0f);
    __m128 eight = _mm_set1_ps(8.0f);
    __m128 centreLine = _mm_set1_ps(0.875f);
    __m128 innerLimit = _mm_set1_ps(InnerLimit);
    __m128 innerA = _mm_set1_ps(0.16f);
    __m128 absMask = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    __m128 zero = _mm_setzero_ps();
    __m128 white = _mm_set1_ps(255.0f);
    __m128 shift = _mm_set1_ps(RoundingShift);
    __m128i byteMask = _mm_set1_epi32(0xff);
    __m128i alphaMask = _mm_set1_epi32(int(0xff000000u));
};

inline __m128 select(__m128 mask, __m128 ifSet, __m128 otherwise) {
    return _mm_or_ps(_mm_and_ps(mask, ifSet), _mm_andnot_ps(mask, otherwise));
}

// component() on four lanes; maxps gives its second operand, 0, for no number.
inline __m128i components(__m128 value, const Lanes4& k) {
    const __m128 rounded = _mm_sub_ps(_mm_add_ps(value, k.shift), k.shift);
    return _mm_cvttps_epi32(_mm_min_ps(_mm_max_ps(rounded, k.zero), k.white));
}

inline __m128 channel(__m128i pixels, int shift, const Lanes4& k) {
    return _mm_cvtepi32_ps(_mm_and_si128(_mm_srli_epi32(pixels, shift), k.byteMask));
}

inline __m128i pack(__m128i pixels, __m128i red, __m128i green, __m128i blue, const Lanes4& k) {
    return _mm_or_si128(
        _mm_and_si128(pixels, k.alphaMask),
        _mm_or_si128(_mm_slli_epi32(red, 16), _mm_or_si128(_mm_slli_epi32(green, 8), blue)));
}

// Four pixels that all lie in the inner span.
inline __m128i shadeInner(__m128i pixels, const Lanes4& k) {
    const __m128i r =
        components(_mm_add_ps(_mm_mul_ps(channel(pixels, 16, k), k.innerB), k.innerRed), k);
    const __m128i g =
        components(_mm_add_ps(_mm_mul_ps(channel(pixels, 8, k), k.innerB), k.innerGreen), k);
    const __m128i b =
        components(_mm_add_ps(_mm_mul_ps(channel(pixels, 0, k), k.innerB), k.innerBlue), k);
    return pack(pixels, r, g, b, k);
}

// Four pixels anywhere: each lane takes the ring's, the inner span's or no tint by its d.
inline __m128i shadeAny(__m128i pixels, __m128 d, bool whiteCore, const Lanes4& k) {
    __m128 red = channel(pixels, 16, k);
    __m128 green = channel(pixels, 8, k);
    __m128 blue = channel(pixels, 0, k);
    const __m128 off = _mm_and_ps(_mm_sub_ps(_mm_sqrt_ps(d), k.centreLine), k.absMask);
    __m128 a = _mm_sub_ps(k.one, _mm_mul_ps(k.eight, off));
    if (whiteCore) {
        // Never in the inner span (there 2a < 0.32) nor outside (a <= 0).
        a = _mm_mul_ps(k.two, a);
        const __m128 over = _mm_cmpgt_ps(a, k.one);
        a = select(over, _mm_sub_ps(k.two, a), a);
        red = select(over, k.white, red);
        green = select(over, k.white, green);
        blue = select(over, k.white, blue);
    }
    a = select(_mm_cmplt_ps(d, k.innerLimit), k.innerA, a);
    a = _mm_mul_ps(a, k.intensity);
    const __m128 b = _mm_sub_ps(k.one, a);
    const __m128i r = components(_mm_add_ps(_mm_mul_ps(red, b), _mm_mul_ps(k.red, a)), k);
    const __m128i g = components(_mm_add_ps(_mm_mul_ps(green, b), _mm_mul_ps(k.green, a)), k);
    const __m128i bl = components(_mm_add_ps(_mm_mul_ps(blue, b), _mm_mul_ps(k.blue, a)), k);
    const __m128i shaded = pack(pixels, r, g, bl, k);
    const __m128i outside = _mm_castps_si128(_mm_cmpge_ps(d, k.one));
    return _mm_or_si128(_mm_and_si128(outside, pixels), _mm_andnot_si128(outside, shaded));
}

// Four pixels at a time from x while they lie within the row and the picture; returns
// where it stopped.
int shadeBlocks4(QRgb* line, const float* uu, float vv, const Spans& spans, int x, int width,
                 const Shade& s) {
    const Lanes4 k(s);
    const __m128 v2 = _mm_set1_ps(vv);
    for (; x < spans.end && x + 4 <= width; x += 4) {
        auto* at = reinterpret_cast<__m128i*>(line + x);
        const __m128i pixels = _mm_loadu_si128(at);
        if (x >= spans.innerLeft && x + 4 <= spans.innerEnd)
            _mm_storeu_si128(at, shadeInner(pixels, k));
        else
            _mm_storeu_si128(
                at, shadeAny(pixels, _mm_add_ps(_mm_loadu_ps(uu + x), v2), s.whiteCore, k));
    }
    return x;
}
#endif

#ifdef SHADERING_AVX2
// The same on eight lanes. Every function here is compiled for AVX2 and only called when the
// processor has it; the constants are filled in such a function too.
struct Lanes8 {
    __m256 intensity, red, green, blue, innerB, innerRed, innerGreen, innerBlue;
    __m256 one, two, eight, centreLine, innerLimit, innerA, absMask, zero, white, shift;
    __m256i byteMask, alphaMask;
};

AVX2_TARGET inline void fill(Lanes8& k, const Shade& s) {
    k.intensity = _mm256_set1_ps(s.intensity);
    k.red = _mm256_set1_ps(s.red);
    k.green = _mm256_set1_ps(s.green);
    k.blue = _mm256_set1_ps(s.blue);
    k.innerB = _mm256_set1_ps(s.innerB);
    k.innerRed = _mm256_set1_ps(s.innerRed);
    k.innerGreen = _mm256_set1_ps(s.innerGreen);
    k.innerBlue = _mm256_set1_ps(s.innerBlue);
    k.one = _mm256_set1_ps(1.0f);
    k.two = _mm256_set1_ps(2.0f);
    k.eight = _mm256_set1_ps(8.0f);
    k.centreLine = _mm256_set1_ps(0.875f);
    k.innerLimit = _mm256_set1_ps(InnerLimit);
    k.innerA = _mm256_set1_ps(0.16f);
    k.absMask = _mm256_castsi256_ps(_mm256_set1_epi32(0x7fffffff));
    k.zero = _mm256_setzero_ps();
    k.white = _mm256_set1_ps(255.0f);
    k.shift = _mm256_set1_ps(RoundingShift);
    k.byteMask = _mm256_set1_epi32(0xff);
    k.alphaMask = _mm256_set1_epi32(int(0xff000000u));
}

AVX2_TARGET inline __m256i components(__m256 value, const Lanes8& k) {
    const __m256 rounded = _mm256_sub_ps(_mm256_add_ps(value, k.shift), k.shift);
    return _mm256_cvttps_epi32(_mm256_min_ps(_mm256_max_ps(rounded, k.zero), k.white));
}

AVX2_TARGET inline __m256 channel(__m256i pixels, int shift, const Lanes8& k) {
    return _mm256_cvtepi32_ps(_mm256_and_si256(_mm256_srli_epi32(pixels, shift), k.byteMask));
}

AVX2_TARGET inline __m256i pack(__m256i pixels, __m256i red, __m256i green, __m256i blue,
                                const Lanes8& k) {
    return _mm256_or_si256(_mm256_and_si256(pixels, k.alphaMask),
                           _mm256_or_si256(_mm256_slli_epi32(red, 16),
                                           _mm256_or_si256(_mm256_slli_epi32(green, 8), blue)));
}

AVX2_TARGET inline __m256i shadeInner(__m256i pixels, const Lanes8& k) {
    const __m256i r =
        components(_mm256_add_ps(_mm256_mul_ps(channel(pixels, 16, k), k.innerB), k.innerRed), k);
    const __m256i g =
        components(_mm256_add_ps(_mm256_mul_ps(channel(pixels, 8, k), k.innerB), k.innerGreen), k);
    const __m256i b =
        components(_mm256_add_ps(_mm256_mul_ps(channel(pixels, 0, k), k.innerB), k.innerBlue), k);
    return pack(pixels, r, g, b, k);
}

AVX2_TARGET inline __m256i shadeAny(__m256i pixels, __m256 d, bool whiteCore, const Lanes8& k) {
    __m256 red = channel(pixels, 16, k);
    __m256 green = channel(pixels, 8, k);
    __m256 blue = channel(pixels, 0, k);
    const __m256 off = _mm256_and_ps(_mm256_sub_ps(_mm256_sqrt_ps(d), k.centreLine), k.absMask);
    __m256 a = _mm256_sub_ps(k.one, _mm256_mul_ps(k.eight, off));
    if (whiteCore) {
        a = _mm256_mul_ps(k.two, a);
        const __m256 over = _mm256_cmp_ps(a, k.one, _CMP_GT_OQ);
        a = _mm256_blendv_ps(a, _mm256_sub_ps(k.two, a), over);
        red = _mm256_blendv_ps(red, k.white, over);
        green = _mm256_blendv_ps(green, k.white, over);
        blue = _mm256_blendv_ps(blue, k.white, over);
    }
    a = _mm256_blendv_ps(a, k.innerA, _mm256_cmp_ps(d, k.innerLimit, _CMP_LT_OQ));
    a = _mm256_mul_ps(a, k.intensity);
    const __m256 b = _mm256_sub_ps(k.one, a);
    const __m256i r = components(_mm256_add_ps(_mm256_mul_ps(red, b), _mm256_mul_ps(k.red, a)), k);
    const __m256i g =
        components(_mm256_add_ps(_mm256_mul_ps(green, b), _mm256_mul_ps(k.green, a)), k);
    const __m256i bl =
        components(_mm256_add_ps(_mm256_mul_ps(blue, b), _mm256_mul_ps(k.blue, a)), k);
    const __m256i shaded = pack(pixels, r, g, bl, k);
    const __m256i outside = _mm256_castps_si256(_mm256_cmp_ps(d, k.one, _CMP_GE_OQ));
    return _mm256_blendv_epi8(shaded, pixels, outside);
}

AVX2_TARGET int shadeBlocks8(QRgb* line, const float* uu, float vv, const Spans& spans, int x,
                             int width, const Shade& s) {
    Lanes8 k;
    fill(k, s);
    const __m256 v2 = _mm256_set1_ps(vv);
    for (; x < spans.end && x + 8 <= width; x += 8) {
        auto* at = reinterpret_cast<__m256i*>(line + x);
        const __m256i pixels = _mm256_loadu_si256(at);
        if (x >= spans.innerLeft && x + 8 <= spans.innerEnd)
            _mm256_storeu_si256(at, shadeInner(pixels, k));
        else
            _mm256_storeu_si256(
                at, shadeAny(pixels, _mm256_add_ps(_mm256_loadu_ps(uu + x), v2), s.whiteCore, k));
    }
    return x;
}
#endif

int widestLanes() {
#ifdef SHADERING_AVX2
    if (__builtin_cpu_supports("avx2"))
        return 8;
#endif
#ifdef SHADERING_SSE2
    return 4;
#else
    return 1;
#endif
}

int& laneLimit() {
    static int limit = widestLanes();
    return limit;
}

// The first x in [from, to] where below(x) holds, for below false...true; to + 1 if none.
template <typename Below> int firstBelow(int from, int to, Below below) {
    int lo = from;
    int hi = to + 1;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (below(mid))
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

// The last x in [from, to] where below(x) holds, for below true...false; from - 1 if none.
template <typename Below> int lastBelow(int from, int to, Below below) {
    int lo = from - 1;
    int hi = to;
    while (lo < hi) {
        const int mid = hi - (hi - lo) / 2;
        if (below(mid))
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

// The ring over the rows of one picture; each row is shaded in place.
class RingShader {
public:
    RingShader(int width, int maxX, int maxY, bool whiteCore, platform::TColor color,
               float intensity)
        : m_width(width), m_maxX(maxX), m_lanes(laneLimit()) {
        m_shade.whiteCore = whiteCore;
        m_shade.red = float(color.red());
        m_shade.green = float(color.green());
        m_shade.blue = float(color.blue());
        m_shade.intensity = intensity;
        const float innerA = 0.16f * intensity;
        m_shade.innerB = 1.0f - innerA;
        m_shade.innerRed = m_shade.red * innerA;
        m_shade.innerGreen = m_shade.green * innerA;
        m_shade.innerBlue = m_shade.blue * innerA;
        m_stepY = 2.0f / float(maxY);
        // u * u falls to its least value at m_centre and rises again: so does d along a row.
        // Seven more columns, beyond the ellipse, let the eight-pixel steps run over its end.
        const float stepX = 2.0f / float(maxX);
        m_uu.assign(size_t(maxX) + 8, 2.0f);
        for (int x = 0; x <= maxX; ++x) {
            const float u = float(x) * stepX - 1.0f;
            m_uu[size_t(x)] = u * u;
            if (m_uu[size_t(x)] < m_uu[size_t(m_centre)])
                m_centre = x;
        }
    }

    void shadeRow(QRgb* line, int y) const {
        const float v = float(y) * m_stepY - 1.0f;
        const float vv = v * v;
        const float* uu = m_uu.data();
        const auto inEllipse = [uu, vv](int x) { return uu[x] + vv < 1.0f; };
        const auto inInner = [uu, vv](int x) { return uu[x] + vv < InnerLimit; };
        if (!inEllipse(m_centre))
            return;
        Spans spans{};
        spans.left = firstBelow(0, m_centre, inEllipse);
        spans.end = lastBelow(m_centre, m_maxX, inEllipse) + 1;
        spans.innerLeft = spans.innerEnd = spans.end;
        if (inInner(m_centre)) {
            spans.innerLeft = firstBelow(spans.left, m_centre, inInner);
            spans.innerEnd = lastBelow(m_centre, spans.end - 1, inInner) + 1;
        }
        int x = spans.left;
#ifdef SHADERING_AVX2
        if (m_lanes >= 8)
            x = shadeBlocks8(line, uu, vv, spans, x, m_width, m_shade);
#endif
#ifdef SHADERING_SSE2
        if (m_lanes >= 4)
            x = shadeBlocks4(line, uu, vv, spans, x, m_width, m_shade);
#endif
        for (; x < spans.end; ++x)
            line[x] = shadePixel(line[x], uu[x] + vv, m_shade);
    }

private:
    int m_width;
    int m_maxX;
    int m_lanes;
    Shade m_shade{};
    float m_stepY;
    std::vector<float> m_uu;
    int m_centre = 0;
};

bool canShade(const QImage& bitmap, int maxX, int maxY, float intensity) {
    return !bitmap.isNull() && maxX >= 1 && maxY >= 1 && maxX < bitmap.width() &&
           maxY < bitmap.height() && std::isfinite(intensity);
}

} // namespace

bool ShadeRing(QImage& bitmap, int maxX, int maxY, bool whiteCore, platform::TColor color,
               float intensity) {
    if (!canShade(bitmap, maxX, maxY, intensity))
        return false;
    if (bitmap.format() != QImage::Format_RGB32 && bitmap.format() != QImage::Format_ARGB32)
        bitmap.convertTo(QImage::Format_RGB32);
    const RingShader shader(bitmap.width(), maxX, maxY, whiteCore, color, intensity);
    uchar* bits = bitmap.bits();
    const qsizetype bytesPerLine = bitmap.bytesPerLine();
    for (int y = 0; y <= maxY; ++y)
        shader.shadeRow(reinterpret_cast<QRgb*>(bits + y * bytesPerLine), y);
    return true;
}

QImage ShadedRing(const QImage& source, bool whiteCore, platform::TColor color, float intensity) {
    const int maxX = source.width() - 1;
    const int maxY = source.height() - 1;
    if (!canShade(source, maxX, maxY, intensity))
        return source;
    if (source.format() != QImage::Format_RGB32 && source.format() != QImage::Format_ARGB32) {
        QImage converted = source.convertToFormat(QImage::Format_RGB32);
        ShadeRing(converted, maxX, maxY, whiteCore, color, intensity);
        return converted;
    }
    // Each row is copied and shaded while it is still in the cache: one pass over the
    // pixels instead of a copy of the picture and then a pass over the copy.
    QImage result(source.size(), source.format());
    if (result.isNull())
        return result;
    result.setDevicePixelRatio(source.devicePixelRatio());
    const RingShader shader(source.width(), maxX, maxY, whiteCore, color, intensity);
    const size_t rowBytes = size_t(source.width()) * sizeof(QRgb);
    for (int y = 0; y <= maxY; ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        std::memcpy(line, source.constScanLine(y), rowBytes);
        shader.shadeRow(line, y);
    }
    return result;
}

int shadeRingLanes() {
    return laneLimit();
}

int setShadeRingLanes(int lanes) {
    const int widest = widestLanes();
    int chosen = 1;
    for (const int candidate : {4, 8})
        if (candidate <= lanes && candidate <= widest)
            chosen = candidate;
    laneLimit() = chosen;
    return chosen;
}
