#include "platform/render/PixelScale.hpp"

#include <emmintrin.h>

namespace engine {

LinearStretch::LinearStretch() {
    constexpr size_t kPixels = 1024;
    taps_.reserve(kPixels);
    rows_.reserve(kPixels);
    columns_.reserve(kPixels);
    line_.resize(kPixels * 4 + 8);
}

void LinearStretch::taps(int from, int to, std::vector<Tap>& out) {
    out.resize(size_t(to));
    // Output pixel i's centre, (i + 0.5) * from / to - 0.5 source pixels, in 16.16.
    const int64_t step = (int64_t(from) << 16) / to;
    int64_t at = ((int64_t(1) << 15) * from + to / 2) / to - (int64_t(1) << 15);
    for (int i = 0; i < to; ++i, at += step) {
        int first = 0, f = 0;
        if (at >= 0) {
            first = int(at >> 16);
            f = int(at >> 9) & 127;
            if (first > from - 2) first = from - 1, f = 0;
        }
        out[size_t(i)] = {first, f};
    }
}

void LinearStretch::stretch(const uint32_t* src, int srcPitch, int sw, int sh, uint32_t* dst, int dstPitch, int dw, int dh) {
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
    taps(sw, dw, taps_);
    columns_.resize(size_t(dw));
    for (size_t x = 0; x < columns_.size(); ++x) {
        columns_[x].first = taps_[x].first;
        for (int k = 0; k < 8; k += 2) columns_[x].weights[k] = int16_t(128 - taps_[x].f), columns_[x].weights[k + 1] = int16_t(taps_[x].f);
    }
    taps(sh, dh, rows_);
    // Room for a pair read from the last pixel: the words past it are weighted 0.
    if (line_.size() < size_t(sw) * 4 + 8) line_.resize(size_t(sw) * 4 + 8);
    const __m128i zero = _mm_setzero_si128();
    for (int y = 0; y < dh; ++y) {
        // The two source rows mixed first, along the row, in 16-bit words
        // (no byte times 128 - f plus one times f passes 255 x 128).
        const Tap& t = rows_[size_t(y)];
        const uint32_t* top = src + static_cast<long>(t.first) * srcPitch;
        const uint32_t* bottom = t.f > 0 ? top + srcPitch : top;
        const __m128i wTop = _mm_set1_epi16(int16_t(128 - t.f)), wBottom = _mm_set1_epi16(int16_t(t.f));
        uint16_t* line = line_.data();
        auto mix = [&](__m128i a, __m128i b, uint16_t* out, bool high) {
            const __m128i wa = high ? _mm_unpackhi_epi8(a, zero) : _mm_unpacklo_epi8(a, zero);
            const __m128i wb = high ? _mm_unpackhi_epi8(b, zero) : _mm_unpacklo_epi8(b, zero);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_add_epi16(_mm_mullo_epi16(wa, wTop), _mm_mullo_epi16(wb, wBottom)));
        };
        int x = 0;
        for (; x + 4 <= sw; x += 4) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + x));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + x));
            mix(a, b, line + x * 4, false);
            mix(a, b, line + x * 4 + 8, true);
        }
        for (; x + 2 <= sw; x += 2)
            mix(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(top + x)), _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bottom + x)),
                line + x * 4, false);
        if (x < sw) {
            alignas(16) uint16_t last[8];
            mix(_mm_cvtsi32_si128(int(top[x])), _mm_cvtsi32_si128(int(bottom[x])), last, false);
            for (int k = 0; k < 4; ++k) line[x * 4 + k] = last[k];
        }
        // Then along the row: each output pixel's pair of neighbours, word
        // beside word, weighted, summed and divided by 128 x 128.
        auto pixel = [&](const Column& c) {
            const __m128i pair = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + c.first * 4));
            const __m128i sides = _mm_unpacklo_epi16(pair, _mm_srli_si128(pair, 8));
            return _mm_srli_epi32(_mm_madd_epi16(sides, _mm_load_si128(reinterpret_cast<const __m128i*>(c.weights))), 14);
        };
        uint32_t* out = dst + static_cast<long>(y) * dstPitch;
        int i = 0;
        for (; i + 2 <= dw; i += 2) {
            const __m128i words = _mm_packs_epi32(pixel(columns_[size_t(i)]), pixel(columns_[size_t(i) + 1]));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(words, words));
        }
        if (i < dw) {
            const __m128i words = _mm_packs_epi32(pixel(columns_[size_t(i)]), zero);
            out[i] = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
        }
    }
}

} // namespace engine
