// Like parts growing in together (a panel's cards and their covers) are
// stretched once a frame and each drawn from that stretch: every frame is the
// frame SDL gives stretching each, with the same part at another size, another
// part of the same picture and another picture at the same size drawn among
// them, tinted and faded or not, small and large; a part whose rows are each
// of one colour is drawn as each row's colour, as SDL stretches it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SurfaceOutput.hpp"

using namespace engine;
using namespace render_tests;

namespace {

// The left half of the picture on an upright rectangle.
Quad leftHalf(TextureId tex, float x, float y, float w, float h) {
    Quad q = upright(tex, x, y, w, h);
    q.c[1].uv.x = q.c[2].uv.x = 0.5f;
    return q;
}

class StretchedPartsTest : public ::testing::TestWithParam<Format> {};

// Frame `n` of these quads drawn where it changed, and whether it is the
// frame SDL gives stretching each part (a failure added where not); with
// `made`, the pictures drawing it made are added to it.
bool drawnAsStretchingEach(SurfaceOutput& out, const std::vector<Quad>& quads, const char* name, int n, int64_t* made = nullptr) {
    const int64_t before = out.texturesCreated();
    draw(out, quads);
    if (made) *made += out.texturesCreated() - before;
    const Image drawn = *out.readPixels();
    if (drawingEveryQuadGives(out, quads, drawn)) return true;
    ADD_FAILURE() << name << ": frame " << n << " differs from SDL stretching each part";
    return false;
}

TEST_P(StretchedPartsTest, LikePartsGrowingTogetherDrawAsStretchingEach) {
    auto out = std::make_shared<SurfaceOutput>(GetParam().format);
    ASSERT_TRUE(out->readPixels()) << SDL_GetError();
    const auto backdrop = out->createTexture(picture(kW, kH, 1, true));
    const auto card = out->createTexture(picture(60, 44, 2)), otherCard = out->createTexture(picture(60, 44, 3));
    const auto panel = out->createTexture(picture(120, 110, 5)), otherPanel = out->createTexture(picture(120, 110, 6));
    const Color faded(0.9f, 0.7f, 0.8f, 0.6f);
    int mismatches = 0;
    for (int n = 0; n < 16; ++n) {
        // A new size every frame, as while a panel grows in.
        const float w = 30.f + 2.f * float(n), h = 22.f + 3.f * float(n), bigW = 100.f + 3.f * float(n), bigH = 98.f + 2.f * float(n);
        std::vector<Quad> quads{upright(backdrop->id(), 0, 0, kW, kH)};
        for (int i = 0; i < 5; ++i) quads.push_back(upright(card->id(), 10.f + float(i) * 92, 40, w, h, i == 2 ? faded : Color::white()));
        quads.push_back(upright(otherCard->id(), 10, 140, w, h));
        quads.push_back(leftHalf(card->id(), 102, 140, w, h));
        quads.push_back(upright(card->id(), 194, 140, w + 1, h));
        quads.push_back(upright(card->id(), 286, 140, w, h + 1));
        quads.push_back(upright(card->id(), 378, 140, w, h));
        quads.push_back(upright(panel->id(), 10, 240, bigW, bigH));
        quads.push_back(upright(panel->id(), 240, 240, bigW, bigH, faded));
        quads.push_back(upright(otherPanel->id(), 10, 420, bigW, bigH));
        quads.push_back(leftHalf(panel->id(), 240, 420, bigW, bigH));
        quads.push_back(upright(panel->id(), 10, 600, bigW, bigH + 1));
        quads.push_back(upright(panel->id(), 240, 600, bigW, bigH));
        if (!drawnAsStretchingEach(*out, quads, GetParam().name, n)) ++mismatches;
    }
    EXPECT_EQ(mismatches, 0);
}

// A picture whose rows are each of one colour (a dialog's middle, shaded top
// to bottom), translucent or opaque.
Image shadedRows(int w, int h, bool opaque) {
    Image img(w, h);
    for (int y = 0; y < h; ++y) {
        const uint32_t r = uint32_t(250 - y * 3) & 0xFF, g = uint32_t(40 + y * 5) & 0xFF, b = uint32_t(y * 11) & 0xFF;
        const uint32_t a = opaque ? 255 : y % 9 == 0 ? 0 : y % 4 == 0 ? 255 : uint32_t(30 + y * 13) % 256;
        for (int x = 0; x < w; ++x) img.setPixel(x, y, r << 24 | g << 16 | b << 8 | a);
    }
    return img;
}

TEST_P(StretchedPartsTest, PartsOfRowsOfOneColourGrowingInDrawAsStretchingThemWithoutAPicture) {
    auto out = std::make_shared<SurfaceOutput>(GetParam().format);
    ASSERT_TRUE(out->readPixels()) << SDL_GetError();
    const auto backdrop = out->createTexture(picture(kW, kH, 1, true));
    const auto middle = out->createTexture(shadedRows(128, 120, true)), veiled = out->createTexture(shadedRows(40, 37, false));
    const auto piece = out->createTexture(picture(30, 30, 4));
    const Color faded(0.9f, 0.7f, 0.8f, 0.6f);
    // The backdrop stands first: the static layer's picture is made for it.
    for (int n = 0; n < 4; ++n) draw(*out, {upright(backdrop->id(), 0, 0, kW, kH)});
    int mismatches = 0;
    int64_t made = 0;
    for (int n = 0; n < 20; ++n) {
        // Grown and shrunk through a new size each frame, past the picture's size and back under it.
        const float w = 60.f + 19.f * float(n), h = 300.f - 13.f * float(n);
        std::vector<Quad> quads{upright(backdrop->id(), 0, 0, kW, kH)};
        quads.push_back(upright(middle->id(), 20, 30, w, h));
        quads.push_back(upright(veiled->id(), 40, 420, w * 0.8f, h * 0.9f, n % 2 ? faded : Color::white()));
        quads.push_back(upright(middle->id(), 300.5f, 500.25f, 150, 97.f + float(n), faded));
        // Past the screen's left and bottom edges, as a dialog sliding in.
        quads.push_back(upright(middle->id(), -40, 690.f - 3.f * float(n), 200.f + float(n), 160));
        // A piece moving over them: the areas drawn again cut them.
        quads.push_back(upright(piece->id(), 10.f + 21.f * float(n), 200.f + 17.f * float(n), 30, 30));
        if (!drawnAsStretchingEach(*out, quads, GetParam().name, n, &made)) ++mismatches;
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(made, 0) << "pictures made for parts whose rows are each of one colour";
}

TEST_P(StretchedPartsTest, PartsGrowingUnderAnOpaquePanelDrawAsStretchingEach) {
    auto out = std::make_shared<SurfaceOutput>(GetParam().format);
    ASSERT_TRUE(out->readPixels()) << SDL_GetError();
    const auto backdrop = out->createTexture(picture(kW, kH, 1, true));
    const auto card = out->createTexture(picture(120, 110, 5)), panel = out->createTexture(picture(64, 64, 2, true));
    const auto veil = out->createTexture(shadedRows(8, 8, true));
    for (int n = 0; n < 4; ++n) draw(*out, {upright(backdrop->id(), 0, 0, kW, kH)});
    int mismatches = 0;
    for (int n = 0; n < 16; ++n) {
        // Cards stretched at a new size each frame, each partly under the
        // opaque panel over them (itself at rest) and partly beside it, one faded under a veil.
        const float grow = 5.f * float(n);
        std::vector<Quad> quads{upright(backdrop->id(), 0, 0, kW, kH)};
        quads.push_back(upright(card->id(), 40 - grow, 150 - grow, 160 + 2 * grow, 150 + grow));
        quads.push_back(upright(veil->id(), -20, -20, 520, 840, Color(0.1f, 0.05f, 0.2f, 0.6f)));
        quads.push_back(upright(card->id(), 250, 520 - grow, 150 + grow, 140 + 2 * grow, Color(0.9f, 0.7f, 0.8f, 0.6f)));
        quads.push_back(upright(panel->id(), 110, 200, 260, 380));
        if (!drawnAsStretchingEach(*out, quads, GetParam().name, n)) ++mismatches;
    }
    EXPECT_EQ(mismatches, 0);
}

INSTANTIATE_TEST_SUITE_P(Outputs, StretchedPartsTest,
                         ::testing::Values(Format{"window", SDL_PIXELFORMAT_RGB888}, Format{"surface", SDL_PIXELFORMAT_RGBA32}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
