// Turned quads drawn row by row: which pixels a turned picture covers, which
// of its pixels each one shows, and that a part drawn alone is that part of
// the whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/PixelBlend.hpp"
#include "platform/render/QuadRaster.hpp"

namespace {

using namespace engine;

// A picture whose every pixel is its own number (1 + x + 10 y), so a drawn
// pixel tells which one it shows; 0 is a clear pixel.
struct Numbered {
    int w, h;
    std::vector<uint32_t> px;
    Numbered(int w_, int h_) : w(w_), h(h_), px(size_t(w_ * h_)) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) px[size_t(y * w + x)] = uint32_t(1 + x + 10 * y);
    }
    RasterPicture picture() const { return {px.data(), w, h, w}; }
};

// A quad of the whole picture (uv BL, BR, TR, TL as the pipeline gives them)
// with its corners at the given output positions.
void corners(QuadVertex c[4], Vec2 bl, Vec2 br, Vec2 tr, Vec2 tl, Vec2 uv0 = {0, 0}, Vec2 uv1 = {1, 1}) {
    const Vec2 pos[4] = {bl, br, tr, tl};
    const Vec2 uv[4] = {{uv0.x, uv1.y}, {uv1.x, uv1.y}, {uv1.x, uv0.y}, {uv0.x, uv0.y}};
    for (int i = 0; i < 4; ++i) c[i] = {pos[i], uv[i], Color::white()};
}

// The quad turned by `degrees` (counter-clockwise on screen, y down) about `centre`, w x h.
void turned(QuadVertex c[4], Vec2 centre, float w, float h, float degrees) {
    const float a = -degrees * 3.14159265358979f / 180, cs = std::cos(a), sn = std::sin(a);
    auto at = [&](float x, float y) { return Vec2{centre.x + x * cs - y * sn, centre.y + x * sn + y * cs}; };
    corners(c, at(-w / 2, h / 2), at(w / 2, h / 2), at(w / 2, -h / 2), at(-w / 2, -h / 2));
}

std::vector<uint32_t> draw(const QuadVertex c[4], const RasterPicture& p, const PixelRect& r) {
    std::vector<uint32_t> out(size_t(r.w * r.h), 0xDEADBEEFu);
    rasteriseQuad(c, p, r, out.data(), r.w);
    return out;
}

TEST(QuadRaster, QuarterTurnsAndMirrorsShowEachPicturePixelWhereTheTurnPutsIt) {
    // A 3 x 2 picture drawn 1:1 on an upright 2 x 3 or 3 x 2 rectangle at (10, 20).
    const Numbered pic(3, 2);
    struct Case {
        const char* name;
        Vec2 bl, br, tr, tl; // where the picture's corners land
        int w, h;            // the drawn rectangle
        // The picture pixel (px, py) that output pixel (x, y) of the rectangle shows.
        int (*px)(int x, int y);
        int (*py)(int x, int y);
    };
    const Case cases[] = {
        {"upright", {10, 22}, {13, 22}, {13, 20}, {10, 20}, 3, 2, [](int x, int) { return x; }, [](int, int y) { return y; }},
        {"a quarter turn clockwise", {10, 20}, {10, 23}, {12, 23}, {12, 20}, 2, 3, [](int, int y) { return y; },
         [](int x, int) { return 1 - x; }},
        {"a half turn", {13, 20}, {10, 20}, {10, 22}, {13, 22}, 3, 2, [](int x, int) { return 2 - x; }, [](int, int y) { return 1 - y; }},
        {"a quarter turn the other way", {12, 23}, {12, 20}, {10, 20}, {10, 23}, 2, 3, [](int, int y) { return 2 - y; },
         [](int x, int) { return x; }},
        {"mirrored left to right", {13, 22}, {10, 22}, {10, 20}, {13, 20}, 3, 2, [](int x, int) { return 2 - x; },
         [](int, int y) { return y; }},
        {"a quarter turn, mirrored", {10, 23}, {10, 20}, {12, 20}, {12, 23}, 2, 3, [](int, int y) { return 2 - y; },
         [](int x, int) { return 1 - x; }},
    };
    for (const Case& k : cases) {
        QuadVertex c[4];
        corners(c, k.bl, k.br, k.tr, k.tl);
        EXPECT_TRUE(rasterisable(c)) << k.name;
        EXPECT_EQ(turnedUpright(c), k.w == 2) << k.name;
        const PixelRect r{10, 20, k.w, k.h};
        const auto out = draw(c, pic.picture(), r);
        for (int y = 0; y < k.h; ++y)
            for (int x = 0; x < k.w; ++x)
                EXPECT_EQ(out[size_t(y * k.w + x)], uint32_t(1 + k.px(x, y) + 10 * k.py(x, y))) << k.name << " at " << x << ", " << y;
    }
}

TEST(QuadRaster, ATurnedPictureCoversThePixelsWhoseCentresLieInsideIt) {
    // A 20 x 20 picture of one colour turned by 45 degrees: a diamond.
    std::vector<uint32_t> solid(400, 0xFF00FF00u);
    const RasterPicture pic{solid.data(), 20, 20, 20};
    QuadVertex c[4];
    turned(c, {50, 50}, 20, 20, 45);
    const PixelRect r{30, 30, 40, 40};
    const auto out = draw(c, pic, r);
    const float half = 10 * std::sqrt(2.f);
    int covered = 0;
    for (int y = 0; y < r.h; ++y)
        for (int x = 0; x < r.w; ++x) {
            const float d = std::fabs(r.x + x + 0.5f - 50) + std::fabs(r.y + y + 0.5f - 50); // the diamond's own distance
            const uint32_t got = out[size_t(y * r.w + x)];
            if (d < half - 0.05f) { EXPECT_EQ(got, 0xFF00FF00u) << "inside at " << x << ", " << y; }
            if (d > half + 0.05f) { EXPECT_EQ(got, 0u) << "outside at " << x << ", " << y; }
            covered += got != 0;
        }
    EXPECT_NEAR(covered, 400, 24) << "the diamond's area, give or take its edge";
}

TEST(QuadRaster, APartDrawnAloneIsThatPartOfTheWholeQuad) {
    // What lets any changed area cut a turned quad: no pixel depends on the part drawn.
    const Numbered pic(48, 48);
    for (float degrees : {17.f, 90.f, 133.f, 251.5f}) {
        QuadVertex c[4];
        turned(c, {60.3f, 41.7f}, 51.2f, 47.9f, degrees);
        const PixelRect whole{20, 0, 80, 84};
        const auto all = draw(c, pic.picture(), whole);
        for (const PixelRect part : {PixelRect{20, 0, 80, 1}, PixelRect{57, 33, 9, 17}, PixelRect{61, 40, 1, 1}, PixelRect{30, 60, 70, 24}}) {
            const auto cut = draw(c, pic.picture(), part);
            for (int y = 0; y < part.h; ++y)
                for (int x = 0; x < part.w; ++x)
                    ASSERT_EQ(cut[size_t(y * part.w + x)], all[size_t((part.y + y - whole.y) * whole.w + part.x + x - whole.x)])
                        << degrees << " degrees, part at " << part.x << ", " << part.y << ", pixel " << x << ", " << y;
        }
    }
}

TEST(QuadRaster, RowsDrawnStraightIntoTheOutputGiveThePicturesPixelsAndLeaveTheRest) {
    // The window is drawn this way: each row's covered pixels only, found for
    // a part of the output, are those of the whole quad's picture; every
    // other pixel of the part keeps what the output held.
    const Numbered pic(48, 48);
    const uint32_t under = 0xDEADBEEFu;
    for (float degrees : {17.f, 90.f, 133.f, 251.5f}) {
        QuadVertex c[4];
        turned(c, {60.3f, 41.7f}, 51.2f, 47.9f, degrees);
        const PixelRect whole{20, 0, 80, 84};
        const auto all = draw(c, pic.picture(), whole);
        QuadRows rows;
        ASSERT_TRUE(rows.start(c, pic.picture()));
        for (const PixelRect part : {whole, PixelRect{57, 33, 9, 17}, PixelRect{30, 60, 70, 24}}) {
            std::vector<uint32_t> out(size_t(whole.w * whole.h), under);
            for (int y = part.y; y < part.y + part.h; ++y) {
                int first = 0, last = 0;
                if (rows.span(y, part.x, part.x + part.w, first, last))
                    rows.fill(y, first, last, out.data() + size_t((y - whole.y) * whole.w + first - whole.x));
            }
            for (int y = 0; y < whole.h; ++y)
                for (int x = 0; x < whole.w; ++x) {
                    const bool inPart = x + whole.x >= part.x && x + whole.x < part.x + part.w && y >= part.y && y < part.y + part.h;
                    const uint32_t drawn = all[size_t(y * whole.w + x)];
                    ASSERT_EQ(out[size_t(y * whole.w + x)], inPart && drawn != 0 ? drawn : under)
                        << degrees << " degrees, part at " << part.x << ", " << part.y << ", pixel " << x + whole.x << ", " << y;
                }
        }
    }
}

TEST(QuadRaster, OnlyThePartOfASheetTheQuadNamesIsRead) {
    // The picture's middle 4 x 4 of an 8 x 8 sheet, turned and enlarged: its
    // neighbours on the sheet never show, even along the edges.
    const Numbered sheet(8, 8);
    QuadVertex c[4];
    turned(c, {40, 40}, 30, 30, 30);
    for (int i = 0; i < 4; ++i) c[i].uv = {0.25f + 0.5f * (c[i].uv.x), 0.25f + 0.5f * (c[i].uv.y)};
    const PixelRect r{10, 10, 60, 60};
    for (uint32_t v : draw(c, sheet.picture(), r)) {
        if (v == 0) continue;
        const int x = int(v - 1) % 10, y = int(v - 1) / 10;
        EXPECT_TRUE(x >= 2 && x < 6 && y >= 2 && y < 6) << "shows the sheet's pixel " << x << ", " << y;
    }
}

TEST(QuadRaster, EightPixelsAtATimeGiveThePixelsOfOneAtATime) {
    // The gathered rows (and those blended as they are read) against the
    // one-pixel loop and the blend after it: turns of every kind,
    // shrunk and enlarged, mirrored, a part of a sheet read up to its edges
    // (where positions are held), rows shorter and longer than eight, and
    // parts of the output that cut the quad anywhere.
    const Numbered sheet(64, 40);
    struct Part {
        const char* name;
        Vec2 uv0, uv1;
    };
    const Part parts[] = {{"the whole sheet", {0, 0}, {1, 1}},
                          {"a part in the middle", {0.25f, 0.25f}, {0.5f, 0.75f}},
                          {"a part at the sheet's corner", {0.75f, 0.6f}, {1, 1}},
                          {"a part whose edges fall between pixels", {0.31f, 0.137f}, {0.689f, 0.862f}},
                          {"mirrored", {1, 0}, {0, 1}}};
    const PixelRect cuts[] = {{0, 0, 160, 160}, {71, 0, 3, 160}, {0, 77, 160, 1}, {40, 50, 9, 31}, {79, 79, 1, 1}};
    // The same sheet with clear, solid and translucent pixels in runs and
    // alone, blended untinted over a background of many colours: read and
    // blended at once, or read out and then blended; with the part of the
    // output told ahead (within()), as the window draws, and without.
    Numbered translucent(64, 40);
    for (size_t i = 0; i < translucent.px.size(); ++i) {
        const uint32_t kind = uint32_t(i / 3 + i / 64) % 5, alpha = kind < 2 ? 0 : kind == 2 ? 255 : uint32_t(i * 37 % 254 + 1);
        translucent.px[i] = alpha << 24 | (translucent.px[i] * 2654435761u & 0xFFFFFF);
    }
    auto blended = [](const QuadVertex q[4], const Numbered& pic, const PixelRect& cut, bool ahead) {
        std::vector<uint32_t> out(size_t(cut.w * cut.h));
        for (size_t i = 0; i < out.size(); ++i) out[i] = uint32_t(i * 2246822519u) | 0xFF000000u;
        std::vector<uint32_t> row(size_t(cut.w));
        QuadRows rows;
        if (!rows.start(q, pic.picture())) return out;
        if (ahead) rows.within(cut);
        for (int y = cut.y; y < cut.y + cut.h; ++y) {
            int first = 0, last = 0;
            if (!rows.span(y, cut.x, cut.x + cut.w, first, last)) continue;
            uint32_t* at = out.data() + size_t((y - cut.y) * cut.w + first - cut.x);
            if (rows.blend(y, first, last, at)) continue;
            rows.fill(y, first, last, row.data());
            blendOver(at, 0, row.data(), 0, last - first, 1);
        }
        return out;
    };
    for (const Part& part : parts)
        for (float scale : {0.2f, 1.f, 2.3f})
            for (float degrees : {0.5f, 17.f, 45.f, 89.5f, 133.f, 180.25f, 251.5f, 300.f, 359.f}) {
                QuadVertex c[4];
                turned(c, {80.4f, 79.6f}, 64 * scale, 40 * scale, degrees);
                const Vec2 uv[4] = {{part.uv0.x, part.uv1.y}, {part.uv1.x, part.uv1.y}, {part.uv1.x, part.uv0.y}, {part.uv0.x, part.uv0.y}};
                for (int i = 0; i < 4; ++i) c[i].uv = uv[i];
                for (const PixelRect& cut : cuts) {
                    useWideBlend(false);
                    const auto one = draw(c, sheet.picture(), cut);
                    const auto blendedOne = blended(c, translucent, cut, false);
                    useWideBlend(true);
                    const auto eight = draw(c, sheet.picture(), cut);
                    for (const bool ahead : {false, true})
                        ASSERT_EQ(blendedOne, blended(c, translucent, cut, ahead))
                            << part.name << ", scale " << scale << ", " << degrees << " degrees, blended" << (ahead ? " (its part told ahead)" : "")
                            << ", cut at " << cut.x << ", " << cut.y << " (" << cut.w << " x " << cut.h << ")";
                    const auto differs = std::mismatch(one.begin(), one.end(), eight.begin()).first - one.begin();
                    ASSERT_EQ(differs, std::ptrdiff_t(one.size()))
                        << part.name << ", scale " << scale << ", " << degrees << " degrees, cut at " << cut.x << ", " << cut.y << " (" << cut.w
                        << " x " << cut.h << "): first at pixel " << differs % cut.w << ", " << differs / cut.w;
                }
            }
}

TEST(QuadRaster, QuadsThatAreNotTurnedPicturesAreLeftToTheGeneralPath) {
    QuadVertex c[4];
    turned(c, {40, 40}, 30, 20, 30);
    EXPECT_TRUE(rasterisable(c));
    EXPECT_FALSE(turnedUpright(c)) << "30 degrees";
    QuadVertex skewed[4];
    corners(skewed, {0, 10}, {10, 10}, {12, 0}, {0, 0});
    EXPECT_FALSE(rasterisable(skewed)) << "not a parallelogram";
    QuadVertex shaded[4];
    turned(shaded, {40, 40}, 30, 20, 30);
    shaded[2].color = Color{1, 0, 0, 1};
    EXPECT_FALSE(rasterisable(shaded)) << "corners of different colours";
    QuadVertex flat[4];
    corners(flat, {0, 10}, {10, 10}, {10, 10}, {0, 10});
    EXPECT_FALSE(rasterisable(flat)) << "no area";
}

} // namespace
