#include "platform/render/PixelBlend.hpp"

#include <emmintrin.h>

namespace engine {

namespace {

// Each colour byte: s * a / 256 + d * (255 - a) / 256, each part rounded down;
// the alpha byte takes 255 in place of a for its own part.
uint32_t blendOne(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
        const uint32_t m = shift == 24 ? 255 : a;
        out |= (((sc * m) >> 8) + ((dc * (255 - a)) >> 8)) << shift;
    }
    return out;
}

} // namespace

void blendOver(uint32_t* dst, int dstPitch, const uint32_t* src, int srcPitch, int w, int h) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i ff16 = _mm_set1_epi16(0xFF);
    // The alpha byte's word in each pixel's four.
    const __m128i alphaWord = _mm_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0);
    const __m128i ff32 = _mm_set1_epi32(0xFF);
    for (int y = 0; y < h; ++y) {
        uint32_t* d = dst + static_cast<long>(y) * dstPitch;
        const uint32_t* s = src + static_cast<long>(y) * srcPitch;
        int x = 0;
        for (; x + 4 <= w; x += 4) {
            const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
            const __m128i a32 = _mm_srli_epi32(sv, 24);
            const __m128i clear = _mm_cmpeq_epi32(a32, zero), solid = _mm_cmpeq_epi32(a32, ff32);
            const int clearMask = _mm_movemask_epi8(clear), solidMask = _mm_movemask_epi8(solid);
            if (clearMask == 0xFFFF) continue;
            if (solidMask == 0xFFFF) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), sv);
                continue;
            }
            const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
            // Alpha in every word of its pixel.
            const __m128i a2 = _mm_or_si128(a32, _mm_slli_epi32(a32, 16));
            const __m128i aLo = _mm_unpacklo_epi32(a2, a2), aHi = _mm_unpackhi_epi32(a2, a2);
            auto half = [&](__m128i s16, __m128i d16, __m128i a16) {
                const __m128i sm = _mm_mullo_epi16(s16, _mm_or_si128(a16, alphaWord));
                const __m128i dm = _mm_mullo_epi16(d16, _mm_xor_si128(a16, ff16));
                return _mm_add_epi16(_mm_srli_epi16(sm, 8), _mm_srli_epi16(dm, 8));
            };
            const __m128i lo = half(_mm_unpacklo_epi8(sv, zero), _mm_unpacklo_epi8(dv, zero), aLo);
            const __m128i hi = half(_mm_unpackhi_epi8(sv, zero), _mm_unpackhi_epi8(dv, zero), aHi);
            __m128i out = _mm_packus_epi16(lo, hi);
            out = _mm_or_si128(_mm_andnot_si128(_mm_or_si128(clear, solid), out), _mm_or_si128(_mm_and_si128(clear, dv), _mm_and_si128(solid, sv)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), out);
        }
        for (; x < w; ++x) d[x] = blendOne(s[x], d[x]);
    }
}

} // namespace engine
