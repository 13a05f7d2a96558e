#include "ShadeRing.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <vector>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define SHADERING_SSE2 1
#endif

// Last: it turns off fused multiply-adds for the code that follows.
#include "ShadeKernel.h"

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

using namespace shadering;

#if FLT_EVAL_METHOD == 0
inline float roundToInteger(float value) {
    return (value + roundingShift) - roundingShift;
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

static_assert(std::is_same_v<QRgb, Pixel>);

QRgb shadePixel(QRgb pixel, float d, const Shade& s) {
    if (d >= 1.0f)
        return pixel;
    float baseRed = float(qRed(pixel));
    float baseGreen = float(qGreen(pixel));
    float baseBlue = float(qBlue(pixel));
    if (d < innerLimitSquared)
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
// Four pixels in SSE2 registers, for the kernel in ShadeKernel.h.
struct Sse2Lanes {
    using Floats = __m128;
    using Ints = __m128i;
    static constexpr int count = 4;
    static Floats splat(float v) { return _mm_set1_ps(v); }
    static Ints splatInts(int v) { return _mm_set1_epi32(v); }
    static Floats add(Floats a, Floats b) { return _mm_add_ps(a, b); }
    static Floats sub(Floats a, Floats b) { return _mm_sub_ps(a, b); }
    static Floats mul(Floats a, Floats b) { return _mm_mul_ps(a, b); }
    static Floats min(Floats a, Floats b) { return _mm_min_ps(a, b); }
    static Floats max(Floats a, Floats b) { return _mm_max_ps(a, b); }
    static Floats sqrt(Floats a) { return _mm_sqrt_ps(a); }
    static Floats bitAnd(Floats a, Floats b) { return _mm_and_ps(a, b); }
    static Floats floatsOf(Ints a) { return _mm_castsi128_ps(a); }
    static Floats less(Floats a, Floats b) { return _mm_cmplt_ps(a, b); }
    static Floats greater(Floats a, Floats b) { return _mm_cmpgt_ps(a, b); }
    static Floats notLess(Floats a, Floats b) { return _mm_cmpge_ps(a, b); }
    static Floats select(Floats mask, Floats ifSet, Floats otherwise) {
        return _mm_or_ps(_mm_and_ps(mask, ifSet), _mm_andnot_ps(mask, otherwise));
    }
    static Ints selectInts(Floats mask, Ints ifSet, Ints otherwise) {
        const Ints bits = _mm_castps_si128(mask);
        return _mm_or_si128(_mm_and_si128(bits, ifSet), _mm_andnot_si128(bits, otherwise));
    }
    static Ints truncate(Floats a) { return _mm_cvttps_epi32(a); }
    static Floats toFloats(Ints a) { return _mm_cvtepi32_ps(a); }
    static Ints andInts(Ints a, Ints b) { return _mm_and_si128(a, b); }
    static Ints orInts(Ints a, Ints b) { return _mm_or_si128(a, b); }
    static Ints shiftLeft(Ints a, int bits) { return _mm_slli_epi32(a, bits); }
    static Ints shiftRight(Ints a, int bits) { return _mm_srli_epi32(a, bits); }
    static Ints load(const Pixel* p) { return _mm_loadu_si128(reinterpret_cast<const Ints*>(p)); }
    static void store(Pixel* p, Ints v) { _mm_storeu_si128(reinterpret_cast<Ints*>(p), v); }
    static Floats loadFloats(const float* p) { return _mm_loadu_ps(p); }
};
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
        const auto inInner = [uu, vv](int x) { return uu[x] + vv < innerLimitSquared; };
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

#ifdef SHADERING_SSE2
int shadering::shadeBlocks4(Pixel* line, const float* uu, float vv, const Spans& spans, int x,
                            int width, const Shade& s) {
    return shadeBlocks<Sse2Lanes>(line, uu, vv, spans, x, width, s);
}
#endif
