#include "platform/render/RecordedQuad.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <emmintrin.h>

#include "platform/render/Rounding.hpp"

namespace engine {

namespace {

PixelRect unite(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}


// More quads than the look-ahead gone at once (a board's pieces cleared in
// one frame) would leave every later quad unmatched, the whole screen drawn
// again: the earlier frame's later quads are found by their keys, and one
// is taken where the quads after it agree too (a sprite shown many times
// alike is not taken for the place the frames meet again). The index is a
// small open table (a frame where everything moves looks up every quad).
struct KeyIndex {
    std::vector<uint32_t> slots; // 1 + (index - from) of the first quad of a key; 0 when empty
    std::vector<uint32_t> next;  // the same for the next quad of that key
    size_t from = 0;
    unsigned shift = 64;

    size_t slotOf(const std::vector<RecordedQuad>& quads, uint64_t key) const {
        size_t h = size_t((key * 0x9E3779B97F4A7C15ull) >> shift);
        const size_t mask = slots.size() - 1;
        while (slots[h] != 0 && quads[from + slots[h] - 1].key() != key) h = (h + 1) & mask;
        return h;
    }
    void build(const std::vector<RecordedQuad>& quads, size_t first, size_t to) {
        from = first;
        size_t size = 16;
        shift = 60;
        while (size < 2 * (to - first)) size *= 2, --shift;
        slots.assign(size, 0);
        next.resize(to - first);
        for (size_t i = to; i-- > first;) {
            const size_t h = slotOf(quads, quads[i].key());
            next[i - first] = slots[h];
            slots[h] = uint32_t(i - first + 1);
        }
    }
};
thread_local KeyIndex g_index;

// The first index >= `from` in `before` (up to `endBefore`) where after[j] and
// the quads that follow it stand alike, or `endBefore`.
size_t farMatch(const std::vector<RecordedQuad>& before, const std::vector<RecordedQuad>& after, size_t from, size_t endBefore,
                size_t j, size_t endAfter) {
    constexpr size_t kAgreeing = 4, kCandidates = 8;
    uint32_t e = g_index.slots[g_index.slotOf(before, after[j].key())];
    while (e != 0 && g_index.from + e - 1 < from) e = g_index.next[e - 1];
    for (size_t tried = 0; e != 0 && tried < kCandidates; e = g_index.next[e - 1], ++tried) {
        const size_t k = g_index.from + e - 1;
        if (k >= endBefore) break;
        size_t n = 0;
        while (n < kAgreeing && j + n < endAfter && k + n < endBefore && before[k + n] == after[j + n]) ++n;
        if (n == kAgreeing || (n > 0 && j + n == endAfter)) return k;
    }
    return endBefore;
}

thread_local KeyIndex g_matchIndex;

} // namespace

namespace {
// The first of areas[from..] that meets `r` at least edge to edge (overlapping
// or alongside it, or touching it at a corner), or areas.size(): four areas
// at a time, with the test of one at a time.
size_t nextMeeting(const std::vector<PixelRect>& areas, const PixelRect& r, size_t from) {
    static_assert(sizeof(PixelRect) == 4 * sizeof(int), "an area is four ints");
    const size_t n = areas.size();
    const int rx1 = r.x + r.w, ry1 = r.y + r.h;
    size_t i = from;
    if (i + 4 <= n) {
        const __m128i left = _mm_set1_epi32(r.x), bottom = _mm_set1_epi32(r.y), right = _mm_set1_epi32(rx1), top = _mm_set1_epi32(ry1);
        for (; i + 4 <= n; i += 4) {
            const auto* at = reinterpret_cast<const __m128i*>(areas.data() + i);
            const __m128i a0 = _mm_loadu_si128(at), a1 = _mm_loadu_si128(at + 1), a2 = _mm_loadu_si128(at + 2), a3 = _mm_loadu_si128(at + 3);
            // Four areas' x, y, w and h, each in a register of its own.
            const __m128i xy01 = _mm_unpacklo_epi32(a0, a1), xy23 = _mm_unpacklo_epi32(a2, a3);
            const __m128i wh01 = _mm_unpackhi_epi32(a0, a1), wh23 = _mm_unpackhi_epi32(a2, a3);
            const __m128i x = _mm_unpacklo_epi64(xy01, xy23), y = _mm_unpackhi_epi64(xy01, xy23);
            const __m128i x1 = _mm_add_epi32(x, _mm_unpacklo_epi64(wh01, wh23)), y1 = _mm_add_epi32(y, _mm_unpackhi_epi64(wh01, wh23));
            const __m128i apart = _mm_or_si128(_mm_or_si128(_mm_cmpgt_epi32(x, right), _mm_cmpgt_epi32(left, x1)),
                                               _mm_or_si128(_mm_cmpgt_epi32(y, top), _mm_cmpgt_epi32(bottom, y1)));
            const int meeting = ~_mm_movemask_ps(_mm_castsi128_ps(apart)) & 0xF;
            if (meeting != 0) return i + size_t(__builtin_ctz(unsigned(meeting)));
        }
    }
    for (; i < n; ++i) {
        const PixelRect& a = areas[i];
        if ((a.x <= rx1) & (r.x <= a.x + a.w) & (a.y <= ry1) & (r.y <= a.y + a.h)) return i;
    }
    return n;
}
} // namespace

void addArea(std::vector<PixelRect>& areas, PixelRect r) {
    if (r.w <= 0 || r.h <= 0) return;
    // Rectangles come in runs from one place (the quads of one cell, a quad
    // where it was and where it is): one the last area holds adds nothing.
    if (!areas.empty() && inside(areas.back(), r)) return;
    // One that lies along a whole side of another makes one rectangle with
    // it, no larger than the two (a row of cells cleared at once).
    auto alongside = [](const PixelRect& a, const PixelRect& b) {
        return (a.y == b.y && a.h == b.h && (a.x + a.w == b.x || b.x + b.w == a.x)) ||
               (a.x == b.x && a.w == b.w && (a.y + a.h == b.y || b.y + b.h == a.y));
    };
    for (bool merged = true; merged;) {
        merged = false;
        // Overlapping or alongside, an area at least meets `r` edge to edge:
        // that one test turns away all the others.
        for (size_t i = nextMeeting(areas, r, 0); i < areas.size(); i = nextMeeting(areas, r, i + 1)) {
            const PixelRect& a = areas[i];
            if (inside(a, r)) {
                // The areas are disjoint and none lies along another, so
                // merged with it `r` would meet no other: it is `a`, moved last.
                std::swap(areas[i], areas.back());
                return;
            }
            if (overlaps(a, r) || alongside(a, r)) {
                r = unite(a, r);
                areas[i] = areas.back();
                areas.pop_back();
                merged = true;
                break;
            }
        }
    }
    areas.push_back(r);
}

void matchInOrder(const std::vector<RecordedQuad>& from, const std::vector<RecordedQuad>& in, std::vector<int>& at) {
    constexpr size_t kNear = 8, kAgreeing = 3, kCandidates = 16;
    at.assign(from.size(), -1);
    auto agrees = [&](size_t i, size_t k) {
        for (size_t n = 1; n <= kAgreeing; ++n)
            if (i + n >= from.size() || k + n >= in.size()) return true;
            else if (!(from[i + n] == in[k + n])) return false;
        return true;
    };
    bool indexed = false;
    size_t j = 0;
    for (size_t i = 0; i < from.size() && j < in.size(); ++i) {
        size_t k = j;
        while (k < in.size() && k < j + kNear && !(in[k] == from[i])) ++k;
        if (k < in.size() && k < j + kNear) {
            at[i] = int(k);
            j = k + 1;
            continue;
        }
        if (j + kNear >= in.size()) continue;
        if (!indexed) g_matchIndex.build(in, 0, in.size()), indexed = true;
        uint32_t e = g_matchIndex.slots[g_matchIndex.slotOf(in, from[i].key())];
        while (e != 0 && e - 1 < j + kNear) e = g_matchIndex.next[e - 1];
        for (size_t tried = 0; e != 0 && tried < kCandidates; e = g_matchIndex.next[e - 1], ++tried) {
            k = e - 1;
            if (in[k] == from[i] && agrees(i, k)) {
                at[i] = int(k);
                j = k + 1;
                break;
            }
        }
    }
}

RecordedQuad::RecordedQuad(TextureId tex, const QuadVertex c[4], const std::optional<PixelRect>& clipRect) : texture(tex) {
    float x0 = c[0].position.x, x1 = x0, y0 = c[0].position.y, y1 = y0;
    for (int i = 0; i < 4; ++i) {
        corners[i] = c[i];
        x0 = std::min(x0, c[i].position.x), x1 = std::max(x1, c[i].position.x);
        y0 = std::min(y0, c[i].position.y), y1 = std::max(y1, c[i].position.y);
    }
    // A pixel of margin: edges snap to the nearest pixel.
    const int bx = int(floored(x0)) - 1, by = int(floored(y0)) - 1;
    bounds = {bx, by, int(ceiled(x1)) + 1 - bx, int(ceiled(y1)) + 1 - by};
    clipped = clipRect.has_value();
    if (clipped) {
        clip = *clipRect;
        bounds = intersection(bounds, clip);
    }
    drawn = bounds;
    digest = keyOf(tex, c);
}

uint64_t RecordedQuad::keyOf(TextureId tex, const QuadVertex c[4]) {
    // Of the texture and the corners' places (quads that differ in nothing
    // else are rare): equal ones give equal digests, a zero of either sign
    // counting as +0.
    uint64_t d = tex;
    for (int i = 0; i < 4; ++i)
        for (float f : {c[i].position.x + 0.f, c[i].position.y + 0.f}) {
            uint32_t bits;
            std::memcpy(&bits, &f, 4);
            d = (d ^ bits) * 0x100000001B3ull;
        }
    return d;
}

bool RecordedQuad::same(const RecordedQuad& o) const {
    if (texture != o.texture || clipped != o.clipped || (clipped && !(clip == o.clip))) return false;
    // Every float of the corners (places, picture coordinates, colours)
    // compared as floats, four at a time: a zero of either sign alike, a NaN
    // like nothing.
    static_assert(sizeof(QuadVertex) == 8 * sizeof(float), "a corner is eight floats");
    const float* a = &corners[0].position.x;
    const float* b = &o.corners[0].position.x;
    __m128 all = _mm_cmpeq_ps(_mm_loadu_ps(a), _mm_loadu_ps(b));
    for (int k = 4; k < 32; k += 4) all = _mm_and_ps(all, _mm_cmpeq_ps(_mm_loadu_ps(a + k), _mm_loadu_ps(b + k)));
    return _mm_movemask_ps(all) == 0xF;
}

void holdWholeQuads(std::vector<PixelRect>& areas, const std::vector<RecordedQuad>& quads, const PixelRect& output) {
    for (bool grown = true; grown;) {
        grown = false;
        for (const RecordedQuad& q : quads) {
            if (q.cutsExactly) continue;
            const PixelRect b = intersection(q.bounds, output);
            for (const PixelRect& a : areas)
                if (overlaps(a, b) && !inside(a, b)) {
                    addArea(areas, b);
                    grown = true;
                    break;
                }
        }
    }
}

std::vector<PixelRect> changedAreas(const std::vector<RecordedQuad>& before, const std::vector<RecordedQuad>& after, const PixelRect& output) {
    std::vector<PixelRect> areas;
    changedAreas(before, after, output, areas);
    return areas;
}

void changedAreas(const std::vector<RecordedQuad>& before, const std::vector<RecordedQuad>& after, const PixelRect& output,
                  std::vector<PixelRect>& areas, std::vector<int>* at) {
    areas.clear();
    if (at) at->assign(after.size(), -1);
    size_t lead = 0;
    while (lead < before.size() && lead < after.size() && before[lead] == after[lead]) ++lead;
    size_t tail = 0;
    while (tail < before.size() - lead && tail < after.size() - lead && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    if (at) {
        for (size_t j = 0; j < lead; ++j) (*at)[j] = int(j);
        for (size_t t = 0; t < tail; ++t) (*at)[after.size() - 1 - t] = int(before.size() - 1 - t);
    }
    // Between the two runs: quads kept in the same order cost nothing; a quad
    // that is new, gone or moved in the order marks its bounds in both frames.
    constexpr size_t kLookAhead = 48;
    size_t i = lead;
    const size_t endBefore = before.size() - tail, endAfter = after.size() - tail;
    bool indexed = false;
    for (size_t j = lead; j < endAfter; ++j) {
        size_t k = i;
        while (k < endBefore && k < i + kLookAhead && !(before[k] == after[j])) ++k;
        if ((k >= endBefore || k >= i + kLookAhead) && i + kLookAhead < endBefore) {
            if (!indexed) g_index.build(before, i, endBefore), indexed = true;
            k = farMatch(before, after, i + kLookAhead, endBefore, j, endAfter);
        }
        if (k < endBefore) {
            for (; i < k; ++i) addArea(areas, intersection(before[i].bounds, output));
            if (at) (*at)[j] = int(k);
            ++i;
        } else {
            addArea(areas, intersection(after[j].bounds, output));
        }
    }
    for (; i < endBefore; ++i) addArea(areas, intersection(before[i].bounds, output));
}

} // namespace engine
