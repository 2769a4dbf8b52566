#include "platform/render/MovedQuads.hpp"

#include <algorithm>

namespace engine {

namespace {

// Below this many pixels moving them costs about what finding them does.
constexpr long long kMinMovedPixels = 64 * 64;

long long pixelsOf(const PixelRect& r) { return r.w > 0 && r.h > 0 ? (long long)r.w * r.h : 0; }

PixelRect shifted(const PixelRect& r, int dx, int dy) { return {r.x + dx, r.y + dy, r.w, r.h}; }

PixelRect bounding(const PixelRect& a, const PixelRect& b) {
    if (pixelsOf(a) == 0) return b;
    if (pixelsOf(b) == 0) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

// The largest part of `r` that `hole` does not touch: the rows above or
// below it, or the columns left or right of it.
PixelRect around(const PixelRect& r, const PixelRect& hole) {
    if (!overlaps(r, hole)) return r;
    const PixelRect parts[4] = {{r.x, r.y, r.w, hole.y - r.y},
                                {r.x, hole.y + hole.h, r.w, r.y + r.h - (hole.y + hole.h)},
                                {r.x, r.y, hole.x - r.x, r.h},
                                {hole.x + hole.w, r.y, r.x + r.w - (hole.x + hole.w), r.h}};
    PixelRect best{};
    for (const PixelRect& p : parts)
        if (pixelsOf(p) > pixelsOf(best)) best = p;
    return best;
}

// `now` is `was` moved by whole pixels, drawn with the same pixels; the
// first of a group sets the offset (`first`), the others must keep it. One
// too small to show a pixel moves with any.
bool movedAlike(const RecordedQuad& was, const RecordedQuad& now, bool first, int& dx, int& dy) {
    if (!was.upright || !now.upright || was.texture != now.texture || !was.cutsExactly || !now.cutsExactly) return false;
    if (was.prescaled != now.prescaled || was.solid != now.solid || was.clipped != now.clipped || (now.clipped && !(was.clip == now.clip)))
        return false;
    if (was.box.w != now.box.w || was.box.h != now.box.h) return false;
    for (int i = 0; i < 4; ++i) {
        const QuadVertex &a = was.corners[i], &b = now.corners[i];
        if (a.uv.x != b.uv.x || a.uv.y != b.uv.y || !(a.color == b.color)) return false;
    }
    if (pixelsOf(now.box) == 0) return !first;
    if (first) {
        dx = now.box.x - was.box.x, dy = now.box.y - was.box.y;
        return true;
    }
    return now.box.x - was.box.x == dx && now.box.y - was.box.y == dy;
}

// The last frame's quads after the group, and this frame's after it that
// an area may not cut, keep `part` (in the last frame's place) to the
// largest rectangle they leave alone.
PixelRect leftAlone(PixelRect part, const std::vector<RecordedQuad>& before, const std::vector<RecordedQuad>& after, const MovedQuads& m,
                    size_t beforeEnd) {
    for (size_t k = beforeEnd; k < before.size() && pixelsOf(part) >= kMinMovedPixels; ++k) part = around(part, before[k].drawn);
    for (size_t j = m.end; j < after.size() && pixelsOf(part) >= kMinMovedPixels; ++j)
        if (!after[j].cutsExactly) part = around(part, shifted(after[j].bounds, -m.dx, -m.dy));
    return part;
}

// Where the group's last pixels can go: the part of `room` that the group
// covered in the last frame, which no other quad of that frame touched and
// no quad before the group touches now, inside every clip of the group.
PixelRect drawnAlone(const std::vector<RecordedQuad>& before, const std::vector<RecordedQuad>& after, const MovedQuads& m, size_t from,
                     const PixelRect& part0) {
    const size_t n = m.end - m.first;
    PixelRect part{};
    for (size_t t = 0; t < n; ++t) part = bounding(part, before[from + t].drawn);
    part = intersection(part, part0);
    for (size_t k = 0; k < from && pixelsOf(part) >= kMinMovedPixels; ++k) part = around(part, before[k].drawn);
    for (size_t j = 0; j < m.first && pixelsOf(part) >= kMinMovedPixels; ++j) part = around(part, shifted(after[j].drawn, -m.dx, -m.dy));
    return leftAlone(part, before, after, m, from + n);
}

// Or the part under the group's largest opaque quad (a dialog's face), in
// both frames: what lies under it there, the group's quads before it and
// any quad before the group, shows in neither.
PixelRect underOpaque(const std::vector<RecordedQuad>& before, const std::vector<RecordedQuad>& after, const MovedQuads& m, size_t from,
                      const PixelRect& part0) {
    const size_t n = m.end - m.first;
    PixelRect part{};
    for (size_t t = 0; t < n; ++t) {
        const RecordedQuad &was = before[from + t], &now = after[m.first + t];
        if (!was.covers || !now.covers) continue;
        const PixelRect both = intersection(was.covered, shifted(now.covered, -m.dx, -m.dy));
        if (pixelsOf(both) > pixelsOf(part)) part = both;
    }
    return leftAlone(intersection(part, part0), before, after, m, from + n);
}

// The larger of the two, in this frame's place; nothing when too small.
PixelRect movablePart(const std::vector<RecordedQuad>& before, const std::vector<RecordedQuad>& after, const MovedQuads& m, size_t from,
                      const PixelRect& room) {
    PixelRect part0 = intersection(room, shifted(room, -m.dx, -m.dy));
    for (size_t t = m.first; t < m.end && pixelsOf(part0) > 0; ++t)
        if (const RecordedQuad& q = after[t]; q.clipped) part0 = intersection(intersection(part0, q.clip), shifted(q.clip, -m.dx, -m.dy));
    const PixelRect alone = drawnAlone(before, after, m, from, part0), under = underOpaque(before, after, m, from, part0);
    const PixelRect& part = pixelsOf(under) > pixelsOf(alone) ? under : alone;
    return pixelsOf(part) >= kMinMovedPixels ? shifted(part, m.dx, m.dy) : PixelRect{};
}

} // namespace

MovedQuads findMovedQuads(const std::vector<RecordedQuad>& before, const std::vector<RecordedQuad>& after, const std::vector<int>& at,
                          const PixelRect& room) {
    MovedQuads best;
    long long bestPixels = kMinMovedPixels - 1;
    size_t bestFrom = 0;
    // Each run of quads not found in the last frame, against the quads of
    // the last frame between the same two found ones.
    for (size_t j = 0; j < after.size();) {
        if (at[j] >= 0) {
            ++j;
            continue;
        }
        const size_t from = j > 0 ? size_t(at[j - 1]) + 1 : 0;
        MovedQuads m;
        m.first = j;
        long long pixels = 0;
        while (j < after.size() && at[j] < 0 && from + (j - m.first) < before.size() &&
               movedAlike(before[from + (j - m.first)], after[j], j == m.first, m.dx, m.dy)) {
            pixels += pixelsOf(after[j].drawn);
            ++j;
        }
        m.end = j;
        if (pixels > bestPixels) best = m, bestPixels = pixels, bestFrom = from;
        while (j < after.size() && at[j] < 0) ++j;
        if (m.end == m.first) ++j;
    }
    if (best.end == best.first) return {};
    best.to = movablePart(before, after, best, bestFrom, room);
    return best;
}

void cutAreas(std::vector<PixelRect>& areas, const PixelRect& cut) {
    for (size_t i = areas.size(); i-- > 0;) {
        const PixelRect a = areas[i];
        if (!overlaps(a, cut)) continue;
        const int top = std::max(a.y, cut.y), bottom = std::min(a.y + a.h, cut.y + cut.h);
        const PixelRect parts[4] = {{a.x, a.y, a.w, cut.y - a.y},
                                    {a.x, cut.y + cut.h, a.w, a.y + a.h - (cut.y + cut.h)},
                                    {a.x, top, cut.x - a.x, bottom - top},
                                    {cut.x + cut.w, top, a.x + a.w - (cut.x + cut.w), bottom - top}};
        bool placed = false;
        for (const PixelRect& p : parts) {
            if (pixelsOf(p) == 0) continue;
            if (!placed) areas[i] = p, placed = true;
            else areas.push_back(p);
        }
        if (!placed) areas.erase(areas.begin() + std::ptrdiff_t(i));
    }
}

} // namespace engine
