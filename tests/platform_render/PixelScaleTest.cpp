// The renderer's own stretch gives the pixels of SDL's linear stretch, and
// stretched then blended by the renderer, a picture lands as SDL's software
// renderer draws it scaled: the renderer draws a piece growing in a tween
// either way, and a frame drawn in parts must equal one drawn whole.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <random>
#include <vector>

#include "PixelOrders.hpp"
#include "platform/render/PixelBlend.hpp"
#include "platform/render/PixelScale.hpp"

namespace {

struct Stretch {
    int sw, sh, dw, dh;
};

// Shrunk a little and a lot, grown a little and a lot, to one pixel, from one
// pixel, a row, a column, and the large sizes of a background fitted to the
// screen; a panel's middle and edges as it grows (taller, or taller and
// narrower, which are mixed along the row first), and as it shrinks; the
// parts of a panel growing in (a bar, a corner, a side, its middle, shrunk
// to a half or less, the same height) and one narrower than a row's groups.
const Stretch kStretches[] = {{76, 76, 66, 66},  {76, 76, 70, 71},  {76, 76, 80, 80},       {90, 60, 17, 9},        {7, 5, 120, 90},
                              {3, 3, 1, 1},      {1, 1, 5, 7},      {40, 1, 73, 2},         {1, 40, 2, 77},         {2, 2, 3, 3},
                              {64, 64, 64, 65},  {1080, 1920, 480, 800}, {480, 800, 1080, 1920}, {333, 97, 332, 98},
                              {128, 120, 308, 350}, {56, 120, 24, 149}, {128, 56, 445, 29},    {240, 64, 19, 5},
                              {140, 24, 143, 25}, {24, 24, 25, 25}, {56, 120, 58, 622},    {240, 64, 326, 77},     {96, 96, 57, 58},
                              {64, 64, 26, 27},  {395, 21, 402, 21}, {5, 3, 9, 4}};

std::vector<uint32_t> randomPixels(std::mt19937& rng, size_t n) {
    std::vector<uint32_t> px(n);
    for (uint32_t& p : px) {
        // Clear, solid and translucent pixels.
        const uint32_t kind = rng() % 4, a = kind == 0 ? 0 : kind == 1 ? 255 : rng() % 256;
        p = a << 24 | (rng() & 0xFFFFFF);
    }
    return px;
}

// Rows of one colour each (a panel shaded from top to bottom), but for a
// few with a pixel of another colour, at either end or inside.
std::vector<uint32_t> shadedRows(std::mt19937& rng, int pitch, int rows, int x0, int w) {
    std::vector<uint32_t> px = randomPixels(rng, size_t(pitch) * size_t(rows));
    for (int y = 0; y < rows; ++y) {
        std::fill_n(px.begin() + std::ptrdiff_t(y) * pitch, pitch, px[size_t(y) * size_t(pitch)]);
        if (y % 5 == 3) px[size_t(y) * size_t(pitch) + size_t(x0 + (y / 5 % 3 == 0 ? 0 : y / 5 % 3 == 1 ? w - 1 : w / 2))] ^= 0x01000100u;
    }
    return px;
}

TEST(LinearStretch, GivesTheBytesOfSdlsLinearStretch) {
    std::mt19937 rng(11);
    engine::LinearStretch stretch;
    for (const bool wide : {true, false})
    for (const bool shaded : {false, true})
    for (const Stretch& s : kStretches) {
        engine::useWideStretch(wide);
        // A part of a larger picture, as a piece is part of its sheet.
        const int x0 = 3, y0 = 2, pitch = s.sw + 9;
        std::vector<uint32_t> px = shaded ? shadedRows(rng, pitch, s.sh + y0 + 3, x0, s.sw) : randomPixels(rng, size_t(pitch) * size_t(s.sh + y0 + 3));
        SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), pitch, s.sh + y0 + 3, 32, pitch * 4, SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, s.dw, s.dh, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_TRUE(src && dst) << SDL_GetError();
        SDL_Rect part{x0, y0, s.sw, s.sh};
        ASSERT_EQ(SDL_SoftStretchLinear(src, &part, dst, nullptr), 0) << SDL_GetError();
        const int outPitch = s.dw + 5;
        std::vector<uint32_t> mine(size_t(outPitch) * size_t(s.dh), 0x12345678u);
        stretch.stretch(px.data() + y0 * pitch + x0, pitch, s.sw, s.sh, mine.data(), outPitch, s.dw, s.dh);
        for (int y = 0; y < s.dh; ++y)
            for (int x = 0; x < s.dw; ++x)
                ASSERT_EQ(mine[size_t(y * outPitch + x)], static_cast<uint32_t*>(dst->pixels)[y * dst->pitch / 4 + x])
                    << (wide ? "" : "without AVX2, ") << (shaded ? "rows of one colour, " : "") << s.sw << "x" << s.sh << " to " << s.dw << "x" << s.dh << ", pixel " << x << ", " << y;
        // Nothing past each row is written.
        for (int y = 0; y < s.dh; ++y)
            for (int x = s.dw; x < outPitch; ++x) ASSERT_EQ(mine[size_t(y * outPitch + x)], 0x12345678u);
        SDL_FreeSurface(src);
        SDL_FreeSurface(dst);
    }
    engine::useWideStretch(true);
}

TEST(LinearStretch, StretchedThenBlendedIsSdlsScaledCopy) {
    std::mt19937 rng(5);
    engine::LinearStretch stretch;
    const int w = 120, h = 100;
    for (const render_tests::Orders& o : render_tests::kOrders)
    for (const Stretch& s : {Stretch{76, 76, 66, 66}, Stretch{76, 76, 83, 79}, Stretch{50, 70, 9, 13}})
    // Untinted, faded, and tinted and faded.
    for (const SDL_Color tint : {SDL_Color{255, 255, 255, 255}, SDL_Color{255, 255, 255, 140}, SDL_Color{90, 200, 255, 77}}) {
        SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, o.output);
        ASSERT_TRUE(out) << SDL_GetError();
        auto* op = static_cast<uint32_t*>(out->pixels);
        for (int i = 0; i < w * h; ++i) op[i] = rng() | (out->format->Amask ? 0 : 0xFF000000u);
        const std::vector<uint32_t> under(op, op + w * h);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(out);
        ASSERT_TRUE(renderer) << SDL_GetError();
        const int tw = s.sw + 6, th = s.sh + 4;
        std::vector<uint32_t> px = randomPixels(rng, size_t(tw) * size_t(th));
        SDL_Texture* tex = SDL_CreateTexture(renderer, o.picture, SDL_TEXTUREACCESS_STREAMING, tw, th);
        ASSERT_TRUE(tex) << SDL_GetError();
        SDL_UpdateTexture(tex, nullptr, px.data(), tw * 4);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
        SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(tex, tint.a);
        const SDL_Rect from{4, 2, s.sw, s.sh};
        const SDL_FRect to{13, 9, float(s.dw), float(s.dh)};
        ASSERT_EQ(SDL_RenderCopyF(renderer, tex, &from, &to), 0) << SDL_GetError();
        SDL_RenderFlush(renderer);

        std::vector<uint32_t> scaled(size_t(s.dw) * size_t(s.dh)), mine = under;
        stretch.stretch(px.data() + from.y * tw + from.x, tw, s.sw, s.sh, scaled.data(), s.dw, s.dw, s.dh);
        uint32_t* at = mine.data() + int(to.y) * w + int(to.x);
        if (tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255) {
            engine::blendOver(at, w, scaled.data(), s.dw, s.dw, s.dh);
        } else {
            SDL_PixelFormat* f = SDL_AllocFormat(o.picture);
            engine::blendTinted(at, w, scaled.data(), s.dw, s.dw, s.dh, SDL_MapRGBA(f, tint.r, tint.g, tint.b, tint.a), out->format->Amask != 0);
            SDL_FreeFormat(f);
        }
        for (int i = 0; i < w * h; ++i)
            ASSERT_EQ(mine[size_t(i)], op[i]) << o.name << " " << s.sw << "x" << s.sh << " to " << s.dw << "x" << s.dh << ", tint "
                                              << int(tint.r) << "," << int(tint.g) << "," << int(tint.b) << "," << int(tint.a)
                                              << ", pixel " << i % w << ", " << i / w;
        SDL_DestroyTexture(tex);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(out);
    }
}

// A part of a stretch (a picture cut by the screen's edge, or drawn again
// only where a frame changed) holds the pixels the whole stretch has there,
// and writes nothing past itself: at a corner, across the middle, a single
// pixel, a row, a column, the whole, and one reaching past the stretch's
// edge (held to it); rows of one colour and others, with and without AVX2.
TEST(LinearStretch, APartOfAStretchHoldsTheWholeStretchsPixels) {
    struct Part {
        int x, y, w, h;
    };
    const Part kParts[] = {{0, 0, 9, 7}, {5, 11, 40, 30}, {17, 3, 1, 1}, {0, 20, 61, 1}, {33, 0, 1, 49}, {0, 0, 61, 49}, {50, 40, 30, 30}};
    std::mt19937 rng(23);
    engine::LinearStretch whole, part;
    for (const bool wide : {true, false})
    for (const bool shaded : {false, true})
    for (const Stretch& s : {Stretch{76, 76, 61, 49}, Stretch{20, 30, 61, 49}, Stretch{128, 120, 61, 49}}) {
        engine::useWideStretch(wide);
        std::vector<uint32_t> px = shaded ? shadedRows(rng, s.sw, s.sh, 0, s.sw) : randomPixels(rng, size_t(s.sw) * size_t(s.sh));
        std::vector<uint32_t> all(size_t(s.dw) * size_t(s.dh));
        whole.stretch(px.data(), s.sw, s.sw, s.sh, all.data(), s.dw, s.dw, s.dh);
        for (const Part& p : kParts) {
            const int w = std::min(p.w, s.dw - p.x), h = std::min(p.h, s.dh - p.y), pitch = p.w + 3;
            std::vector<uint32_t> mine(size_t(pitch) * size_t(p.h + 1), 0x12345678u);
            part.stretchPart(px.data(), s.sw, s.sw, s.sh, s.dw, s.dh, p.x, p.y, p.w, p.h, mine.data(), pitch);
            for (int y = 0; y <= p.h; ++y)
                for (int x = 0; x < pitch; ++x) {
                    const uint32_t want = x < w && y < h ? all[size_t((p.y + y) * s.dw + p.x + x)] : 0x12345678u;
                    ASSERT_EQ(mine[size_t(y * pitch + x)], want) << (wide ? "" : "without AVX2, ") << (shaded ? "rows of one colour, " : "") << s.sw
                                                                  << "x" << s.sh << " to " << s.dw << "x" << s.dh << ", part at " << p.x << ","
                                                                  << p.y << ", pixel " << x << ", " << y;
                }
        }
    }
    engine::useWideStretch(true);
}

// Along an axis, the pixels a stretch makes from opaque ones alone are those
// readingOnly() names: a column clear but for a band of opaque rows,
// stretched, is opaque exactly there (a panel's rim shaded off, its body
// hiding what lies under it). Grown, shrunk, at its own size, the band at an
// edge, the whole, a single row, one row to many and many to one.
TEST(LinearStretch, ReadingOnlyNamesThePixelsStretchedFromTheBandAlone) {
    struct Band {
        int from, to, lo, hi;
    };
    const Band kBands[] = {{56, 56, 4, 52},  {120, 66, 0, 120}, {120, 66, 3, 117}, {64, 180, 5, 64}, {64, 23, 0, 9},
                           {7, 130, 2, 3},   {240, 800, 1, 239}, {1, 40, 0, 1},    {40, 1, 0, 40},   {40, 1, 1, 40},
                           {33, 97, 32, 33}, {97, 33, 10, 11}};
    engine::LinearStretch stretch;
    for (const Band& b : kBands) {
        std::vector<uint32_t> column(size_t(b.from));
        for (int y = 0; y < b.from; ++y) column[size_t(y)] = y >= b.lo && y < b.hi ? 0xFF336699u : 0x00336699u;
        std::vector<uint32_t> out(size_t(b.to));
        stretch.stretch(column.data(), 1, 1, b.from, out.data(), 1, 1, b.to);
        int first = -1, last = -1;
        engine::LinearStretch::readingOnly(b.from, b.to, b.lo, b.hi, first, last);
        for (int y = 0; y < b.to; ++y)
            EXPECT_EQ(out[size_t(y)] >> 24 == 0xFF, y >= first && y < last)
                << b.from << " to " << b.to << ", opaque " << b.lo << ".." << b.hi << ": pixel " << y << " (named " << first << ".." << last << ")";
    }
}

} // namespace
