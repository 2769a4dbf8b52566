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

// `now` draws the pixels `was` drew, wherever it stands: the same picture
// part at the same size, colours and clip.
bool sameLook(const RecordedQuad& was, const RecordedQuad& now) {
    if (!was.upright || !now.upright || was.texture != now.texture || !was.cutsExactly || !now.cutsExactly) return false;
    if (was.prescaled != now.prescaled || was.solid != now.solid || was.clipped != now.clipped || (now.clipped && !(was.clip == now.clip)))
        return false;
    if (was.box.w != now.box.w || was.box.h != now.box.h) return false;
    for (int i = 0; i < 4; ++i) {
        const QuadVertex &a = was.corners[i], &b = now.corners[i];
        if (a.uv.x != b.uv.x || a.uv.y != b.uv.y || !(a.color == b.color)) return false;
    }
    return true;
}

// And stands `dx`, `dy` from where `was` stood; one too small to show a pixel moves with any.
bool movedBy(const RecordedQuad& was, const RecordedQuad& now, int dx, int dy) {
    return sameLook(was, now) && (pixelsOf(now.box) == 0 || (now.box.x - was.box.x == dx && now.box.y - was.box.y == dy));
}

// A group of quads that moved together: this frame's [first, end) against
// the last frame's [from, fromEnd), in order, each found in the other's
// place moved by the group's offset, but for those of this frame not there
// (`fresh`: a row of the board come over the screen's edge, which the last
// frame left out) and those of the last frame not here (`gone`).
struct Group {
    MovedQuads m;
    size_t from = 0, fromEnd = 0;
    long long pixels = 0;
    std::vector<size_t> fresh, gone;
};

// Quads of both frames the pairing passes over to find the group's next
// pair, at most: a row of the board came in and the one before it is drawn
// otherwise now, its cells and pieces.
constexpr size_t kSkipped = 36;

// The group of this frame's [first, runEnd) and the last frame's [from,
// fromEnd) that moved by `dx`, `dy`, from the first of each on.
void pairUp(const std::vector<RecordedQuad>& before, const std::vector<RecordedQuad>& after, size_t first, size_t runEnd, size_t from,
            size_t fromEnd, int dx, int dy, Group& g) {
    g.m = {first, first, dx, dy, {}};
    g.from = g.fromEnd = from;
    g.pixels = 0;
    g.fresh.clear(), g.gone.clear();
    size_t i = from, j = first;
    while (i < fromEnd && j < runEnd) {
        if (movedBy(before[i], after[j], dx, dy)) {
            g.pixels += pixelsOf(after[j].drawn);
            g.m.end = ++j, g.fromEnd = ++i;
            continue;
        }
        // The next pair, past the fewest quads of either frame (come in, gone,
        // or drawn otherwise in both: a piece come wholly into sight, now
        // stretched, or one cut off, stretched then).
        size_t k = 1;
        for (; k <= kSkipped; ++k) {
            size_t fresh = 0;
            while (fresh <= k && !(j + fresh < runEnd && i + k - fresh < fromEnd && movedBy(before[i + k - fresh], after[j + fresh], dx, dy)))
                ++fresh;
            if (fresh > k) continue;
            for (size_t t = 0; t < fresh; ++t) g.fresh.push_back(j++);
            for (size_t t = fresh; t < k; ++t) g.gone.push_back(i++);
            break;
        }
        if (k > kSkipped) break;
    }
}

// The last frame's quads after the group, and this frame's after it that
// an area may not cut, keep `part` (in the last frame's place) to the
// largest rectangle they leave alone; so do the group's quads that were
// not in the other frame.
PixelRect leftAlone(PixelRect part, const std::vector<RecordedQuad>& before, const std::vector<RecordedQuad>& after, const Group& g) {
    const MovedQuads& m = g.m;
    for (size_t k : g.gone) part = around(part, before[k].drawn);
    for (size_t j : g.fresh) part = around(part, shifted(after[j].cutsExactly ? after[j].drawn : after[j].bounds, -m.dx, -m.dy));
    for (size_t k = g.fromEnd; k < before.size() && pixelsOf(part) >= kMinMovedPixels; ++k) part = around(part, before[k].drawn);
    for (size_t j = m.end; j < after.size() && pixelsOf(part) >= kMinMovedPixels; ++j)
        if (!after[j].cutsExactly) part = around(part, shifted(after[j].bounds, -m.dx, -m.dy));
    return part;
}

// Where the group's last pixels can go: the part of `room` that the group
// covered in the last frame, which no other quad of that frame touched and
// no quad before the group touches now, inside every clip of the group.
PixelRect drawnAlone(const std::vector<RecordedQuad>& before, const std::vector<RecordedQuad>& after, const Group& g, const PixelRect& part0) {
    const MovedQuads& m = g.m;
    PixelRect part{};
    for (size_t k = g.from; k < g.fromEnd; ++k) part = bounding(part, before[k].drawn);
    part = intersection(part, part0);
    for (size_t k = 0; k < g.from && pixelsOf(part) >= kMinMovedPixels; ++k) part = around(part, before[k].drawn);
    for (size_t j = 0; j < m.first && pixelsOf(part) >= kMinMovedPixels; ++j) part = around(part, shifted(after[j].drawn, -m.dx, -m.dy));
    return leftAlone(part, before, after, g);
}

// Or the part under the group's largest opaque quad (a dialog's face), in
// both frames: what lies under it there, the group's quads before it and
// any quad before the group, shows in neither.
PixelRect underOpaque(const std::vector<RecordedQuad>& before, const std::vector<RecordedQuad>& after, const Group& g, const PixelRect& part0) {
    const MovedQuads& m = g.m;
    PixelRect part{};
    size_t i = g.from, j = m.first, fresh = 0, gone = 0;
    while (i < g.fromEnd && j < m.end) {
        if (gone < g.gone.size() && g.gone[gone] == i) {
            ++i, ++gone;
            continue;
        }
        if (fresh < g.fresh.size() && g.fresh[fresh] == j) {
            ++j, ++fresh;
            continue;
        }
        const RecordedQuad &was = before[i++], &now = after[j++];
        if (!was.covers || !now.covers) continue;
        const PixelRect both = intersection(was.covered, shifted(now.covered, -m.dx, -m.dy));
        if (pixelsOf(both) > pixelsOf(part)) part = both;
    }
    return leftAlone(intersection(part, part0), before, after, g);
}

// The larger of the two, in this frame's place; nothing when too small.
PixelRect movablePart(const std::vector<RecordedQuad>& before, const std::vector<RecordedQuad>& after, const Group& g, const PixelRect& room) {
    const MovedQuads& m = g.m;
    PixelRect part0 = intersection(room, shifted(room, -m.dx, -m.dy));
    for (size_t t = m.first; t < m.end && pixelsOf(part0) > 0; ++t)
        if (const RecordedQuad& q = after[t]; q.clipped) part0 = intersection(intersection(part0, q.clip), shifted(q.clip, -m.dx, -m.dy));
    const PixelRect alone = drawnAlone(before, after, g, part0), under = underOpaque(before, after, g, part0);
    const PixelRect& part = pixelsOf(under) > pixelsOf(alone) ? under : alone;
    return pixelsOf(part) >= kMinMovedPixels ? shifted(part, m.dx, m.dy) : PixelRect{};
}

// Scratch groups kept from frame to frame (no allocation a frame).
thread_local Group g_best, g_tried;

} // namespace

MovedQuads findMovedQuads(const std::vector<RecordedQuad>& before, const std::vector<RecordedQuad>& after, const std::vector<int>& at,
                          const PixelRect& room) {
    // Room for every quad of either frame, made as the frames grow (no allocation a frame).
    const size_t quads = std::max(before.capacity(), after.capacity());
    for (Group* g : {&g_best, &g_tried})
        if (g->fresh.capacity() < quads || g->gone.capacity() < quads) g->fresh.reserve(quads), g->gone.reserve(quads);
    Group& best = g_best;
    best.pixels = kMinMovedPixels - 1;
    best.m = {};
    // Each run of quads not found in the last frame, against the quads of
    // the last frame between the same two found ones.
    for (size_t j = 0; j < after.size();) {
        if (at[j] >= 0) {
            ++j;
            continue;
        }
        const size_t first = j, from = j > 0 ? size_t(at[j - 1]) + 1 : 0;
        while (j < after.size() && at[j] < 0) ++j;
        const size_t fromEnd = j < after.size() ? size_t(at[j]) : before.size();
        if (from >= fromEnd) continue;
        int offsets[3][2], n = 0;
        auto offer = [&](int dx, int dy) {
            for (int t = 0; t < n; ++t)
                if (offsets[t][0] == dx && offsets[t][1] == dy) return;
            offsets[n][0] = dx, offsets[n][1] = dy, ++n;
        };
        // Drawn shifted, by the change of the shift; or as the first quads
        // of the run moved, or its last.
        size_t shiftedNow = first, shiftedThen = from;
        while (shiftedNow < j && after[shiftedNow].shiftX == 0 && after[shiftedNow].shiftY == 0) ++shiftedNow;
        while (shiftedThen < fromEnd && before[shiftedThen].shiftX == 0 && before[shiftedThen].shiftY == 0) ++shiftedThen;
        if (shiftedNow < j || shiftedThen < fromEnd) {
            const RecordedQuad* now = shiftedNow < j ? &after[shiftedNow] : nullptr;
            const RecordedQuad* then = shiftedThen < fromEnd ? &before[shiftedThen] : nullptr;
            offer((now ? now->shiftX : 0) - (then ? then->shiftX : 0), (now ? now->shiftY : 0) - (then ? then->shiftY : 0));
        }
        for (auto [was, now] : {std::pair{from, first}, std::pair{fromEnd - 1, j - 1}})
            if (sameLook(before[was], after[now]) && pixelsOf(after[now].box) > 0)
                offer(after[now].box.x - before[was].box.x, after[now].box.y - before[was].box.y);
        for (int t = 0; t < n; ++t) {
            pairUp(before, after, first, j, from, fromEnd, offsets[t][0], offsets[t][1], g_tried);
            if (g_tried.pixels > best.pixels) std::swap(best, g_tried);
        }
    }
    if (best.m.end == best.m.first) return {};
    best.m.to = movablePart(before, after, best, room);
    return best.m;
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
