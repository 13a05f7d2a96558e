// The eight-lane instance of the kernel in ShadeKernel.h. This file alone is compiled for
// AVX2 (see CMakeLists.txt); ShadeRing.cpp calls into it only when the processor has AVX2.
#include <immintrin.h>

#include "ShadeKernel.h"

namespace {

using shadering::Pixel;

// Eight pixels in AVX2 registers.
struct Avx2Lanes {
    using Floats = __m256;
    using Ints = __m256i;
    static constexpr int count = 8;
    static Floats splat(float v) { return _mm256_set1_ps(v); }
    static Ints splatInts(int v) { return _mm256_set1_epi32(v); }
    static Floats add(Floats a, Floats b) { return _mm256_add_ps(a, b); }
    static Floats sub(Floats a, Floats b) { return _mm256_sub_ps(a, b); }
    static Floats mul(Floats a, Floats b) { return _mm256_mul_ps(a, b); }
    // When either operand of a lane is NaN, this and max return b, so the order of arguments
    // matters: max(NaN, 0) gives 0, while max(0, NaN) gives NaN.
    static Floats min(Floats a, Floats b) { return _mm256_min_ps(a, b); }
    static Floats max(Floats a, Floats b) { return _mm256_max_ps(a, b); }
    static Floats sqrt(Floats a) { return _mm256_sqrt_ps(a); }
    static Floats bitAnd(Floats a, Floats b) { return _mm256_and_ps(a, b); }
    static Floats floatsOf(Ints a) { return _mm256_castsi256_ps(a); }
    static Floats less(Floats a, Floats b) { return _mm256_cmp_ps(a, b, _CMP_LT_OQ); }
    static Floats greater(Floats a, Floats b) { return _mm256_cmp_ps(a, b, _CMP_GT_OQ); }
    // Ordered like the other comparisons: a NaN lane yields an all-zero mask here and in less, so
    // the two are complements only for numbers.
    static Floats notLess(Floats a, Floats b) { return _mm256_cmp_ps(a, b, _CMP_GE_OQ); }
    static Floats select(Floats mask, Floats ifSet, Floats otherwise) {
        // The intrinsic takes its second operand where the mask's sign bit is set, hence the
        // swapped order.
        return _mm256_blendv_ps(otherwise, ifSet, mask);
    }
    static Ints selectInts(Floats mask, Ints ifSet, Ints otherwise) {
        // Chooses byte by byte from each byte's top bit, so every lane of the mask must be all
        // ones or all zeros, as the comparisons produce; a lone sign bit would mix the two values.
        return _mm256_blendv_epi8(otherwise, ifSet, _mm256_castps_si256(mask));
    }
    // Drops the fraction towards zero, 2.7 to 2 and -2.7 to -2; NaN and values outside the int
    // range become 0x80000000.
    static Ints truncate(Floats a) { return _mm256_cvttps_epi32(a); }
    static Floats toFloats(Ints a) { return _mm256_cvtepi32_ps(a); }
    static Ints andInts(Ints a, Ints b) { return _mm256_and_si256(a, b); }
    static Ints orInts(Ints a, Ints b) { return _mm256_or_si256(a, b); }
    static Ints shiftLeft(Ints a, int bits) { return _mm256_slli_epi32(a, bits); }
    // Zeros come in from the left, so a set top bit does not spread: 0xFF000000 shifted by 24
    // gives 255, not -1.
    static Ints shiftRight(Ints a, int bits) { return _mm256_srli_epi32(a, bits); }
    static Ints load(const Pixel* p) {
        // Needs no alignment, but all 32 bytes from p must be readable.
        return _mm256_loadu_si256(reinterpret_cast<const Ints*>(p));
    }
    static void store(Pixel* p, Ints v) { _mm256_storeu_si256(reinterpret_cast<Ints*>(p), v); }
    static Floats loadFloats(const float* p) { return _mm256_loadu_ps(p); }
};

} // namespace

// Avx2Lanes has internal linkage, so this instance of the template stays private to this
// translation unit and the linker cannot merge its AVX2 code into callers built for lesser
// processors.
int shadering::shadeBlocks8(Pixel* line, const float* uu, float vv, const Spans& spans, int x,
                            int width, const Shade& s) {
    return shadeBlocks<Avx2Lanes>(line, uu, vv, spans, x, width, s);
}
