// The areas two frames differ in: every pixel outside them is drawn by the
// same quads in the same order in both frames, and quads a frame kept stay
// outside them even when many others went at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <vector>

#include "platform/render/RecordedQuad.hpp"

using namespace engine;

namespace {

const PixelRect kOutput{0, 0, 480, 800};

RecordedQuad quad(TextureId texture, int x, int y, int w, int h) {
    const float x0 = float(x), y0 = float(y), x1 = float(x + w), y1 = float(y + h);
    const QuadVertex c[4] = {{{x0, y1}, {0, 1}, {1, 1, 1, 1}},
                             {{x1, y1}, {1, 1}, {1, 1, 1, 1}},
                             {{x1, y0}, {1, 0}, {1, 1, 1, 1}},
                             {{x0, y0}, {0, 0}, {1, 1, 1, 1}}};
    return RecordedQuad(texture, c, std::nullopt);
}

bool inside(const PixelRect& r, int x, int y) { return x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h; }

bool inAny(const std::vector<PixelRect>& areas, int x, int y) {
    for (const PixelRect& a : areas)
        if (inside(a, x, y)) return true;
    return false;
}

// The quads that touch pixel (x, y), in drawing order.
std::vector<const RecordedQuad*> touching(const std::vector<RecordedQuad>& frame, int x, int y) {
    std::vector<const RecordedQuad*> out;
    for (const RecordedQuad& q : frame)
        if (inside(q.bounds, x, y)) out.push_back(&q);
    return out;
}

// Pixels outside the areas (a grid of them) are drawn alike in both frames.
void expectOutsideAlike(const std::vector<RecordedQuad>& before, const std::vector<RecordedQuad>& after,
                        const std::vector<PixelRect>& areas) {
    for (int y = 0; y < kOutput.h; y += 3)
        for (int x = 0; x < kOutput.w; x += 3) {
            if (inAny(areas, x, y)) continue;
            const auto a = touching(before, x, y), b = touching(after, x, y);
            ASSERT_EQ(a.size(), b.size()) << "at " << x << "," << y;
            for (size_t i = 0; i < a.size(); ++i) ASSERT_TRUE(*a[i] == *b[i]) << "at " << x << "," << y;
        }
}

// A board of 9 x 9 pieces, a bar of 12 pictures under it that never changes,
// and over all a star that flies.
std::vector<RecordedQuad> boardAndBar(bool piecesShown, int starX) {
    std::vector<RecordedQuad> frame;
    if (piecesShown)
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 9; ++c) frame.push_back(quad(TextureId(10 + (r + c) % 6), 12 + c * 50, 150 + r * 50, 46, 46));
    for (int i = 0; i < 12; ++i) frame.push_back(quad(TextureId(30 + i), i * 40, 720, 40, 60));
    frame.push_back(quad(50, starX, 60, 40, 40));
    return frame;
}

} // namespace

// Two records are alike when the texture, the clip and every float of the
// corners are equal as floats: a zero of either sign is one value, a NaN is
// like nothing, and any one float that differs (a place, a picture
// coordinate, a colour channel, of any corner) tells them apart.
TEST(ChangedAreasTest, RecordsAreAlikeWhenEveryFloatOfTheirCornersIsEqual) {
    const QuadVertex base[4] = {{{0, 20}, {0, 1}, {1, 1, 1, 1}},
                                {{20, 20}, {1, 1}, {1, 0.5f, 1, 1}},
                                {{20, 0}, {1, 0}, {1, 1, 0.25f, 1}},
                                {{0, 0}, {0, 0}, {1, 1, 1, 0.75f}}};
    const RecordedQuad original(3, base, std::nullopt);
    auto floatOf = [](QuadVertex* c, int k) -> float& {
        QuadVertex& v = c[k / 8];
        float* f[8] = {&v.position.x, &v.position.y, &v.uv.x, &v.uv.y, &v.color.r, &v.color.g, &v.color.b, &v.color.a};
        return *f[k % 8];
    };
    for (int k = 0; k < 32; ++k) {
        QuadVertex c[4];
        std::copy(base, base + 4, c);
        floatOf(c, k) += 0.125f;
        EXPECT_FALSE(RecordedQuad(3, c, std::nullopt) == original) << "float " << k << " differs";
        std::copy(base, base + 4, c);
        floatOf(c, k) = -floatOf(c, k);
        EXPECT_EQ(RecordedQuad(3, c, std::nullopt) == original, floatOf(c, k) == 0) << "float " << k << " of the other sign";
    }
    QuadVertex nan[4];
    std::copy(base, base + 4, nan);
    nan[2].color.g = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(RecordedQuad(3, nan, std::nullopt) == RecordedQuad(3, nan, std::nullopt)) << "a NaN";
    EXPECT_TRUE(RecordedQuad(3, base, std::nullopt) == original);
    EXPECT_FALSE(RecordedQuad(4, base, std::nullopt) == original) << "another texture";
    EXPECT_FALSE(RecordedQuad(3, base, PixelRect{0, 0, 10, 10}) == original) << "clipped";
    EXPECT_FALSE(RecordedQuad(3, base, PixelRect{0, 0, 10, 10}) == RecordedQuad(3, base, PixelRect{0, 0, 10, 11})) << "another clip";
}

TEST(ChangedAreasTest, QuadsKeptAfterManyGoneAtOnceStayOutsideTheAreas) {
    const std::vector<RecordedQuad> before = boardAndBar(true, 200), after = boardAndBar(false, 210);
    const std::vector<PixelRect> areas = changedAreas(before, after, kOutput);
    expectOutsideAlike(before, after, areas);
    for (int x = 5; x < 480; x += 40) EXPECT_FALSE(inAny(areas, x, 750)) << "the bar at x " << x << " is drawn again";
    EXPECT_TRUE(inAny(areas, 30, 170)) << "the first piece went";
}

TEST(ChangedAreasTest, RandomEditsLeaveEveryPixelOutsideTheAreasDrawnAlike) {
    std::mt19937 rng(29);
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    for (int round = 0; round < 60; ++round) {
        // Few textures and places: alike quads recur, as a board's pieces do.
        std::vector<RecordedQuad> before;
        const int n = 40 + pick(200);
        for (int i = 0; i < n; ++i) before.push_back(quad(TextureId(1 + pick(4)), pick(12) * 40, pick(20) * 40, 40 + pick(2) * 20, 40));
        std::vector<RecordedQuad> after = before;
        const int edits = 1 + pick(6);
        for (int e = 0; e < edits && !after.empty(); ++e) {
            const size_t at = size_t(pick(int(after.size())));
            const size_t len = std::min(after.size() - at, size_t(1 + pick(90)));
            switch (pick(3)) {
            case 0: after.erase(after.begin() + long(at), after.begin() + long(at + len)); break;
            case 1:
                for (size_t k = 0; k < len; ++k)
                    after.insert(after.begin() + long(at), quad(TextureId(1 + pick(4)), pick(12) * 40, pick(20) * 40, 40, 40));
                break;
            default: std::rotate(after.begin() + long(at), after.begin() + long(at + len / 2), after.begin() + long(at + len)); break;
            }
        }
        SCOPED_TRACE("round " + std::to_string(round));
        expectOutsideAlike(before, after, changedAreas(before, after, kOutput));
    }
}

namespace {
// Adding one rectangle to disjoint areas, each area tested in turn.
void addAreaOneByOne(std::vector<PixelRect>& areas, PixelRect r) {
    if (r.w <= 0 || r.h <= 0) return;
    auto holds = [](const PixelRect& in, const PixelRect& q) {
        return q.x >= in.x && q.y >= in.y && q.x + q.w <= in.x + in.w && q.y + q.h <= in.y + in.h;
    };
    if (!areas.empty() && holds(areas.back(), r)) return;
    auto alongside = [](const PixelRect& a, const PixelRect& b) {
        return (a.y == b.y && a.h == b.h && (a.x + a.w == b.x || b.x + b.w == a.x)) ||
               (a.x == b.x && a.w == b.w && (a.y + a.h == b.y || b.y + b.h == a.y));
    };
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < areas.size(); ++i) {
            const PixelRect& a = areas[i];
            if (a.x > r.x + r.w || r.x > a.x + a.w || a.y > r.y + r.h || r.y > a.y + a.h) continue;
            if (holds(a, r)) {
                std::swap(areas[i], areas.back());
                return;
            }
            if (overlaps(a, r) || alongside(a, r)) {
                const int x0 = std::min(a.x, r.x), y0 = std::min(a.y, r.y);
                r = {x0, y0, std::max(a.x + a.w, r.x + r.w) - x0, std::max(a.y + a.h, r.y + r.h) - y0};
                areas[i] = areas.back();
                areas.pop_back();
                merged = true;
                break;
            }
        }
    }
    areas.push_back(r);
}
} // namespace

// Rectangles on a coarse grid (so they overlap, lie alongside, touch at
// corners and hold one another) give, added one after another, the areas of
// testing each area in turn, in the same order; the areas stay disjoint and
// hold every pixel added.
TEST(ChangedAreasTest, AddedRectanglesGiveTheAreasOfTestingEachInTurn) {
    std::mt19937 rng(41);
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    for (int round = 0; round < 200; ++round) {
        std::vector<PixelRect> got, want, added;
        const int n = 1 + pick(120);
        const int cell = 10 + pick(3) * 15;
        for (int k = 0; k < n; ++k) {
            const PixelRect r{pick(480 / cell) * cell - pick(2), pick(800 / cell) * cell, cell * (1 + pick(3)), pick(12) == 0 ? 0 : cell * (1 + pick(2))};
            addArea(got, r);
            addAreaOneByOne(want, r);
            added.push_back(r);
            ASSERT_EQ(got, want) << "round " << round << ", rectangle " << k;
        }
        for (size_t i = 0; i < got.size(); ++i)
            for (size_t j = i + 1; j < got.size(); ++j) EXPECT_FALSE(overlaps(got[i], got[j])) << "round " << round;
        for (const PixelRect& r : added)
            for (int y = r.y; y < r.y + r.h; y += 7)
                for (int x = r.x; x < r.x + r.w; x += 7) ASSERT_TRUE(inAny(got, x, y)) << "round " << round << " at " << x << "," << y;
    }
}
