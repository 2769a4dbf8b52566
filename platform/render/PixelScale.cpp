#include "platform/render/PixelScale.hpp"

#include <immintrin.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {

bool& wide() {
    static bool on = __builtin_cpu_supports("avx2");
    return on;
}

// Source columns [x, to) of two rows mixed, weighted 128 - f and f, into
// four 16-bit words a pixel (no byte times 128 - f plus one times f passes
// 255 x 128).
void mixRowsSse2(const uint32_t* top, const uint32_t* bottom, int f, int x, int to, uint16_t* line) {
    const __m128i zero = _mm_setzero_si128(), wTop = _mm_set1_epi16(int16_t(128 - f)), wBottom = _mm_set1_epi16(int16_t(f));
    auto mix = [&](__m128i a, __m128i b, uint16_t* out, bool high) {
        const __m128i wa = high ? _mm_unpackhi_epi8(a, zero) : _mm_unpacklo_epi8(a, zero);
        const __m128i wb = high ? _mm_unpackhi_epi8(b, zero) : _mm_unpacklo_epi8(b, zero);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_add_epi16(_mm_mullo_epi16(wa, wTop), _mm_mullo_epi16(wb, wBottom)));
    };
    for (; x + 4 <= to; x += 4) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + x));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + x));
        mix(a, b, line + x * 4, false);
        mix(a, b, line + x * 4 + 8, true);
    }
    for (; x + 2 <= to; x += 2)
        mix(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(top + x)), _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bottom + x)), line + x * 4,
            false);
    if (x < to) {
        alignas(16) uint16_t last[8];
        mix(_mm_cvtsi32_si128(int(top[x])), _mm_cvtsi32_si128(int(bottom[x])), last, false);
        for (int k = 0; k < 4; ++k) line[x * 4 + k] = last[k];
    }
}

__attribute__((target("avx2"))) void mixRowsAvx2(const uint32_t* top, const uint32_t* bottom, int f, int to, uint16_t* line) {
    const __m256i zero = _mm256_setzero_si256(), wTop = _mm256_set1_epi16(int16_t(128 - f)), wBottom = _mm256_set1_epi16(int16_t(f));
    int x = 0;
    for (; x + 8 <= to; x += 8) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(top + x));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bottom + x));
        // Pixels 0, 1 | 4, 5 and 2, 3 | 6, 7 (the unpacking works within each half), put back in order.
        const __m256i lo = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(a, zero), wTop), _mm256_mullo_epi16(_mm256_unpacklo_epi8(b, zero), wBottom));
        const __m256i hi = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(a, zero), wTop), _mm256_mullo_epi16(_mm256_unpackhi_epi8(b, zero), wBottom));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(line + x * 4), _mm256_permute2x128_si256(lo, hi, 0x20));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(line + x * 4 + 16), _mm256_permute2x128_si256(lo, hi, 0x31));
    }
    mixRowsSse2(top, bottom, f, x, to, line);
}

// Output pixels [i, to) of a mixed row: each one's pair of neighbours, word
// beside word, weighted, summed and divided by 128 x 128.
void spreadSse2(const uint16_t* line, const int* firsts, const int16_t* weights, int i, int to, uint32_t* out) {
    auto pixel = [&](int k) {
        const __m128i pair = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + firsts[k] * 4));
        const __m128i sides = _mm_unpacklo_epi16(pair, _mm_srli_si128(pair, 8));
        return _mm_srli_epi32(_mm_madd_epi16(sides, _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + k * 8))), 14);
    };
    for (; i + 2 <= to; i += 2) {
        const __m128i words = _mm_packs_epi32(pixel(i), pixel(i + 1));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(words, words));
    }
    if (i < to) {
        const __m128i words = _mm_packs_epi32(pixel(i), _mm_setzero_si128());
        out[i] = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
    }
}

// Two output pixels of a spread row, one in each half: their weighted sums, not yet divided.
__attribute__((target("avx2"), always_inline)) inline __m256i twoWordsAvx2(const uint16_t* line, const int* firsts, const int16_t* weights, int k) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + firsts[k] * 4));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + firsts[k + 1] * 4));
    const __m256i pairs = _mm256_inserti128_si256(_mm256_castsi128_si256(a), b, 1);
    const __m256i sides = _mm256_unpacklo_epi16(pairs, _mm256_srli_si256(pairs, 8));
    return _mm256_madd_epi16(sides, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights + k * 8)));
}

__attribute__((target("avx2"))) void spreadAvx2(const uint16_t* line, const int* firsts, const int16_t* weights, int to, uint32_t* out) {
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    int i = 0;
    for (; i + 4 <= to; i += 4) {
        // Halves hold pixels 0, 2 and 1, 3 once packed: put back in order.
        const __m256i words = _mm256_packs_epi32(_mm256_srli_epi32(twoWordsAvx2(line, firsts, weights, i), 14),
                                                 _mm256_srli_epi32(twoWordsAvx2(line, firsts, weights, i + 2), 14));
        const __m256i bytes = _mm256_permutevar8x32_epi32(_mm256_packus_epi16(words, words), order);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm256_castsi256_si128(bytes));
    }
    spreadSse2(line, firsts, weights, i, to, out);
}

// A source row along the row first: each output column's pair of
// neighbours weighted, summed, kept whole in four 16-bit words a pixel (no
// byte times 128 - f plus one times f passes 255 x 128). `line` holds the
// row's bytes as words.
void spreadWordsSse2(const uint16_t* line, const int* firsts, const int16_t* weights, int i, int to, uint16_t* out) {
    auto pixel = [&](int k) {
        const __m128i pair = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + firsts[k] * 4));
        const __m128i sides = _mm_unpacklo_epi16(pair, _mm_srli_si128(pair, 8));
        return _mm_madd_epi16(sides, _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + k * 8)));
    };
    for (; i + 2 <= to; i += 2) _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i * 4), _mm_packs_epi32(pixel(i), pixel(i + 1)));
    if (i < to) _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i * 4), _mm_packs_epi32(pixel(i), pixel(i)));
}

// A source row spread along the row straight from its bytes, a group of up
// to eight output columns at a time: the group's first neighbours are picked
// from the eight (or sixteen) pixels from its first one on, their second
// neighbours from those one pixel further, and each byte pair weighted
// (127 - f, f) with the first byte once more added (no sum passes 255 x 128).
// The group's picks are in the order the unpacking wants: columns 0, 1, 4,
// 5, 2, 3, 6, 7.
template <int kWindow>
__attribute__((target("avx2"), always_inline)) inline void spreadGroupAvx2(const uint32_t* p, const int* picks, const int8_t* weights, uint16_t* out) {
    const __m256i at = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(picks));
    auto pick = [&](const uint32_t* q) __attribute__((target("avx2"), always_inline)) {
        const __m256i low = _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(q)), at);
        if (kWindow == 8) return low;
        const __m256i high = _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(q + 8)), at);
        return _mm256_castps_si256(_mm256_blendv_ps(_mm256_castsi256_ps(low), _mm256_castsi256_ps(high), _mm256_castsi256_ps(_mm256_slli_epi32(at, 28))));
    };
    const __m256i first = pick(p), second = pick(p + 1), zero = _mm256_setzero_si256();
    const __m256i w0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights));
    const __m256i w1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights + 32));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out),
                        _mm256_add_epi16(_mm256_maddubs_epi16(_mm256_unpacklo_epi8(first, second), w0), _mm256_unpacklo_epi8(first, zero)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 16),
                        _mm256_add_epi16(_mm256_maddubs_epi16(_mm256_unpackhi_epi8(first, second), w1), _mm256_unpackhi_epi8(first, zero)));
}

// The groups of a row's pw columns, from each column's first neighbour
// (`firsts`, rising, with eight past the last beyond any group's pixels) and
// its eight byte weights: each group as many columns, up to eight, as have
// their first neighbour among the `window` pixels from its first one's on.
// Its picks hold the eight columns' from its first on, those past its own
// too (their words are written again by the next group), in the order
// spreadGroupAvx2() wants; `starts` where its first column's words begin
// in a spread row. Gives the number of groups.
__attribute__((target("avx2"))) int groupsAvx2(const int* firsts, const uint64_t* weights, int pw, int window, int* bases, int* starts, int* picks,
                                               int8_t* byteWeights) {
    const __m256i order = _mm256_setr_epi32(0, 1, 4, 5, 2, 3, 6, 7);
    int g = 0;
    for (int x = 0; x < pw; ++g) {
        const int base = firsts[x];
        const __m256i eight = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(firsts + x));
        const int inside = _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpgt_epi32(_mm256_set1_epi32(base + window), eight)));
        bases[g] = base, starts[g] = x * 4;
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(picks + g * 8), _mm256_sub_epi32(_mm256_permutevar8x32_epi32(eight, order), _mm256_set1_epi32(base)));
        const __m256i* from = reinterpret_cast<const __m256i*>(weights + x);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(byteWeights + g * 64), _mm256_loadu_si256(from));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(byteWeights + g * 64 + 32), _mm256_loadu_si256(from + 1));
        // The columns inside come first (the neighbours rise).
        x += __builtin_ctz(~unsigned(inside));
    }
    return g;
}

// Of the taps (first and f, one after the other) of a row's columns, eight
// at a time: each column's first neighbour and its byte weights (127 - f, f)
// four times over. Gives how many columns it did (a multiple of eight).
__attribute__((target("avx2"))) int columnsAvx2(const int* taps, int pw, int* firsts, uint64_t* weights) {
    const __m256i apart = _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7);
    int x = 0;
    for (; x + 8 <= pw; x += 8) {
        // Firsts 0..3 | fs 0..3 and firsts 4..7 | fs 4..7.
        const __m256i a = _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(taps + x * 2)), apart);
        const __m256i b = _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(taps + x * 2 + 8)), apart);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(firsts + x), _mm256_permute2x128_si256(a, b, 0x20));
        const __m256i f = _mm256_permute2x128_si256(a, b, 0x31);
        const __m256i pair = _mm256_or_si256(_mm256_sub_epi32(_mm256_set1_epi32(127), f), _mm256_slli_epi32(f, 8));
        const __m256i four = _mm256_or_si256(pair, _mm256_slli_epi32(pair, 16));
        // Columns 0, 1 | 4, 5 and 2, 3 | 6, 7, put back in order.
        const __m256i lo = _mm256_unpacklo_epi32(four, four), hi = _mm256_unpackhi_epi32(four, four);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(weights + x), _mm256_permute2x128_si256(lo, hi, 0x20));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(weights + x + 4), _mm256_permute2x128_si256(lo, hi, 0x31));
    }
    return x;
}

// A whole row of groups, each written at its first column (eight columns'
// words, those past the group's own written again by the next); those whose
// pixels reach the row's end (or past it, weighted 0) read a copy of its
// last pixels with room after them.
template <int kWindow>
__attribute__((target("avx2"), always_inline)) inline void spreadBytesAvx2(const uint32_t* row, int sw, const int* bases, const int* starts, const int* picks,
                                                                           const int8_t* weights, int groups, int tailFrom, uint16_t* out) {
    int g = 0;
    for (; g < tailFrom; ++g) spreadGroupAvx2<kWindow>(row + bases[g], picks + g * 8, weights + g * 64, out + starts[g]);
    if (g == groups) return;
    // The row's last sw - from pixels (no more than kWindow), cleared ones
    // after them: as far as a group from any of them reads.
    alignas(32) uint32_t tail[2 * kWindow];
    const int from = bases[g];
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    for (int k = 0; k < 2 * kWindow; k += 8)
        _mm256_store_si256(reinterpret_cast<__m256i*>(tail + k),
                           _mm256_maskload_epi32(reinterpret_cast<const int*>(row + from + k), _mm256_cmpgt_epi32(_mm256_set1_epi32(sw - from - k), lanes)));
    for (; g < groups; ++g) spreadGroupAvx2<kWindow>(tail + (bases[g] - from), picks + g * 8, weights + g * 64, out + starts[g]);
}

// Output pixels [x, to) of two rows spread along the row, weighted 128 - f
// and f, summed and divided by 128 x 128.
void mixSpreadSse2(const uint16_t* top, const uint16_t* bottom, int f, int x, int to, uint32_t* out) {
    const __m128i w = _mm_set1_epi32(int(uint32_t(uint16_t(f)) << 16 | uint16_t(128 - f)));
    auto two = [&](int k) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + k * 4));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + k * 4));
        const __m128i lo = _mm_srli_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(a, b), w), 14);
        const __m128i hi = _mm_srli_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(a, b), w), 14);
        const __m128i words = _mm_packs_epi32(lo, hi);
        return _mm_packus_epi16(words, words);
    };
    for (; x + 2 <= to; x += 2) _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x), two(x));
    if (x < to) {
        const __m128i a = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(top + x * 4));
        const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bottom + x * 4));
        const __m128i sum = _mm_srli_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(a, b), w), 14);
        const __m128i words = _mm_packs_epi32(sum, sum);
        out[x] = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
    }
}

// (Both rows hold room for eight pixels past the last: the last few are made
// as eight, and only theirs kept.) With kOnSourceRow (f 0) only the top row
// is read: its words in 128ths, divided.
template <bool kOnSourceRow>
__attribute__((target("avx2"), always_inline)) inline void mixSpreadRowsAvx2(const uint16_t* top, const uint16_t* bottom, int f, int to, uint32_t* out) {
    const __m256i w = _mm256_set1_epi32(int(uint32_t(uint16_t(f)) << 16 | uint16_t(128 - f)));
    // Four pixels' words (pixels 0, 1 | 2, 3 in the halves) mixed and packed
    // into words again, pixels 0, 1 | 2, 3.
    auto four = [&](int k) __attribute__((target("avx2"), always_inline)) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(top + k * 4));
        if (kOnSourceRow) return _mm256_srli_epi16(a, 7);
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bottom + k * 4));
        const __m256i lo = _mm256_srli_epi32(_mm256_madd_epi16(_mm256_unpacklo_epi16(a, b), w), 14);
        const __m256i hi = _mm256_srli_epi32(_mm256_madd_epi16(_mm256_unpackhi_epi16(a, b), w), 14);
        return _mm256_packs_epi32(lo, hi);
    };
    // Bytes of pixels 0, 1, 4, 5 | 2, 3, 6, 7, put back in order.
    auto eight = [&](int k) __attribute__((target("avx2"), always_inline)) {
        return _mm256_permute4x64_epi64(_mm256_packus_epi16(four(k), four(k + 4)), 0xD8);
    };
    int x = 0;
    for (; x + 8 <= to; x += 8) _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), eight(x));
    if (x < to) {
        const __m256i kept = _mm256_cmpgt_epi32(_mm256_set1_epi32(to - x), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
        _mm256_maskstore_epi32(reinterpret_cast<int*>(out + x), kept, eight(x));
    }
}

// A row's bytes as words, for spreadWords*(); a word of room past it (read with weight 0).
void widenRow(const uint32_t* row, int w, uint16_t* line) {
    const __m128i zero = _mm_setzero_si128();
    int x = 0;
    for (; x + 4 <= w; x += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(line + x * 4), _mm_unpacklo_epi8(p, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(line + x * 4 + 8), _mm_unpackhi_epi8(p, zero));
    }
    for (; x < w; ++x)
        for (int k = 0; k < 4; ++k) line[x * 4 + k] = uint16_t(row[x] >> (8 * k) & 0xFF);
}

// Whether every pixel of a row is its first one's colour, four at a time.
bool oneColour(const uint32_t* row, int w) {
    const __m128i first = _mm_set1_epi32(int(row[0]));
    int x = 0;
    for (; x + 4 <= w; x += 4)
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x)), first)) != 0xFFFF) return false;
    for (; x < w; ++x)
        if (row[x] != row[0]) return false;
    return true;
}

// A row of one pixel, sixteen at a time.
__attribute__((target("avx2"))) void fillRowAvx2(uint32_t* out, int n, uint32_t pixel) {
    const __m256i eight = _mm256_set1_epi32(int(pixel));
    int x = 0;
    for (; x + 16 <= n; x += 16) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), eight);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x + 8), eight);
    }
    for (; x + 8 <= n; x += 8) _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), eight);
    for (; x < n; ++x) out[x] = pixel;
}

// Two pixels weighted 128 - f and f: what the stretch makes of two rows of
// one colour each (along the row each is its own colour times 128).
uint32_t mixPixels(uint32_t top, uint32_t bottom, int f) {
    uint32_t out = 0;
    for (int k = 0; k < 32; k += 8) out |= (((top >> k & 0xFF) * uint32_t(128 - f) + (bottom >> k & 0xFF) * uint32_t(f)) >> 7) << k;
    return out;
}

// Whether every pixel of a row is its first one's colour, eight at a time.
__attribute__((target("avx2"), always_inline)) inline bool oneColourAvx2(const uint32_t* row, int w) {
    const __m256i first = _mm256_set1_epi32(int(row[0]));
    int x = 0;
    for (; x + 8 <= w; x += 8)
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + x)), first)) != -1) return false;
    if (x == w) return true;
    const __m256i in = _mm256_cmpgt_epi32(_mm256_set1_epi32(w - x), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    const __m256i same = _mm256_cmpeq_epi32(_mm256_maskload_epi32(reinterpret_cast<const int*>(row + x), in), first);
    return _mm256_movemask_epi8(_mm256_or_si256(same, _mm256_xor_si256(in, _mm256_set1_epi32(-1)))) == -1;
}

// A row's groups (LinearStretch::pickGroups()) as spreadBytesAvx2() reads them.
struct ByteGroups {
    const int *bases, *starts, *picks;
    const int8_t* weights;
    int groups, tailFrom;
};

// The part's ph rows (`rows`, each at dstPitch in `dst`, pw pixels) along
// the row first, from the bytes, each source row spread once into one of
// the two `spread` rows; a row between two source rows of one colour each
// is filled. `plain` knows (1, 0) or not yet (-1) whether each source row is
// of one colour.
template <int kWindow>
__attribute__((target("avx2"))) void alongBytesAvx2(const uint32_t* src, int srcPitch, int sw, const LinearStretch::Tap* rows, int ph, const ByteGroups& g,
                                                    int8_t* plain, uint16_t* const spread[2], uint32_t* dst, int dstPitch, int pw) {
    int held[2] = {-1, -1};
    auto spreadRow = [&](int row) __attribute__((target("avx2"), always_inline)) -> const uint16_t* {
        for (int k = 0; k < 2; ++k)
            if (held[k] == row) return spread[k];
        // The slot of the row further up: rows are asked for top to bottom.
        const int k = held[0] < held[1] ? 0 : 1;
        held[k] = row;
        spreadBytesAvx2<kWindow>(src + static_cast<long>(row) * srcPitch, sw, g.bases, g.starts, g.picks, g.weights, g.groups, g.tailFrom, spread[k]);
        return spread[k];
    };
    auto isPlain = [&](int row) __attribute__((target("avx2"), always_inline)) {
        int8_t& known = plain[row];
        if (known < 0) known = oneColourAvx2(src + static_cast<long>(row) * srcPitch, sw) ? 1 : 0;
        return known == 1;
    };
    for (int y = 0; y < ph; ++y) {
        const LinearStretch::Tap t = rows[y];
        uint32_t* out = dst + static_cast<long>(y) * dstPitch;
        if (isPlain(t.first) && (t.f == 0 || isPlain(t.first + 1))) {
            const uint32_t* top = src + static_cast<long>(t.first) * srcPitch;
            fillRowAvx2(out, pw, mixPixels(top[0], t.f > 0 ? top[srcPitch] : top[0], t.f));
            continue;
        }
        const uint16_t* top = spreadRow(t.first);
        if (t.f == 0) mixSpreadRowsAvx2<true>(top, top, 0, pw, out);
        else mixSpreadRowsAvx2<false>(top, spreadRow(t.first + 1), t.f, pw, out);
    }
}

} // namespace

void useWideStretch(bool on) { wide() = on && __builtin_cpu_supports("avx2"); }

LinearStretch::LinearStretch() {
    constexpr size_t kPixels = 1024;
    taps_.reserve(kPixels);
    rows_.reserve(kPixels);
    firsts_.reserve(kPixels);
    weights_.reserve(kPixels * 8);
    line_.resize(kPixels * 4 + 8);
    for (auto& row : spread_) row.resize(kPixels * 4 + 32);
    bases_.reserve(kPixels);
    starts_.reserve(kPixels);
    picks_.reserve(kPixels * 8);
    byteWeights_.reserve(kPixels * 64);
    oneColour_.reserve(kPixels);
}

namespace {

// Output pixel i's centre, (i + 0.5) * from / to - 0.5 source pixels, in 16.16:
// the first of the two it reads and the second's weight.
struct TapWalk {
    int64_t step, start;
    int from;
    TapWalk(int from, int to)
        : step((int64_t(from) << 16) / to), start(((int64_t(1) << 15) * from + to / 2) / to - (int64_t(1) << 15)), from(from) {}
    void at(int64_t pos, int& first, int& f) const {
        first = 0, f = 0;
        if (pos < 0) return;
        first = int(pos >> 16);
        f = int(pos >> 9) & 127;
        if (first > from - 2) first = from - 1, f = 0;
    }
};

// TapWalk::at() for eight positions from `pos` on, a step apart, into
// eight taps (first and f, one after the other); the positions in 32 bits.
__attribute__((target("avx2"))) void eightTapsAvx2(int32_t pos, int32_t step, int from, int* out) {
    const __m256i at = _mm256_add_epi32(_mm256_set1_epi32(pos), _mm256_mullo_epi32(_mm256_set1_epi32(step), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7)));
    const __m256i before = _mm256_srai_epi32(at, 31), last = _mm256_set1_epi32(from - 1);
    __m256i first = _mm256_andnot_si256(before, _mm256_srai_epi32(at, 16));
    __m256i f = _mm256_andnot_si256(before, _mm256_and_si256(_mm256_srli_epi32(at, 9), _mm256_set1_epi32(127)));
    const __m256i past = _mm256_cmpgt_epi32(first, _mm256_set1_epi32(from - 2));
    first = _mm256_blendv_epi8(first, last, past);
    f = _mm256_andnot_si256(past, f);
    // Taps 0, 1 | 4, 5 and 2, 3 | 6, 7, put back in order.
    const __m256i lo = _mm256_unpacklo_epi32(first, f), hi = _mm256_unpackhi_epi32(first, f);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_permute2x128_si256(lo, hi, 0x20));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 8), _mm256_permute2x128_si256(lo, hi, 0x31));
}

} // namespace

void LinearStretch::taps(int from, int to, int begin, int count, std::vector<Tap>& out) {
    if (out.size() < size_t(count)) out.resize(size_t(count));
    const TapWalk walk(from, to);
    int64_t pos = walk.start + walk.step * begin;
    int i = 0;
    // Eight at a time where the positions fit in 32 bits.
    if (wide() && pos + walk.step * (count + 8) < INT32_MAX)
        for (; i + 8 <= count; i += 8, pos += walk.step * 8) eightTapsAvx2(int32_t(pos), int32_t(walk.step), from, &out[size_t(i)].first);
    for (; i < count; ++i, pos += walk.step) walk.at(pos, out[size_t(i)].first, out[size_t(i)].f);
}

void LinearStretch::readingOnly(int from, int to, int lo, int hi, int& first, int& last) {
    first = last = 0;
    if (from <= 0 || to <= 0 || lo >= hi) return;
    const TapWalk walk(from, to);
    // The lowest and the highest pixel each output pixel reads grow with it:
    // the first that reads none below `lo`, the first that reads one at `hi` or past it.
    auto lowest = [&](int i) {
        int p = 0, f = 0;
        walk.at(walk.start + walk.step * i, p, f);
        return p;
    };
    auto highest = [&](int i) {
        int p = 0, f = 0;
        walk.at(walk.start + walk.step * i, p, f);
        return f > 0 ? p + 1 : p;
    };
    auto firstWhere = [to](auto holds) {
        int a = 0, b = to;
        while (a < b) {
            const int m = (a + b) / 2;
            if (holds(m)) b = m;
            else a = m + 1;
        }
        return a;
    };
    first = firstWhere([&](int i) { return lowest(i) >= lo; });
    last = std::max(first, firstWhere([&](int i) { return highest(i) >= hi; }));
}

void LinearStretch::spreadWeights(int pw) {
    if (wordsFor_ == tapsFor_) return;
    wordsFor_ = tapsFor_;
    firsts_.resize(size_t(pw));
    weights_.resize(size_t(pw) * 8);
    for (size_t x = 0; x < firsts_.size(); ++x) {
        firsts_[x] = taps_[x].first;
        for (size_t k = 0; k < 8; k += 2) weights_[x * 8 + k] = int16_t(128 - taps_[x].f), weights_[x * 8 + k + 1] = int16_t(taps_[x].f);
    }
}

void LinearStretch::pickGroups(int window, int pw) {
    if (bytesFor_ == tapsFor_ && window_ == window) return;
    bytesFor_ = tapsFor_, window_ = window;
    // Each column's first neighbour and byte weights; eight past the part
    // whose neighbours lie beyond any group's pixels.
    const size_t room = size_t(pw) + 8;
    // (The tables only grow: no clearing of room made before.)
    if (columnFirsts_.size() < room) columnFirsts_.resize(room), columnWeights_.resize(room);
    const int eights = columnsAvx2(&taps_[0].first, pw, columnFirsts_.data(), columnWeights_.data());
    for (size_t x = size_t(eights); x < size_t(pw); ++x) {
        const uint32_t f = uint32_t(taps_[x].f);
        columnFirsts_[x] = taps_[x].first;
        columnWeights_[x] = uint64_t((127 - f) | f << 8) * 0x0001000100010001ull;
    }
    std::fill_n(columnFirsts_.begin() + pw, 8, 1 << 29);
    // At most a group a column.
    if (bases_.size() < size_t(pw)) bases_.resize(size_t(pw)), starts_.resize(size_t(pw)), picks_.resize(size_t(pw) * 8), byteWeights_.resize(size_t(pw) * 64);
    groups_ = groupsAvx2(columnFirsts_.data(), columnWeights_.data(), pw, window, bases_.data(), starts_.data(), picks_.data(), byteWeights_.data());
}

void LinearStretch::rowColours(const uint32_t* src, int srcPitch, int sh, uint32_t* out, int dh) {
    if (sh <= 0 || dh <= 0) return;
    if (const Span rows{sh, dh, 0, dh}; !(rows == rowsFor_)) taps(sh, dh, 0, dh, rows_), rowsFor_ = rows;
    // As stretch() fills a row between two rows of one colour each.
    for (int y = 0; y < dh; ++y) {
        const Tap& t = rows_[size_t(y)];
        const uint32_t* top = src + static_cast<long>(t.first) * srcPitch;
        out[y] = mixPixels(top[0], t.f > 0 ? top[srcPitch] : top[0], t.f);
    }
}

void LinearStretch::stretch(const uint32_t* src, int srcPitch, int sw, int sh, uint32_t* dst, int dstPitch, int dw, int dh) {
    stretchPart(src, srcPitch, sw, sh, dw, dh, 0, 0, dw, dh, dst, dstPitch);
}

void LinearStretch::stretchPart(const uint32_t* src, int srcPitch, int sw, int sh, int dw, int dh, int px, int py, int pw, int ph, uint32_t* dst,
                                int dstPitch) {
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
    px = std::max(px, 0), py = std::max(py, 0);
    pw = std::min(pw, dw - px), ph = std::min(ph, dh - py);
    if (pw <= 0 || ph <= 0) return;
    // Only the part's columns and rows: where each reads.
    // (Parts of one size one after another, a panel's like pieces, find them made.)
    if (const Span columns{sw, dw, px, pw}; !(columns == tapsFor_)) taps(sw, dw, px, pw, taps_), tapsFor_ = columns;
    if (const Span rows{sh, dh, py, ph}; !(rows == rowsFor_)) taps(sh, dh, py, ph, rows_), rowsFor_ = rows;
    const bool avx2 = wide();
    // An output row between two source rows of one colour each (a panel's
    // middle, shaded from top to bottom) is one colour too: filled, not stretched.
    oneColour_.assign(size_t(sh), -1);
    auto filled = [&](int y) {
        const Tap& t = rows_[size_t(y)];
        auto plain = [&](int row) {
            int8_t& known = oneColour_[size_t(row)];
            if (known < 0) known = oneColour(src + static_cast<long>(row) * srcPitch, sw) ? 1 : 0;
            return known == 1;
        };
        if (!plain(t.first) || (t.f > 0 && !plain(t.first + 1))) return false;
        const uint32_t* top = src + static_cast<long>(t.first) * srcPitch;
        const uint32_t pixel = mixPixels(top[0], t.f > 0 ? top[srcPitch] : top[0], t.f);
        uint32_t* out = dst + static_cast<long>(y) * dstPitch;
        if (avx2) return fillRowAvx2(out, pw, pixel), true;
        const __m128i four = _mm_set1_epi32(int(pixel));
        int x = 0;
        for (; x + 4 <= pw; x += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), four);
        for (; x < pw; ++x) out[x] = pixel;
        return true;
    };
    // The four weighted bytes' sum is the same whichever way is mixed first:
    // along the row first where fewer rows are spread so (a picture grown
    // taller, a panel's middle), each source row spread once.
    int sourceRows = 0;
    for (int y = 0, last = -1; y < ph; ++y) {
        const Tap& t = rows_[size_t(y)];
        const int upTo = t.f > 0 ? t.first + 1 : t.first;
        sourceRows += std::max(0, upTo - std::max(last, t.first - 1));
        last = std::max(last, upTo);
    }
    // Spread from the bytes (with AVX2): a group's columns' first neighbours
    // among eight pixels are eight columns of a picture grown, fewer of one
    // shrunk; among sixteen (dearer) eight of one shrunk to half.
    const int window = sw * 5 <= dw * 7 ? 8 : 16, columns = std::clamp((window - 1) * dw / sw + 1, 1, 8);
    const long long groupCost = (window == 8 ? 20 : 30) * ((pw + columns - 1) / columns);
    // In instructions a pixel, about: spreading words 13, mixing rows 1.5,
    // mixing spread rows 2.5, widening 0.5; spreading bytes 20 or 30 a group.
    const long long rowsFirst = 15LL * sw * ph + 130LL * pw * ph;
    const long long alongFirst = avx2 ? 10 * groupCost * sourceRows + 25LL * pw * ph : 130LL * sourceRows * pw + 25LL * pw * ph + 5LL * sourceRows * sw;
    const bool bytes = alongFirst < rowsFirst && avx2;
    if (bytes) pickGroups(window, pw);
    else spreadWeights(pw);
    if (alongFirst < rowsFirst) {
        // A group writes eight columns' words: room for the last one's past the part.
        if (spread_[0].size() < size_t(pw) * 4 + 32) spread_[0].resize(size_t(pw) * 4 + 32), spread_[1].resize(size_t(pw) * 4 + 32);
        if (bytes) {
            int tailFrom = groups_;
            while (tailFrom > 0 && bases_[size_t(tailFrom - 1)] + window + 1 > sw) --tailFrom;
            const ByteGroups groups{bases_.data(), starts_.data(), picks_.data(), byteWeights_.data(), groups_, tailFrom};
            uint16_t* const spread[2] = {spread_[0].data(), spread_[1].data()};
            if (window == 8) alongBytesAvx2<8>(src, srcPitch, sw, rows_.data(), ph, groups, oneColour_.data(), spread, dst, dstPitch, pw);
            else alongBytesAvx2<16>(src, srcPitch, sw, rows_.data(), ph, groups, oneColour_.data(), spread, dst, dstPitch, pw);
            return;
        }
        // Room for a pair read from the last pixel: the words past it are weighted 0.
        if (line_.size() < size_t(sw) * 4 + 8) line_.resize(size_t(sw) * 4 + 8);
        int held[2] = {-1, -1};
        auto spreadRow = [&](int row) -> const uint16_t* {
            for (int k = 0; k < 2; ++k)
                if (held[k] == row) return spread_[size_t(k)].data();
            // The slot of the row further up: rows are asked for top to bottom.
            const int k = held[0] < held[1] ? 0 : 1;
            held[k] = row;
            uint16_t* out = spread_[size_t(k)].data();
            widenRow(src + static_cast<long>(row) * srcPitch, sw, line_.data());
            spreadWordsSse2(line_.data(), firsts_.data(), weights_.data(), 0, pw, out);
            return out;
        };
        for (int y = 0; y < ph; ++y) {
            if (filled(y)) continue;
            const Tap& t = rows_[size_t(y)];
            const uint16_t* top = spreadRow(t.first);
            const uint16_t* bottom = t.f > 0 ? spreadRow(t.first + 1) : top;
            uint32_t* out = dst + static_cast<long>(y) * dstPitch;
            mixSpreadSse2(top, bottom, t.f, 0, pw, out);
        }
        return;
    }
    if (line_.size() < size_t(sw) * 4 + 8) line_.resize(size_t(sw) * 4 + 8);
    for (int y = 0; y < ph; ++y) {
        if (filled(y)) continue;
        // The two source rows mixed first, along the row; then along the row.
        const Tap& t = rows_[size_t(y)];
        const uint32_t* top = src + static_cast<long>(t.first) * srcPitch;
        const uint32_t* bottom = t.f > 0 ? top + srcPitch : top;
        uint32_t* out = dst + static_cast<long>(y) * dstPitch;
        if (avx2) {
            mixRowsAvx2(top, bottom, t.f, sw, line_.data());
            spreadAvx2(line_.data(), firsts_.data(), weights_.data(), pw, out);
        } else {
            mixRowsSse2(top, bottom, t.f, 0, sw, line_.data());
            spreadSse2(line_.data(), firsts_.data(), weights_.data(), 0, pw, out);
        }
    }
}

} // namespace engine
