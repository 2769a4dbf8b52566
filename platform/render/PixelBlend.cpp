#include "platform/render/PixelBlend.hpp"

#include <immintrin.h>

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

// Four or eight pixels at a time: the same steps in 128 or 256 bits (the
// wider unpacking and packing work within each 128-bit half, as do the alpha
// words, so a pixel meets its own alpha either way).
#define GAME_BLEND_ROWS(NAME, ATTR, VEC, W, SET1_16, SET_ALPHA, SET1_32, ZERO, LOAD, STORE, SRLI32, SLLI32, CMPEQ32, MOVEMASK, FULL, OR, XOR, AND, \
                        ANDNOT, ULO8, UHI8, ULO32, UHI32, MULLO16, SRLI16, ADD16, PACKUS)                                                   \
    ATTR static int NAME(uint32_t* d, const uint32_t* s, int w) {                                                                         \
        const VEC zero = ZERO(), ff16 = SET1_16(0xFF), alphaWord = SET_ALPHA, ff32 = SET1_32(0xFF);                                        \
        int x = 0;                                                                                                                         \
        for (; x + W <= w; x += W) {                                                                                                       \
            const VEC sv = LOAD(reinterpret_cast<const VEC*>(s + x));                                                                      \
            const VEC a32 = SRLI32(sv, 24);                                                                                                \
            const VEC clear = CMPEQ32(a32, zero), solid = CMPEQ32(a32, ff32);                                                              \
            if (MOVEMASK(clear) == FULL) continue;                                                                                         \
            if (MOVEMASK(solid) == FULL) {                                                                                                 \
                STORE(reinterpret_cast<VEC*>(d + x), sv);                                                                                  \
                continue;                                                                                                                  \
            }                                                                                                                              \
            const VEC dv = LOAD(reinterpret_cast<const VEC*>(d + x));                                                                      \
            const VEC a2 = OR(a32, SLLI32(a32, 16));                                                                                       \
            const VEC aLo = ULO32(a2, a2), aHi = UHI32(a2, a2);                                                                            \
            const VEC sLo = MULLO16(ULO8(sv, zero), OR(aLo, alphaWord)), dLo = MULLO16(ULO8(dv, zero), XOR(aLo, ff16));                    \
            const VEC sHi = MULLO16(UHI8(sv, zero), OR(aHi, alphaWord)), dHi = MULLO16(UHI8(dv, zero), XOR(aHi, ff16));                    \
            const VEC lo = ADD16(SRLI16(sLo, 8), SRLI16(dLo, 8)), hi = ADD16(SRLI16(sHi, 8), SRLI16(dHi, 8));                              \
            const VEC out = PACKUS(lo, hi);                                                                                                \
            STORE(reinterpret_cast<VEC*>(d + x), OR(ANDNOT(OR(clear, solid), out), OR(AND(clear, dv), AND(solid, sv))));                  \
        }                                                                                                                                  \
        return x;                                                                                                                          \
    }

GAME_BLEND_ROWS(blendRowSse2, , __m128i, 4, _mm_set1_epi16, _mm_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0), _mm_set1_epi32, _mm_setzero_si128,
                _mm_loadu_si128, _mm_storeu_si128, _mm_srli_epi32, _mm_slli_epi32, _mm_cmpeq_epi32, _mm_movemask_epi8, 0xFFFF, _mm_or_si128,
                _mm_xor_si128, _mm_and_si128, _mm_andnot_si128, _mm_unpacklo_epi8, _mm_unpackhi_epi8, _mm_unpacklo_epi32, _mm_unpackhi_epi32,
                _mm_mullo_epi16, _mm_srli_epi16, _mm_add_epi16, _mm_packus_epi16)
GAME_BLEND_ROWS(blendRowAvx2, __attribute__((target("avx2"))), __m256i, 8, _mm256_set1_epi16,
                _mm256_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0), _mm256_set1_epi32, _mm256_setzero_si256,
                _mm256_loadu_si256, _mm256_storeu_si256, _mm256_srli_epi32, _mm256_slli_epi32, _mm256_cmpeq_epi32, _mm256_movemask_epi8, -1,
                _mm256_or_si256, _mm256_xor_si256, _mm256_and_si256, _mm256_andnot_si256, _mm256_unpacklo_epi8, _mm256_unpackhi_epi8,
                _mm256_unpacklo_epi32, _mm256_unpackhi_epi32, _mm256_mullo_epi16, _mm256_srli_epi16, _mm256_add_epi16, _mm256_packus_epi16)
#undef GAME_BLEND_ROWS

// The tinted blend on 16-bit words, two pixels in each 128 bits; a / 255
// rounded down is (a + 1 + (a >> 8)) >> 8 for every product of two bytes.
// Every step is the same for all pixels: a clear one (alpha 0 after the
// tint) mixes none of its colour in and keeps the output's whole.
#define GAME_TINT_ROWS(NAME, ATTR, VEC, W, SET1_16, SET_ALPHA, ZERO, LOAD, STORE, SRLI16, ADD16, MULLO16, ULO8, UHI8, SHUFLO, SHUFHI, OR, \
                       SUB16, AND, PACKUS)                                                                                                \
    ATTR static int NAME(uint32_t* d, const uint32_t* s, int w, VEC tint, VEC keepMask) {                                               \
        const VEC zero = ZERO(), one = SET1_16(1), ff16 = SET1_16(0xFF), alphaWord = SET_ALPHA;                                        \
        int x = 0;                                                                                                                     \
        for (; x + W <= w; x += W) {                                                                                                   \
            const VEC sv = LOAD(reinterpret_cast<const VEC*>(s + x)), dv = LOAD(reinterpret_cast<const VEC*>(d + x));                  \
            VEC half[2];                                                                                                               \
            for (int i = 0; i < 2; ++i) {                                                                                              \
                const VEC sw = i == 0 ? ULO8(sv, zero) : UHI8(sv, zero), dw = i == 0 ? ULO8(dv, zero) : UHI8(dv, zero);               \
                VEC t = MULLO16(sw, tint);                                                                                             \
                t = SRLI16(ADD16(ADD16(t, one), SRLI16(t, 8)), 8);                                                                     \
                const VEC a = SHUFHI(SHUFLO(t, 0xFF), 0xFF);                                                                           \
                VEC c = MULLO16(t, OR(a, alphaWord));                                                                                  \
                c = SRLI16(ADD16(ADD16(c, one), SRLI16(c, 8)), 8);                                                                     \
                VEC k = MULLO16(SUB16(ff16, a), dw);                                                                                   \
                k = SRLI16(ADD16(ADD16(k, one), SRLI16(k, 8)), 8);                                                                     \
                half[i] = ADD16(c, k);                                                                                                 \
            }                                                                                                                          \
            STORE(reinterpret_cast<VEC*>(d + x), AND(PACKUS(half[0], half[1]), keepMask));                                             \
        }                                                                                                                              \
        return x;                                                                                                                      \
    }

GAME_TINT_ROWS(tintRowSse2, , __m128i, 4, _mm_set1_epi16, _mm_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0), _mm_setzero_si128,
               _mm_loadu_si128, _mm_storeu_si128, _mm_srli_epi16, _mm_add_epi16, _mm_mullo_epi16, _mm_unpacklo_epi8, _mm_unpackhi_epi8,
               _mm_shufflelo_epi16, _mm_shufflehi_epi16, _mm_or_si128, _mm_sub_epi16, _mm_and_si128, _mm_packus_epi16)
GAME_TINT_ROWS(tintRowAvx2, __attribute__((target("avx2"))), __m256i, 8, _mm256_set1_epi16,
               _mm256_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0), _mm256_setzero_si256,
               _mm256_loadu_si256, _mm256_storeu_si256, _mm256_srli_epi16, _mm256_add_epi16, _mm256_mullo_epi16, _mm256_unpacklo_epi8,
               _mm256_unpackhi_epi8, _mm256_shufflelo_epi16, _mm256_shufflehi_epi16, _mm256_or_si256, _mm256_sub_epi16, _mm256_and_si256,
               _mm256_packus_epi16)
#undef GAME_TINT_ROWS

// One pixel the same way (the rows' last few).
uint32_t tintOne(uint32_t sp, uint32_t dp, uint32_t tint, bool outputAlpha) {
    const uint32_t m0 = tint & 0xFF, m1 = (tint >> 8) & 0xFF, m2 = (tint >> 16) & 0xFF, ma = tint >> 24;
    if ((sp >> 24) == 0) return outputAlpha ? dp : dp & 0xFFFFFFu;
    uint32_t c0 = (sp & 0xFF) * m0 / 255, c1 = ((sp >> 8) & 0xFF) * m1 / 255, c2 = ((sp >> 16) & 0xFF) * m2 / 255;
    const uint32_t a = (sp >> 24) * ma / 255;
    // Straight alpha made premultiplied, then laid over.
    if (a < 255) c0 = c0 * a / 255, c1 = c1 * a / 255, c2 = c2 * a / 255;
    const uint32_t keep = 255 - a;
    const uint32_t o0 = c0 + keep * (dp & 0xFF) / 255, o1 = c1 + keep * ((dp >> 8) & 0xFF) / 255, o2 = c2 + keep * ((dp >> 16) & 0xFF) / 255;
    const uint32_t oa = outputAlpha ? a + keep * (dp >> 24) / 255 : 0;
    return o0 | (o1 << 8) | (o2 << 16) | (oa << 24);
}

__attribute__((target("avx2"))) int tintRowsAvx2(uint32_t* d, const uint32_t* s, int w, uint32_t tint, bool outputAlpha) {
    const __m256i t = _mm256_cvtepu8_epi16(_mm_set1_epi32(int(tint)));
    const __m256i keep = _mm256_set1_epi32(outputAlpha ? -1 : 0x00FFFFFF);
    return tintRowAvx2(d, s, w, t, keep);
}

} // namespace

void blendTinted(uint32_t* dst, int dstPitch, const uint32_t* src, int srcPitch, int w, int h, uint32_t tint, bool outputAlpha) {
    static const bool avx2 = __builtin_cpu_supports("avx2");
    const __m128i t = _mm_unpacklo_epi8(_mm_set1_epi32(int(tint)), _mm_setzero_si128());
    const __m128i keep = _mm_set1_epi32(outputAlpha ? -1 : 0x00FFFFFF);
    for (int y = 0; y < h; ++y) {
        uint32_t* d = dst + static_cast<long>(y) * dstPitch;
        const uint32_t* s = src + static_cast<long>(y) * srcPitch;
        int x = avx2 ? tintRowsAvx2(d, s, w, tint, outputAlpha) : 0;
        x += tintRowSse2(d + x, s + x, w - x, t, keep);
        for (; x < w; ++x) d[x] = tintOne(s[x], d[x], tint, outputAlpha);
    }
}

void blendOver(uint32_t* dst, int dstPitch, const uint32_t* src, int srcPitch, int w, int h) {
    static const bool avx2 = __builtin_cpu_supports("avx2");
    for (int y = 0; y < h; ++y) {
        uint32_t* d = dst + static_cast<long>(y) * dstPitch;
        const uint32_t* s = src + static_cast<long>(y) * srcPitch;
        int x = avx2 ? blendRowAvx2(d, s, w) : 0;
        x += blendRowSse2(d + x, s + x, w - x);
        for (; x < w; ++x) d[x] = blendOne(s[x], d[x]);
    }
}

} // namespace engine
