// A board of translucent tiles and pieces sliding in as one, under a bar
// drawn over its top, gives the frames that drawing every quad gives, whether
// it moves by whole pixels (its last pixels are moved) or by parts of one,
// into the screen from above its top edge (also row by row, as the draw pass
// leaves out those still above it), or with something drawn under it; and a
// dialog sliding over all of it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "SurfaceOutput.hpp"

using namespace engine;
using namespace render_tests;

namespace {

struct Board {
    std::shared_ptr<Texture> tile, piece, bar, under;
};

constexpr int kCells = 6, kCell = 52;

// The board with its top-left corner at (x, y): tiles, then a piece of
// the given size in each cell (inset, so the tiles show around them); the bar over the top of
// the screen after it; with `underneath`, a picture over the whole screen
// before the board.
std::vector<Quad> boardFrame(const Board& b, float x, float y, bool underneath, float piece) {
    std::vector<Quad> q;
    if (underneath) q.push_back(upright(b.under->id(), 0, 0, kW, kH));
    for (int r = 0; r < kCells; ++r)
        for (int c = 0; c < kCells; ++c) q.push_back(upright(b.tile->id(), x + c * kCell, y + r * kCell, kCell, kCell));
    for (int r = 0; r < kCells; ++r)
        for (int c = 0; c < kCells; ++c) q.push_back(upright(b.piece->id(), x + c * kCell + 5, y + r * kCell + 5, piece, piece));
    q.push_back(upright(b.bar->id(), 0, 0, kW, 120, Color(1, 1, 1, 0.9f)));
    return q;
}

class MovedQuadsTest : public ::testing::TestWithParam<Format> {
protected:
    void SetUp() override {
        out = std::make_shared<SurfaceOutput>(GetParam().format);
        ASSERT_TRUE(out->readPixels()) << SDL_GetError();
        b = {out->createTexture(picture(kCell, kCell, 5)), out->createTexture(picture(42, 42, 6)), out->createTexture(picture(kW, 120, 7)),
             out->createTexture(picture(kW, kH, 8))};
    }
    // Frames of the board at each top edge in `ys`, each checked against
    // drawing every quad; how many drew fewer than two thirds of their quads.
    int slide(const std::vector<float>& ys, bool underneath = false, float piece = 42) {
        int light = 0;
        for (float y : ys) {
            const std::vector<Quad> quads = boardFrame(b, 80, y, underneath, piece);
            draw(*out, quads);
            const Image kept = *out->readPixels();
            light += out->quadsDrawn() * 3 < quads.size() * 2 ? 1 : 0;
            EXPECT_TRUE(drawingEveryQuadGives(*out, quads, kept)) << "with the board's top at " << y;
        }
        return light;
    }
    std::shared_ptr<SurfaceOutput> out;
    Board b;
};

TEST_P(MovedQuadsTest, ABoardMovingByWholePixelsIsMovedAndDrawsAsDrawingEveryQuad) {
    // Down, then back up, by whole pixels: after the first frame each moves
    // the last pixels, drawing again only the strip under the bar, the bar
    // and the strip it left (where the output can be written directly).
    const int light = slide({60, 80, 93, 100, 101, 101, 97, 70});
    if (SDL_BYTESPERPIXEL(GetParam().format) == 4) {
        EXPECT_EQ(light, 7);
    }
}

TEST_P(MovedQuadsTest, ABoardMovingByPartsOfAPixelDrawsAsDrawingEveryQuad) {
    // Pieces a whole number of pixels wide keep their size however their
    // edges snap: every frame after the first is moved. Those of 41.6 turn a
    // pixel taller or shorter now and then, and those frames are drawn again.
    const int light = slide({60.25f, 63.5f, 65.75f, 68.4f, 70.6f, 70.9f, 71.2f});
    const int lighter = slide({80.25f, 83.5f, 85.75f, 88.4f, 90.6f, 90.9f, 91.2f}, false, 41.6f);
    if (SDL_BYTESPERPIXEL(GetParam().format) == 4) {
        EXPECT_EQ(light, 6);
        EXPECT_GT(lighter, 0);
        EXPECT_LT(lighter, 6);
    }
}

TEST_P(MovedQuadsTest, ABoardComingInFromAboveTheScreenDrawsAsDrawingEveryQuad) {
    slide({-200, -150, -100, -60, -20, 10, 40});
}

// As the draw pass hands the board over while it comes in from above: the
// rows still wholly above the screen are left out (a new row comes first in
// the tiles and first in the pieces as it comes over the edge), and the
// board's quads are drawn shifted from where it comes to rest, at y 200.
TEST_P(MovedQuadsTest, ABoardComingOverTheScreensTopEdgeRowByRowIsMoved) {
    int moved = 0;
    for (int y : {-170, -130, -90, -50, -10, 30, 58}) {
        std::vector<Quad> quads = boardFrame(b, 80, float(y), false, 42);
        std::erase_if(quads, [](const Quad& q) { return q.c[0].position.y <= 0; }); // its bottom edge above the screen
        auto drawFrame = [&] {
            out->beginFrame(Color(0.3f, 0.1f, 0.2f, 1));
            out->setShift(0, y - 200);
            for (size_t i = 0; i + 1 < quads.size(); ++i) out->drawQuad(quads[i].texture, quads[i].c);
            out->setShift(0, 0);
            out->drawQuad(quads.back().texture, quads.back().c); // the bar
            out->endFrame();
        };
        drawFrame();
        const Image kept = *out->readPixels();
        moved += out->quadsDrawn() < quads.size() ? 1 : 0;
        out->setPartialRedraw(false);
        drawFrame();
        out->setPartialRedraw(true);
        EXPECT_EQ(out->readPixels()->pixels(), kept.pixels()) << "drawing every quad with the board's top at " << y;
    }
    if (SDL_BYTESPERPIXEL(GetParam().format) == 4) {
        EXPECT_EQ(moved, 5) << "each frame from the third moves the last pixels of the board's lower rows, which it draws no more";
    }
}

TEST_P(MovedQuadsTest, ABoardSlidingOverAPictureIsDrawnAgainWhereThePictureLies) {
    EXPECT_EQ(slide({60, 80, 100, 120}, true), 0) << "the picture under it is no part of the board's pixels";
}

// A dialog sliding down over a veil and the board behind it: under its
// opaque face what lies behind shows in no frame, so the face and what it
// carries are moved there; its edges and what shows around it are drawn
// again. (Each frame is drawn once more the quick way after the check, which
// draws nothing: the next then follows a frame that knew the face opaque, as
// the game's frames do.)
TEST_P(MovedQuadsTest, ADialogSlidingOverTheScreenIsMovedUnderItsFace) {
    const auto face = out->createTexture(picture(300, 360, 9, true)), star = out->createTexture(picture(40, 40, 10));
    for (float y : {-200.f, -140.f, -90.f, -50.f, -20.f, 0.f, 12.f, 20.f}) {
        std::vector<Quad> quads = boardFrame(b, 80, 200, true, 42);
        quads.push_back(upright(0, 0, 0, kW, kH, Color(0.1f, 0.05f, 0.2f, 0.6f))); // the veil
        quads.push_back(upright(b.bar->id(), 80, y - 20, 320, 60));                // the ribbon over the face's top edge
        quads.push_back(upright(face->id(), 90, y, 300, 360));
        for (int i = 0; i < 3; ++i) quads.push_back(upright(star->id(), 130.f + i * 80, y + 60, 40, 40, Color(1, 1, 1, 0.8f)));
        draw(*out, quads);
        const Image kept = *out->readPixels();
        EXPECT_TRUE(drawingEveryQuadGives(*out, quads, kept)) << "with the dialog's top at " << y;
        draw(*out, quads);
        EXPECT_EQ(out->quadsDrawn(), 0u) << "a frame that changed nothing draws nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(Outputs, MovedQuadsTest,
                         ::testing::Values(Format{"window", SDL_PIXELFORMAT_RGB888}, Format{"surface", SDL_PIXELFORMAT_RGBA32},
                                           Format{"sixteen", SDL_PIXELFORMAT_RGB565}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
