/*
 * Blends, copies and fills rectangles of 32-bit pixels whose top byte is alpha; pitches count
 * pixels, not bytes. The functions at the end pick SSE2 or AVX2 loops by the flag in wide(),
 * except the two for turned rows, which have AVX2 code alone. Macros write each picture blend once
 * for both widths, so that both round alike. The untinted blend divides by 256 and treats clear
 * and solid pixels apart; the tinted one divides by 255 and needs no such cases.
 * premultiplyTinted() prepares a picture that blendPremultiplied() then draws with the tinted
 * blend's exact result.
 */
#include "platform/render/PixelBlend.hpp"

#include <immintrin.h>

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

// A row's last few pixels: through a small copy of their own, padded with
// clear ones, or (AVX2) loaded and stored under a mask.
#define GAME_TAIL_SSE2(MIX, S, D, N, ...)                                                                                  \
    {                                                                                                                      \
        alignas(16) uint32_t sb[4] = {}, db[4] = {};                                                                       \
        std::memcpy(sb, S, size_t(N) * 4);                                                                                 \
        std::memcpy(db, D, size_t(N) * 4);                                                                                 \
        const __m128i mixed = MIX(_mm_load_si128(reinterpret_cast<const __m128i*>(sb)),                                    \
                                  _mm_load_si128(reinterpret_cast<const __m128i*>(db)) __VA_OPT__(, ) __VA_ARGS__);         \
        _mm_store_si128(reinterpret_cast<__m128i*>(db), mixed);                                                            \
        std::memcpy(D, db, size_t(N) * 4);                                                                                 \
    }
// N runs from 1 to 7. Comparing N with the lane numbers sets the lanes below it: N = 3 gives lanes
// 0, 1 and 2. The masked load fills the other lanes with 0 and the masked store leaves their
// memory alone, so a row may end at the very end of its buffer. The body brings its own braces,
// which lets it stand as the branch of an `if` with no semicolon after it.
#define GAME_TAIL_AVX2(MIX, S, D, N, ...)                                                                                  \
    {                                                                                                                      \
        const __m256i m = _mm256_cmpgt_epi32(_mm256_set1_epi32(N), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));            \
        const __m256i sv = _mm256_maskload_epi32(reinterpret_cast<const int*>(S), m);                                      \
        const __m256i dv = _mm256_maskload_epi32(reinterpret_cast<const int*>(D), m);                                      \
        _mm256_maskstore_epi32(reinterpret_cast<int*>(D), m, MIX(sv, dv __VA_OPT__(, ) __VA_ARGS__));                      \
    }

// The same for the untinted blend, which leaves a clear pixel's output as
// it was and copies a solid one: a last few all clear (a picture's right
// edge, mostly) are left alone and all solid ones copied, without the mix.
#define GAME_BLEND_TAIL_SSE2(MIX, S, D, N)                                                                                 \
    {                                                                                                                      \
        alignas(16) uint32_t sb[4] = {};                                                                                   \
        std::memcpy(sb, S, size_t(N) * 4);                                                                                 \
        const __m128i a32 = _mm_srli_epi32(_mm_load_si128(reinterpret_cast<const __m128i*>(sb)), 24);                     \
        const int row = (1 << (4 * (N))) - 1; /* the movemask bits of the N pixels */                                     \
        const bool clear = _mm_movemask_epi8(_mm_cmpeq_epi32(a32, _mm_setzero_si128())) == 0xFFFF;                        \
        const bool solid = (_mm_movemask_epi8(_mm_cmpeq_epi32(a32, _mm_set1_epi32(0xFF))) & row) == row;                  \
        if (solid) std::memcpy(D, S, size_t(N) * 4);                                                                       \
        else if (!clear) GAME_TAIL_SSE2(MIX, S, D, N)                                                                      \
    }
// It may use the macro below before that is defined, since a macro is expanded where it is used.
// That one copies its arguments into tailS and tailM because callers pass a variable called m: a
// local of the same name would be initialised from itself. Lanes past the row load as 0, which
// already counts as clear; `past` makes them count as solid too, so three solid pixels out of
// three still take the copy.
#define GAME_BLEND_TAIL_AVX2(MIX, S, D, N)                                                                                 \
    {                                                                                                                      \
        const __m256i m = _mm256_cmpgt_epi32(_mm256_set1_epi32(N), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));            \
        GAME_BLEND_LOADED_TAIL_AVX2(MIX, _mm256_maskload_epi32(reinterpret_cast<const int*>(S), m), m, D)                   \
    }
// The same with the N pixels (those past them clear) in SV and their lanes in M.
#define GAME_BLEND_LOADED_TAIL_AVX2(MIX, SV, M, D)                                                                         \
    {                                                                                                                      \
        const __m256i tailS = SV, tailM = M;                                                                               \
        const __m256i a32 = _mm256_srli_epi32(tailS, 24);                                                                  \
        /* Pixels past the row load as clear ones, and count as solid. */                                                 \
        const bool clear = _mm256_movemask_epi8(_mm256_cmpeq_epi32(a32, _mm256_setzero_si256())) == -1;                   \
        const __m256i past = _mm256_xor_si256(tailM, _mm256_set1_epi32(-1));                                                   \
        const bool solid = _mm256_movemask_epi8(_mm256_or_si256(_mm256_cmpeq_epi32(a32, _mm256_set1_epi32(0xFF)), past)) == -1; \
        if (solid) {                                                                                                       \
            _mm256_maskstore_epi32(reinterpret_cast<int*>(D), tailM, tailS);                                                      \
        } else if (!clear) {                                                                                               \
            const __m256i dv = _mm256_maskload_epi32(reinterpret_cast<const int*>(D), tailM);                                  \
            _mm256_maskstore_epi32(reinterpret_cast<int*>(D), tailM, MIX(tailS, dv));                                             \
        }                                                                                                                  \
    }

// Each pixel's alpha in the four 16-bit words of that pixel, for the first
// (low) and the second (high) two pixels of each 128 bits; and the blended
// pixels where the picture's are neither clear nor solid.
inline __m128i alphaLoSse2(__m128i sv) {
    // SSE2 has no byte shuffle, so the alpha is spread in two steps. A pixel of 0x80FF0000 shifts
    // down to 0x00000080, the OR doubles it to 0x00800080, and unpacking the register with itself
    // repeats that, which puts 0x0080 in all four words of the pixel.
    const __m128i a32 = _mm_srli_epi32(sv, 24), a2 = _mm_or_si128(a32, _mm_slli_epi32(a32, 16));
    return _mm_unpacklo_epi32(a2, a2);
}
inline __m128i alphaHiSse2(__m128i sv) {
    // The same for pixels 2 and 3, to meet the colour words that the high unpack makes of them.
    const __m128i a32 = _mm_srli_epi32(sv, 24), a2 = _mm_or_si128(a32, _mm_slli_epi32(a32, 16));
    return _mm_unpackhi_epi32(a2, a2);
}
inline __m128i selectSse2(__m128i out, __m128i dv, __m128i sv, __m128i clear, __m128i solid) {
    // The masks are all ones or all zeros over a whole pixel, and no pixel is both clear and
    // solid, so just one of the three terms is nonzero and the ORs join them without mixing. SSE2
    // has no blend instruction to do this in one step.
    return _mm_or_si128(_mm_andnot_si128(_mm_or_si128(clear, solid), out), _mm_or_si128(_mm_and_si128(clear, dv), _mm_and_si128(solid, sv)));
}
__attribute__((target("avx2"), always_inline)) inline __m256i alphaLoAvx2(__m256i sv) {
    // Bytes 3 and 7 are the alphas of the first two pixels in each 128-bit half. An index of -1
    // writes a zero byte, so each pair (3, -1) makes one 16-bit word holding the alpha. The table
    // is written twice because the shuffle counts its indices within each half.
    return _mm256_shuffle_epi8(sv, _mm256_setr_epi8(3, -1, 3, -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1, 3, -1, 3, -1, 3, -1, 3, -1, 7, -1, 7,
                                                    -1, 7, -1, 7, -1));
}
__attribute__((target("avx2"), always_inline)) inline __m256i alphaHiAvx2(__m256i sv) {
    // Bytes 11 and 15 are the alphas of the third and fourth pixels of each half, as the high
    // unpack needs them.
    return _mm256_shuffle_epi8(sv, _mm256_setr_epi8(11, -1, 11, -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1, 11, -1, 11, -1, 11, -1, 11,
                                                    -1, 15, -1, 15, -1, 15, -1, 15, -1));
}
__attribute__((target("avx2"), always_inline)) inline __m256i selectAvx2(__m256i out, __m256i dv, __m256i sv, __m256i clear, __m256i solid) {
    // Each blend takes its second operand where the mask is set. As clear and solid exclude each
    // other, the order of the two makes no difference.
    return _mm256_blendv_epi8(_mm256_blendv_epi8(out, dv, clear), sv, solid);
}

// Four or eight pixels at a time: the same steps in 128 or 256 bits (the
// wider unpacking and packing work within each 128-bit half, as do the alpha
// words, so a pixel meets its own alpha either way). Each colour byte:
// s * a / 256 + d * (255 - a) / 256, each part rounded down; the alpha byte
// takes 255 in place of a for its own part; a clear pixel leaves the output's
// as it was and a solid one is copied whole.
#define GAME_BLEND_ROWS(NAME, ATTR, TAIL, VEC, W, SET1_16, SET_ALPHA, SET1_32, ZERO, LOAD, STORE, SRLI32, CMPEQ32, MOVEMASK, FULL, OR, XOR, \
                        ALPHA_LO, ALPHA_HI, SELECT, ULO8, UHI8, MULHI16, ADD16, PACKUS)                                                    \
    ATTR __attribute__((always_inline)) inline VEC NAME##Mix(VEC sv, VEC dv) {                                                            \
        const VEC zero = ZERO(), ff16 = SET1_16(0xFF), alphaWord = SET_ALPHA, ff32 = SET1_32(0xFF);                                        \
        const VEC a32 = SRLI32(sv, 24);                                                                                                    \
        const VEC clear = CMPEQ32(a32, zero), solid = CMPEQ32(a32, ff32);                                                                  \
        const VEC aLo = ALPHA_LO(sv), aHi = ALPHA_HI(sv);                                                                                  \
        /* Each byte in the top of its word: the high half of its product is that product / 256. */                                     \
        const VEC sLo = MULHI16(ULO8(zero, sv), OR(aLo, alphaWord)), dLo = MULHI16(ULO8(zero, dv), XOR(aLo, ff16));                        \
        const VEC sHi = MULHI16(UHI8(zero, sv), OR(aHi, alphaWord)), dHi = MULHI16(UHI8(zero, dv), XOR(aHi, ff16));                        \
        const VEC lo = ADD16(sLo, dLo), hi = ADD16(sHi, dHi);                                                                              \
        const VEC out = PACKUS(lo, hi);                                                                                                    \
        return SELECT(out, dv, sv, clear, solid);                                                                                          \
    }                                                                                                                                      \
    ATTR static void NAME(uint32_t* dst, int dstPitch, const uint32_t* src, int srcPitch, int w, int h) {                                 \
        const VEC zero = ZERO(), ff32 = SET1_32(0xFF);                                                                                     \
        for (int y = 0; y < h; ++y) {                                                                                                      \
            uint32_t* d = dst + static_cast<long>(y) * dstPitch;                                                                           \
            const uint32_t* s = src + static_cast<long>(y) * srcPitch;                                                                     \
            int x = 0;                                                                                                                     \
            for (; x + W <= w; x += W) {                                                                                                   \
                const VEC sv = LOAD(reinterpret_cast<const VEC*>(s + x));                                                                  \
                const VEC a32 = SRLI32(sv, 24);                                                                                            \
                /* Runs of clear or solid pixels need no blend. */                                                                         \
                if (MOVEMASK(CMPEQ32(a32, zero)) == FULL) continue;                                                                        \
                if (MOVEMASK(CMPEQ32(a32, ff32)) == FULL) {                                                                                \
                    STORE(reinterpret_cast<VEC*>(d + x), sv);                                                                              \
                    continue;                                                                                                              \
                }                                                                                                                          \
                STORE(reinterpret_cast<VEC*>(d + x), NAME##Mix(sv, LOAD(reinterpret_cast<const VEC*>(d + x))));                            \
            }                                                                                                                              \
            if (x < w) TAIL(NAME##Mix, s + x, d + x, w - x)                                                                                \
        }                                                                                                                                  \
    }

// Colour 200 with alpha 128 over 100: the byte sits in the top of its word, so the high half of
// the product gives 200 * 128 / 256 = 100, and the output's share is 100 * 127 / 256 = 49,
// together 149. The two shares never pass 255, so packing does not clip. The select at the end is
// needed: by the formula alone a solid 200 would come out as 199 and a clear pixel would turn an
// output of 100 into 99. FULL is -1 for AVX2 since its movemask sets all 32 bits of an int.
GAME_BLEND_ROWS(blendRowsSse2, , GAME_BLEND_TAIL_SSE2, __m128i, 4, _mm_set1_epi16, _mm_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0), _mm_set1_epi32,
                _mm_setzero_si128, _mm_loadu_si128, _mm_storeu_si128, _mm_srli_epi32, _mm_cmpeq_epi32, _mm_movemask_epi8, 0xFFFF, _mm_or_si128,
                _mm_xor_si128, alphaLoSse2, alphaHiSse2, selectSse2, _mm_unpacklo_epi8, _mm_unpackhi_epi8, _mm_mulhi_epu16, _mm_add_epi16,
                _mm_packus_epi16)
GAME_BLEND_ROWS(blendRowsAvx2, __attribute__((target("avx2"))), GAME_BLEND_TAIL_AVX2, __m256i, 8, _mm256_set1_epi16,
                _mm256_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0), _mm256_set1_epi32, _mm256_setzero_si256,
                _mm256_loadu_si256, _mm256_storeu_si256, _mm256_srli_epi32, _mm256_cmpeq_epi32, _mm256_movemask_epi8, -1, _mm256_or_si256,
                _mm256_xor_si256, alphaLoAvx2, alphaHiAvx2, selectAvx2, _mm256_unpacklo_epi8, _mm256_unpackhi_epi8, _mm256_mulhi_epu16,
                _mm256_add_epi16, _mm256_packus_epi16)
#undef GAME_BLEND_ROWS

// The picture's pixels at eight 16.16 positions, each held to the part's
// columns and rows (x0, x1, y0, y1 in `held`), as offsets into the picture.
__attribute__((target("avx2"), always_inline)) inline __m256i turnedOffsets(__m256i us, __m256i vs, const __m256i held[4], __m256i pitch) {
    // The arithmetic shift rounds down, below zero as well: 0x18000 (1.5) gives column 1, and -1
    // gives column -1, which is then held to x0. x1 and y1 are themselves allowed, so they must be
    // the last column and row that may be read. Holding comes before the offset, so a position
    // outside the part repeats its edge pixel.
    const __m256i px = _mm256_min_epi32(_mm256_max_epi32(_mm256_srai_epi32(us, 16), held[0]), held[1]);
    const __m256i py = _mm256_min_epi32(_mm256_max_epi32(_mm256_srai_epi32(vs, 16), held[2]), held[3]);
    // The pitch counts pixels: row 2, column 3 with a pitch of 64 is offset 131.
    return _mm256_add_epi32(_mm256_mullo_epi32(py, pitch), px);
}

// A turned row's pixels gathered eight at a time (the last few under a mask,
// so no pixel past the row is read or written), each group handed to `use`
// with its lanes' mask, its first pixel's index and whether it is all eight.
template <class Use>
__attribute__((target("avx2"), always_inline)) inline void gatherTurned(const TurnedRow& row, int n, Use use) {
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    // Lane i starts i steps along the row. With u = 0 and du = 0x8000 (half a pixel) the eight
    // lanes read columns 0, 0, 1, 1, 2, 2, 3, 3.
    __m256i us = _mm256_add_epi32(_mm256_set1_epi32(row.u), _mm256_mullo_epi32(lanes, _mm256_set1_epi32(row.du)));
    __m256i vs = _mm256_add_epi32(_mm256_set1_epi32(row.v), _mm256_mullo_epi32(lanes, _mm256_set1_epi32(row.dv)));
    // Multiplied as unsigned, so a large step wraps as the vector additions do, where a signed
    // product would be undefined. The positions are whole numbers, so adding this step group after
    // group builds up no rounding error.
    const __m256i du8 = _mm256_set1_epi32(int32_t(uint32_t(row.du) * 8u)), dv8 = _mm256_set1_epi32(int32_t(uint32_t(row.dv) * 8u));
    const __m256i held[4] = {_mm256_set1_epi32(row.held[0]), _mm256_set1_epi32(row.held[1]), _mm256_set1_epi32(row.held[2]),
                             _mm256_set1_epi32(row.held[3])};
    const __m256i pitch = _mm256_set1_epi32(row.pitch);
    // The gather takes int pointers, and its scale of 4 turns an offset in pixels into one in
    // bytes.
    const int* base = reinterpret_cast<const int*>(row.pixels);
    int x = 0;
    for (; x + 8 <= n; x += 8) {
        use(_mm256_i32gather_epi32(base, turnedOffsets(us, vs, held, pitch), 4), _mm256_set1_epi32(-1), x, true);
        us = _mm256_add_epi32(us, du8);
        vs = _mm256_add_epi32(vs, dv8);
    }
    if (x < n) {
        const __m256i m = _mm256_cmpgt_epi32(_mm256_set1_epi32(n - x), lanes);
        // Lanes outside the mask read no memory and take their value from the zero operand. They
        // arrive in `use` as clear pixels, which is what the loaded-tail blend asks of them.
        use(_mm256_mask_i32gather_epi32(_mm256_setzero_si256(), base, turnedOffsets(us, vs, held, pitch), m, 4), m, x, false);
    }
}

// Copies the turned pixels as they are, alpha included, with no blend. The lambda is a function of
// its own and does not take the target from the one around it, so it has to carry the attribute
// itself for the AVX2 intrinsics to build.
__attribute__((target("avx2"))) void gatherTurnedAvx2(uint32_t* to, const TurnedRow& row, int n) {
    gatherTurned(row, n, [to](__m256i sv, __m256i m, int x, bool whole) __attribute__((target("avx2"))) {
        if (whole) _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + x), sv);
        else _mm256_maskstore_epi32(reinterpret_cast<int*>(to + x), m, sv);
    });
}

// The untinted blend with its source read along a slanted line. blendRowsAvx2Mix is put together
// by GAME_BLEND_ROWS from its NAME argument, so a search finds no definition under that name;
// sharing it makes turned and upright pictures round alike.
__attribute__((target("avx2"))) void blendTurnedAvx2(uint32_t* dst, const TurnedRow& row, int n) {
    gatherTurned(row, n, [dst](__m256i sv, __m256i m, int x, bool whole) __attribute__((target("avx2"))) {
        // The macro expands to a braced block, so a semicolon here would cut off the `else`. It
        // must also be used before the #undef lines further down.
        if (!whole) GAME_BLEND_LOADED_TAIL_AVX2(blendRowsAvx2Mix, sv, m, dst + x)
        else {
            // As blendOver's groups: clear ones leave the output, solid ones are copied.
            const __m256i a32 = _mm256_srli_epi32(sv, 24);
            // This leaves the lambda for one group, not the row: gatherTurned() goes on with the
            // next eight pixels.
            if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(a32, _mm256_setzero_si256())) == -1) return;
            __m256i* d = reinterpret_cast<__m256i*>(dst + x);
            if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(a32, _mm256_set1_epi32(0xFF))) == -1) _mm256_storeu_si256(d, sv);
            else _mm256_storeu_si256(d, blendRowsAvx2Mix(sv, _mm256_loadu_si256(d)));
        }
    });
}

// The tinted blend on 16-bit words, two pixels in each 128 bits; a / 255
// rounded down is (a + 1 + (a >> 8)) >> 8 for every product of two bytes,
// which is also (a * 0x8081) >> 23: the high half of a * 0x8081, >> 7.
// Every step is the same for all pixels: a clear one (alpha 0 after the
// tint) mixes none of its colour in and keeps the output's whole.
#define GAME_TINT_ROWS(NAME, ATTR, TAIL, VEC, W, SET1_16, SET_ALPHA, ZERO, LOAD, STORE, SRLI16, ADD16, MULLO16, MULHI16, ULO8, UHI8, SHUFLO, \
                       SHUFHI, OR, SUB16, AND, PACKUS, SRLI32, CMPEQ32, MOVEMASK, FULL)                                                  \
    ATTR __attribute__((always_inline)) inline VEC NAME##Mix(VEC sv, VEC dv, VEC tint, VEC keepMask) {                                 \
        const VEC zero = ZERO(), by255 = SET1_16(short(0x8081)), ff16 = SET1_16(0xFF), alphaWord = SET_ALPHA;                         \
        VEC half[2];                                                                                                                   \
        for (int i = 0; i < 2; ++i) {                                                                                                  \
            const VEC sw = i == 0 ? ULO8(sv, zero) : UHI8(sv, zero), dw = i == 0 ? ULO8(dv, zero) : UHI8(dv, zero);                   \
            VEC t = MULLO16(sw, tint);                                                                                                 \
            t = SRLI16(MULHI16(t, by255), 7);                                                                                          \
            const VEC a = SHUFHI(SHUFLO(t, 0xFF), 0xFF);                                                                               \
            VEC c = MULLO16(t, OR(a, alphaWord));                                                                                      \
            c = SRLI16(MULHI16(c, by255), 7);                                                                                          \
            VEC k = MULLO16(SUB16(ff16, a), dw);                                                                                       \
            k = SRLI16(MULHI16(k, by255), 7);                                                                                          \
            half[i] = ADD16(c, k);                                                                                                     \
        }                                                                                                                              \
        return AND(PACKUS(half[0], half[1]), keepMask);                                                                                \
    }                                                                                                                                  \
    ATTR static void NAME(uint32_t* dst, int dstPitch, const uint32_t* src, int srcPitch, int w, int h, VEC tint, VEC keepMask) {       \
        for (int y = 0; y < h; ++y) {                                                                                                  \
            uint32_t* d = dst + static_cast<long>(y) * dstPitch;                                                                       \
            const uint32_t* s = src + static_cast<long>(y) * srcPitch;                                                                 \
            int x = 0;                                                                                                                 \
            for (; x + W <= w; x += W) {                                                                                               \
                const VEC sv = LOAD(reinterpret_cast<const VEC*>(s + x)), dv = LOAD(reinterpret_cast<const VEC*>(d + x));              \
                /* A run of clear pixels mixes nothing in: the output's stay (as the mix leaves them). */                             \
                if (MOVEMASK(CMPEQ32(SRLI32(sv, 24), ZERO())) == FULL) STORE(reinterpret_cast<VEC*>(d + x), AND(dv, keepMask));        \
                else STORE(reinterpret_cast<VEC*>(d + x), NAME##Mix(sv, dv, tint, keepMask));                                          \
            }                                                                                                                          \
            if (x < w) TAIL(NAME##Mix, s + x, d + x, w - x, tint, keepMask)                                                            \
        }                                                                                                                              \
    }

// Here the byte sits in the low half of its word, so products are exact before the division by
// 255. Colour 200 and alpha 255 under a tint of 128 in every byte become 100 and 128. Over an
// output of 100 the shares are 100 * 128 / 255 = 50 and 127 * 100 / 255 = 49, together 99. The
// shuffles with 0xFF copy word 3, the tinted alpha, over its pixel; the OR with alphaWord makes
// the alpha byte's own factor 255, so its share is the tinted alpha itself. Alpha 0 keeps d * 255
// / 255 = d, so clear pixels come out right without a select.
GAME_TINT_ROWS(tintRowsSse2, , GAME_TAIL_SSE2, __m128i, 4, _mm_set1_epi16, _mm_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0), _mm_setzero_si128,
               _mm_loadu_si128, _mm_storeu_si128, _mm_srli_epi16, _mm_add_epi16, _mm_mullo_epi16, _mm_mulhi_epu16, _mm_unpacklo_epi8, _mm_unpackhi_epi8,
               _mm_shufflelo_epi16, _mm_shufflehi_epi16, _mm_or_si128, _mm_sub_epi16, _mm_and_si128, _mm_packus_epi16, _mm_srli_epi32,
               _mm_cmpeq_epi32, _mm_movemask_epi8, 0xFFFF)
GAME_TINT_ROWS(tintRowsAvx2Body, __attribute__((target("avx2"))), GAME_TAIL_AVX2, __m256i, 8, _mm256_set1_epi16,
               _mm256_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0), _mm256_setzero_si256,
               _mm256_loadu_si256, _mm256_storeu_si256, _mm256_srli_epi16, _mm256_add_epi16, _mm256_mullo_epi16, _mm256_mulhi_epu16, _mm256_unpacklo_epi8,
               _mm256_unpackhi_epi8, _mm256_shufflelo_epi16, _mm256_shufflehi_epi16, _mm256_or_si256, _mm256_sub_epi16, _mm256_and_si256,
               _mm256_packus_epi16, _mm256_srli_epi32, _mm256_cmpeq_epi32, _mm256_movemask_epi8, -1)
#undef GAME_TINT_ROWS
// The same blend of a picture tinted beforehand (premultiplyTinted()): each
// pixel holds the colour's own share of every byte, its alpha byte the tinted
// alpha, so only the output's share is worked out here, as the tinted blend
// works it out. A pixel of none (alpha 0 after the tint) keeps the output's.
#define GAME_PREMULTIPLIED_ROWS(NAME, ATTR, TAIL, VEC, W, SET1_16, ZERO, LOAD, STORE, SRLI16, ADD16, MULLO16, MULHI16, ULO8, UHI8, SHUFLO, \
                                SHUFHI, SUB16, AND, PACKUS, CMPEQ32, MOVEMASK, FULL)                                                    \
    ATTR __attribute__((always_inline)) inline VEC NAME##Mix(VEC pv, VEC dv, VEC keepMask) {                                             \
        const VEC zero = ZERO(), by255 = SET1_16(short(0x8081)), ff16 = SET1_16(0xFF);                                                   \
        VEC half[2];                                                                                                                     \
        for (int i = 0; i < 2; ++i) {                                                                                                    \
            const VEC pw = i == 0 ? ULO8(pv, zero) : UHI8(pv, zero), dw = i == 0 ? ULO8(dv, zero) : UHI8(dv, zero);                     \
            const VEC a = SHUFHI(SHUFLO(pw, 0xFF), 0xFF);                                                                                \
            const VEC k = SRLI16(MULHI16(MULLO16(SUB16(ff16, a), dw), by255), 7);                                                        \
            half[i] = ADD16(pw, k);                                                                                                      \
        }                                                                                                                                \
        return AND(PACKUS(half[0], half[1]), keepMask);                                                                                  \
    }                                                                                                                                    \
    ATTR static void NAME(uint32_t* dst, int dstPitch, const uint32_t* src, int srcPitch, int w, int h, VEC keepMask) {                  \
        for (int y = 0; y < h; ++y) {                                                                                                    \
            uint32_t* d = dst + static_cast<long>(y) * dstPitch;                                                                         \
            const uint32_t* s = src + static_cast<long>(y) * srcPitch;                                                                   \
            int x = 0;                                                                                                                   \
            for (; x + W <= w; x += W) {                                                                                                 \
                const VEC pv = LOAD(reinterpret_cast<const VEC*>(s + x)), dv = LOAD(reinterpret_cast<const VEC*>(d + x));                \
                if (MOVEMASK(CMPEQ32(pv, ZERO())) == FULL) STORE(reinterpret_cast<VEC*>(d + x), AND(dv, keepMask));                      \
                else STORE(reinterpret_cast<VEC*>(d + x), NAME##Mix(pv, dv, keepMask));                                                  \
            }                                                                                                                            \
            if (x < w) TAIL(NAME##Mix, s + x, d + x, w - x, keepMask)                                                                    \
        }                                                                                                                                \
    }

GAME_PREMULTIPLIED_ROWS(premultipliedRowsSse2, , GAME_TAIL_SSE2, __m128i, 4, _mm_set1_epi16, _mm_setzero_si128, _mm_loadu_si128, _mm_storeu_si128,
                        _mm_srli_epi16, _mm_add_epi16, _mm_mullo_epi16, _mm_mulhi_epu16, _mm_unpacklo_epi8, _mm_unpackhi_epi8, _mm_shufflelo_epi16,
                        _mm_shufflehi_epi16, _mm_sub_epi16, _mm_and_si128, _mm_packus_epi16, _mm_cmpeq_epi32, _mm_movemask_epi8, 0xFFFF)
GAME_PREMULTIPLIED_ROWS(premultipliedRowsAvx2, __attribute__((target("avx2"))), GAME_TAIL_AVX2, __m256i, 8, _mm256_set1_epi16, _mm256_setzero_si256,
                        _mm256_loadu_si256, _mm256_storeu_si256, _mm256_srli_epi16, _mm256_add_epi16, _mm256_mullo_epi16, _mm256_mulhi_epu16,
                        _mm256_unpacklo_epi8, _mm256_unpackhi_epi8, _mm256_shufflelo_epi16, _mm256_shufflehi_epi16, _mm256_sub_epi16, _mm256_and_si256,
                        _mm256_packus_epi16, _mm256_cmpeq_epi32, _mm256_movemask_epi8, -1)
#undef GAME_PREMULTIPLIED_ROWS
#undef GAME_TAIL_SSE2
#undef GAME_TAIL_AVX2
#undef GAME_BLEND_TAIL_SSE2
#undef GAME_BLEND_TAIL_AVX2
#undef GAME_BLEND_LOADED_TAIL_AVX2

__attribute__((target("avx2"))) void tintRowsAvx2(uint32_t* dst, int dstPitch, const uint32_t* src, int srcPitch, int w, int h, uint32_t tint,
                                                  bool outputAlpha) {
    // The tint is repeated four times and each byte widened to a word, which gives the same order
    // of words as the unpacked pixels: word n of a pixel meets byte n of the tint.
    const __m256i t = _mm256_cvtepu8_epi16(_mm_set1_epi32(int(tint)));
    // Where the output's alpha is unused its top byte is written as 0. The mask is applied in the
    // shortcut for clear pixels too, so the byte does not depend on what was drawn.
    const __m256i keep = _mm256_set1_epi32(outputAlpha ? -1 : 0x00FFFFFF);
    tintRowsAvx2Body(dst, dstPitch, src, srcPitch, w, h, t, keep);
}

// A wrapper for the mask alone. It is built for AVX2 so that blendPremultiplied(), which is not,
// never handles a 256-bit value itself.
__attribute__((target("avx2"))) void premultipliedAvx2(uint32_t* dst, int dstPitch, const uint32_t* src, int srcPitch, int w, int h, bool outputAlpha) {
    premultipliedRowsAvx2(dst, dstPitch, src, srcPitch, w, h, _mm256_set1_epi32(outputAlpha ? -1 : 0x00FFFFFF));
}

} // namespace

namespace {
// Eight pixels at a time where the processor can.
bool& wide() {
    // The processor is asked once, on the first call. The reference lets useWideBlend() change the
    // same flag that the blends read.
    static bool on = __builtin_cpu_supports("avx2");
    return on;
}
} // namespace

// Asking for the wide blend on a processor without AVX2 leaves it off, so a true wideBlend() also
// tells that AVX2 code can run. Each function that has both versions reads the flag when called,
// so a change counts from the next call.
void useWideBlend(bool on) { wide() = on && __builtin_cpu_supports("avx2"); }
bool wideBlend() { return wide(); }

void blendTinted(uint32_t* dst, int dstPitch, const uint32_t* src, int srcPitch, int w, int h, uint32_t tint, bool outputAlpha) {
    if (wide()) return tintRowsAvx2(dst, dstPitch, src, srcPitch, w, h, tint, outputAlpha);
    // The unpack widens the tint to words for two pixels, as cvtepu8 does for four in the AVX2
    // version.
    const __m128i t = _mm_unpacklo_epi8(_mm_set1_epi32(int(tint)), _mm_setzero_si128());
    tintRowsSse2(dst, dstPitch, src, srcPitch, w, h, t, _mm_set1_epi32(outputAlpha ? -1 : 0x00FFFFFF));
}

namespace {
// An opaque picture's rows with the output's top byte cleared, eight pixels at a time.
__attribute__((target("avx2"))) void copyRowsAvx2(uint32_t* dst, int dstPitch, const uint32_t* src, int srcPitch, int w, int h, uint32_t keep) {
    const __m256i mask = _mm256_set1_epi32(int(keep));
    for (int y = 0; y < h; ++y) {
        uint32_t* d = dst + static_cast<long>(y) * dstPitch;
        const uint32_t* s = src + static_cast<long>(y) * srcPitch;
        int x = 0;
        for (; x + 8 <= w; x += 8)
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + x)), mask));
        for (; x < w; ++x) d[x] = s[x] & keep;
    }
}
} // namespace

void premultiplyTinted(uint32_t* to, int toPitch, const uint32_t* src, int srcPitch, int w, int h, uint32_t tint) {
    // The tinted blend over nothing at all is the colour's own share alone.
    for (int y = 0; y < h; ++y) std::memset(to + static_cast<long>(y) * toPitch, 0, size_t(std::max(w, 0)) * 4);
    // The blend reads `to` as its output, so the rows must be zeroed first: the output's share is
    // then 0 and the colour's share is what remains. Colour 200, alpha 255 with a tint of 128 in
    // every byte is stored as 50 with alpha 128. The last argument must be true, because
    // blendPremultiplied() needs that alpha to weigh the output.
    blendTinted(to, toPitch, src, srcPitch, w, h, tint, true);
}

// `src` must come from premultiplyTinted(); the tint is already in it. A stored 50 with alpha 128
// over 100 gives 50 + 127 * 100 / 255 = 50 + 49 = 99, the same as the tinted blend, since that
// also rounds the two shares down apart from each other. The shortcut may test for a whole pixel
// of 0 and not just its alpha, because an alpha of 0 after the tint leaves every colour share 0 as
// well.
void blendPremultiplied(uint32_t* dst, int dstPitch, const uint32_t* src, int srcPitch, int w, int h, bool outputAlpha) {
    if (wide()) return premultipliedAvx2(dst, dstPitch, src, srcPitch, w, h, outputAlpha);
    premultipliedRowsSse2(dst, dstPitch, src, srcPitch, w, h, _mm_set1_epi32(outputAlpha ? -1 : 0x00FFFFFF));
}

// No alpha is looked at: each source pixel replaces the output's, so the caller has to know that
// the picture is opaque. w must not be negative, as memcpy takes it as a size, and the two areas
// must not overlap.
void copyOpaque(uint32_t* dst, int dstPitch, const uint32_t* src, int srcPitch, int w, int h, bool outputAlpha) {
    const uint32_t keep = outputAlpha ? 0xFFFFFFFFu : 0x00FFFFFFu;
    // With the output's alpha kept there is nothing to mask, and the rows go through memcpy below
    // whatever the width of the blend.
    if (!outputAlpha && wide()) return copyRowsAvx2(dst, dstPitch, src, srcPitch, w, h, keep);
    for (int y = 0; y < h; ++y) {
        uint32_t* d = dst + static_cast<long>(y) * dstPitch;
        const uint32_t* s = src + static_cast<long>(y) * srcPitch;
        if (outputAlpha) {
            std::memcpy(d, s, size_t(w) * 4);
            continue;
        }
        const __m128i mask = _mm_set1_epi32(int(keep));
        int x = 0;
        for (; x + 4 <= w; x += 4)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x)), mask));
        for (; x < w; ++x) d[x] = s[x] & keep;
    }
}

namespace {

// One colour over the output: out = mixed + under * (255 - a) / 256 or, as the
// tinted blend rounds, / 255; `mixed` (16-bit words of a pixel) holds the
// colour's own share, worked out once.
inline uint32_t scaleDown(uint32_t v, bool by255) { return by255 ? (v + 1 + (v >> 8)) >> 8 : v >> 8; }

// w x h pixels set to `pixel`, sixteen or four at a time.
void fillRowsSse2(uint32_t* dst, int dstPitch, int w, int h, uint32_t pixel) {
    const __m128i v = _mm_set1_epi32(int(pixel));
    for (int y = 0; y < h; ++y) {
        uint32_t* d = dst + static_cast<long>(y) * dstPitch;
        int x = 0;
        for (; x + 4 <= w; x += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), v);
        for (; x < w; ++x) d[x] = pixel;
    }
}

// A row of 29 goes as 16, then 8, then 5 under a mask. Fewer than 16 are left after the loop, so
// one test for eight is enough. The comma there ties the step of x to the store: both happen or
// neither does.
__attribute__((target("avx2"))) void fillRowsAvx2(uint32_t* dst, int dstPitch, int w, int h, uint32_t pixel) {
    const __m256i v = _mm256_set1_epi32(int(pixel));
    for (int y = 0; y < h; ++y) {
        uint32_t* d = dst + static_cast<long>(y) * dstPitch;
        int x = 0;
        for (; x + 16 <= w; x += 16) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), v);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x + 8), v);
        }
        if (x + 8 <= w) _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), v), x += 8;
        if (x < w) _mm256_maskstore_epi32(reinterpret_cast<int*>(d + x), _mm256_cmpgt_epi32(_mm256_set1_epi32(w - x), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7)), v);
    }
}

// `mixed` is the colour's share of each byte, `keepOf` is 255 less its alpha, and `keep` masks the
// finished pixel. By255 picks the rounding and must match how `mixed` was worked out, or the
// result would differ from the picture blend it stands in for.
template <bool By255>
void colourRowsSse2(uint32_t* dst, int dstPitch, int w, int h, const uint16_t mixed[4], uint16_t keepOf, uint32_t keep) {
    // 0x8081 does not fit a signed short, but the cast keeps its bits and the unsigned high
    // multiply reads them as 0x8081 again.
    const __m128i zero = _mm_setzero_si128(), by255 = _mm_set1_epi16(short(0x8081)), k = _mm_set1_epi16(short(keepOf));
    const __m128i m = _mm_setr_epi16(short(mixed[0]), short(mixed[1]), short(mixed[2]), short(mixed[3]), short(mixed[0]), short(mixed[1]),
                                     short(mixed[2]), short(mixed[3]));
    const __m128i mask = _mm_set1_epi32(int(keep));
    auto part = [&](__m128i d) {
        // The largest product is 255 * 255 = 65025, which still fits an unsigned 16-bit word, so
        // the low half of the multiply loses nothing. The shift and the high multiply that follow
        // must be the unsigned kinds for the same reason.
        __m128i v = _mm_mullo_epi16(d, k);
        v = By255 ? _mm_srli_epi16(_mm_mulhi_epu16(v, by255), 7) : _mm_srli_epi16(v, 8);
        return _mm_add_epi16(v, m);
    };
    for (int y = 0; y < h; ++y) {
        uint32_t* d = dst + static_cast<long>(y) * dstPitch;
        int x = 0;
        for (; x + 4 <= w; x += 4) {
            const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
            const __m128i out = _mm_packus_epi16(part(_mm_unpacklo_epi8(dv, zero)), part(_mm_unpackhi_epi8(dv, zero)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_and_si128(out, mask));
        }
        for (; x < w; ++x) {
            uint32_t out = 0;
            // The same sum as the vector code, byte by byte, so a pixel's colour does not depend
            // on whether it falls in a group of four or in the rest of the row. The two shares of
            // a byte add up to at most 255, so nothing carries into the byte above when they are
            // shifted into place.
            for (int c = 0; c < 4; ++c) out |= (scaleDown(((d[x] >> (8 * c)) & 0xFF) * keepOf, By255) + mixed[c]) << (8 * c);
            d[x] = out & keep;
        }
    }
}

template <bool By255>
__attribute__((target("avx2"))) void colourRowsAvx2(uint32_t* dst, int dstPitch, int w, int h, const uint16_t mixed[4], uint16_t keepOf,
                                                   uint32_t keep) {
    const __m256i zero = _mm256_setzero_si256(), by255 = _mm256_set1_epi16(short(0x8081)), k = _mm256_set1_epi16(short(keepOf));
    // The four words are packed with mixed[0] lowest, which is the order a pixel's bytes unpack
    // to, and repeated for every pixel in the register.
    const __m256i m = _mm256_set1_epi64x(static_cast<long long>(uint64_t(mixed[0]) | uint64_t(mixed[1]) << 16 | uint64_t(mixed[2]) << 32 |
                                                                uint64_t(mixed[3]) << 48));
    const __m256i mask = _mm256_set1_epi32(int(keep));
    auto eight = [&](__m256i dv) __attribute__((target("avx2"))) {
        // Unpacking and packing both work within each 128-bit half, so the pixels return to their
        // own places with no permute between.
        __m256i lo = _mm256_mullo_epi16(_mm256_unpacklo_epi8(dv, zero), k), hi = _mm256_mullo_epi16(_mm256_unpackhi_epi8(dv, zero), k);
        if (By255) {
            // (As the tinted blend divides: the high half of v * 0x8081, >> 7.)
            lo = _mm256_srli_epi16(_mm256_mulhi_epu16(lo, by255), 7);
            hi = _mm256_srli_epi16(_mm256_mulhi_epu16(hi, by255), 7);
        } else {
            lo = _mm256_srli_epi16(lo, 8);
            hi = _mm256_srli_epi16(hi, 8);
        }
        return _mm256_and_si256(_mm256_packus_epi16(_mm256_add_epi16(lo, m), _mm256_add_epi16(hi, m)), mask);
    };
    // The last few of a row (an area cut around a dialog's face is any width) under a mask, as the rest.
    const __m256i tail = _mm256_cmpgt_epi32(_mm256_set1_epi32(w % 8), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    for (int y = 0; y < h; ++y) {
        uint32_t* d = dst + static_cast<long>(y) * dstPitch;
        int x = 0;
        for (; x + 8 <= w; x += 8)
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), eight(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + x))));
        // Rows are all w wide, so one mask serves them: w = 21 leaves five pixels after two
        // groups, and 21 % 8 = 5 lanes are set. When w divides by eight the mask is empty, but x
        // has then reached w and it is not used.
        if (x < w) _mm256_maskstore_epi32(reinterpret_cast<int*>(d + x), tail, eight(_mm256_maskload_epi32(reinterpret_cast<const int*>(d + x), tail)));
    }
}

} // namespace

// Gives the output that a w x h picture filled with `pixel` would get from blendOver() or, with a
// tint, from blendTinted(), without needing such a picture. A tint of 0xFFFFFFFF counts as none,
// which also chooses the division by 256 and writes the alpha byte even when outputAlpha is false.
// The branches below mirror the special cases of those two blends, so a change to either has to be
// made here too.
void blendColour(uint32_t* dst, int dstPitch, int w, int h, uint32_t pixel, uint32_t tint, bool outputAlpha) {
    if (w <= 0 || h <= 0) return;
    const bool tinted = tint != 0xFFFFFFFFu;
    uint32_t s[4];
    for (int c = 0; c < 4; ++c) {
        const uint32_t v = (pixel >> (8 * c)) & 0xFF, t = (tint >> (8 * c)) & 0xFF;
        // The tint is applied once here, rounded down as the tinted blend does it for each pixel:
        // 200 under 128 gives 100.
        s[c] = tinted ? scaleDown(v * t, true) : v;
    }
    const uint32_t a = s[3];
    // An untinted clear colour leaves the output as it was. A tinted one has to go on: the colours
    // stay the same there as well, but the tinted blend still clears an unused alpha byte.
    if (!tinted && a == 0) return;
    // The general path would not do for an untinted solid colour: dividing by 256, it turns 200
    // into 199.
    if (a == 255) {
        // Solid: copied whole, as the blend copies a solid pixel; tinted, the
        // tinted colour (its share is all of each byte, the output's none),
        // without the alpha byte the tinted blend leaves 0.
        const uint32_t solid = !tinted ? pixel : (s[0] | s[1] << 8 | s[2] << 16 | s[3] << 24) & (outputAlpha ? 0xFFFFFFFFu : 0x00FFFFFFu);
        if (wide()) fillRowsAvx2(dst, dstPitch, w, h, solid);
        else fillRowsSse2(dst, dstPitch, w, h, solid);
        return;
    }
    // The colour's share: each colour byte times its alpha, the alpha byte
    // times 255 (rounded as each blend rounds).
    uint16_t mixed[4];
    // Untinted colour 200 with alpha 128 gives 200 * 128 >> 8 = 100, and its alpha byte 128 * 255
    // >> 8 = 127. Over an output of 100 the row loops then add 100 * 127 >> 8 = 49, which makes
    // 149, as blendOver() does.
    for (int c = 0; c < 4; ++c) mixed[c] = uint16_t(scaleDown(s[c] * (c == 3 ? 255 : a), tinted));
    // The untinted blend writes every byte; the tinted one leaves an unused alpha byte 0.
    const uint32_t keep = tinted && !outputAlpha ? 0x00FFFFFFu : 0xFFFFFFFFu;
    const uint16_t under = uint16_t(255 - a);
    if (wide()) {
        // The rounding is a template argument, so each row loop is built for one division and does
        // not choose again for every pixel.
        if (tinted) colourRowsAvx2<true>(dst, dstPitch, w, h, mixed, under, keep);
        else colourRowsAvx2<false>(dst, dstPitch, w, h, mixed, under, keep);
    } else if (tinted) {
        colourRowsSse2<true>(dst, dstPitch, w, h, mixed, under, keep);
    } else {
        colourRowsSse2<false>(dst, dstPitch, w, h, mixed, under, keep);
    }
}

// This and blendTurnedRow() go straight to AVX2 code without asking wide(), so they may run only
// where the processor has AVX2; a true wideBlend() is proof of that. n of 0 or less touches no
// pixel.
void gatherTurnedRow(uint32_t* to, const TurnedRow& row, int n) { gatherTurnedAvx2(to, row, n); }
void blendTurnedRow(uint32_t* dst, const TurnedRow& row, int n) { blendTurnedAvx2(dst, row, n); }

// Clear source pixels leave the output's bytes untouched and solid ones are copied whole, alpha
// byte included. There is no outputAlpha here: unlike the tinted blends, this one masks nothing
// out of what it writes.
void blendOver(uint32_t* dst, int dstPitch, const uint32_t* src, int srcPitch, int w, int h) {
    if (wide()) blendRowsAvx2(dst, dstPitch, src, srcPitch, w, h);
    else blendRowsSse2(dst, dstPitch, src, srcPitch, w, h);
}

} // namespace engine
