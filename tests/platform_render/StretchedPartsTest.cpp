// Like parts growing in together (a panel's cards and their covers) are
// stretched once a frame and each drawn from that stretch: every frame is the
// frame SDL gives stretching each, with the same part at another size, another
// part of the same picture and another picture at the same size drawn among
// them, tinted and faded or not, small and large.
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
        draw(*out, quads);
        const Image drawn = *out->readPixels();
        if (!drawingEveryQuadGives(*out, quads, drawn)) {
            ++mismatches;
            ADD_FAILURE() << GetParam().name << ": frame " << n << " differs from SDL stretching each part";
        }
    }
    EXPECT_EQ(mismatches, 0);
}

INSTANTIATE_TEST_SUITE_P(Outputs, StretchedPartsTest,
                         ::testing::Values(Format{"window", SDL_PIXELFORMAT_RGB888}, Format{"surface", SDL_PIXELFORMAT_RGBA32}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
