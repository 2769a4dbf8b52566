// Quads of every kind the renderer draws (fills, flipped, scaled, shaded,
// turned, tinted and faded copies) held in the static layer give the frames
// that drawing every quad gives: while the layer is made, while a quad low in
// it changes, while pieces of a board leave, fall and arrive at random, and
// on an output whose pixels only SDL can draw.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <random>
#include <vector>

#include "SurfaceOutput.hpp"

using namespace engine;
using namespace render_tests;

namespace {

// The same turned by `degrees` about its centre.
Quad turned(TextureId tex, float cx, float cy, float w, float h, float degrees) {
    Quad q = upright(tex, cx - w / 2, cy - h / 2, w, h);
    const float s = std::sin(degrees * 3.14159265f / 180), c = std::cos(degrees * 3.14159265f / 180);
    for (QuadVertex& v : q.c) {
        const float dx = v.position.x - cx, dy = v.position.y - cy;
        v.position = {cx + dx * c - dy * s, cy + dx * s + dy * c};
    }
    return q;
}

struct Scene {
    std::shared_ptr<Texture> backdrop, piece, small, panel;
};

// The quads of frame `n`: a still layer of every kind of quad (the one low
// in it, a tinted piece, changes colour at frame 12 and moves at frame 24;
// at frame 30 the large picture fades and the row of pieces over it moves),
// and pieces over it that move every frame.
std::vector<Quad> frameQuads(const Scene& s, int n) {
    const TextureId backdrop = s.backdrop->id(), piece = s.piece->id(), small = s.small->id(), panel = s.panel->id();
    std::vector<Quad> q;
    q.push_back(upright(backdrop, 0, 0, kW, kH));
    q.push_back(upright(0, 20, 40, 300, 200, Color(0.2f, 0.6f, 0.9f, 0.45f)));                  // a faded fill
    q.push_back(upright(0, -80, -80, kW + 160, kH + 160, Color(0.08f, 0.02f, 0.12f, 0.5f)));     // a veil over the screen
    q.push_back(upright(piece, n < 24 ? 60.f : 64.f, 300, 64, 64, n < 12 ? Color(1, 0.5f, 0.5f, 1) : Color(0.5f, 1, 0.5f, 0.8f)));
    q.push_back(upright(piece, 150, 300, 64, 64, Color::white(), true));                         // flipped
    q.push_back(upright(small, 240, 300, 50, 50));                                               // a small picture scaled
    Quad shaded = upright(piece, 320, 300, 64, 64);                                              // colours across it
    shaded.c[0].color = Color(1, 0, 0, 1), shaded.c[2].color = Color(0, 0, 1, 0.5f);
    q.push_back(shaded);
    q.push_back(turned(piece, 100, 480, 64, 64, 30));                                            // any angle
    q.push_back(turned(piece, 220, 480, 64, 64, 90));                                            // a quarter turn
    q.push_back(upright(piece, 300, 450, 64, 64, Color(0.9f, 0.8f, 0.3f, 0.6f)));                // tinted and faded
    q.push_back(upright(panel, 40, 560, 400, 200, Color(1, 1, 1, n < 30 ? 0.9f : 0.7f)));        // a large picture scaled
    for (int i = 0; i < 6; ++i) q.push_back(upright(piece, 20.f + i * 70, n < 30 ? 620.f : 626.f, 64, 64));
    for (int i = 0; i < 3; ++i) q.push_back(upright(piece, 30.f + i * 120 + n * 3, 100.f + i * 150, 64, 64));
    return q;
}

class StaticLayerTest : public ::testing::TestWithParam<Format> {};

TEST_P(StaticLayerTest, FramesEqualDrawingEveryQuadWhileTheLayerIsMadeAndChangesLowDown) {
    auto out = std::make_shared<SurfaceOutput>(GetParam().format);
    ASSERT_TRUE(out->readPixels()) << SDL_GetError();
    Scene s{out->createTexture(picture(kW, kH, 1)), out->createTexture(picture(64, 64, 2)), out->createTexture(picture(20, 20, 3)),
            out->createTexture(picture(40, 40, 4))};
    int mismatches = 0, layered = 0, partial = 0;
    long long mostIntoLayerLate = 0;
    for (int n = 0; n < 42; ++n) {
        const std::vector<Quad> quads = frameQuads(s, n);
        draw(*out, quads);
        const Image kept = *out->readPixels();
        layered += out->layerPixelsDrawn() > 0 ? 1 : 0;
        if (n >= 30) mostIntoLayerLate = std::max(mostIntoLayerLate, out->layerPixelsDrawn());
        partial += out->quadsDrawn() < quads.size() ? 1 : 0;
        if (!drawingEveryQuadGives(*out, quads, kept)) {
            ++mismatches;
            ADD_FAILURE() << GetParam().name << ": frame " << n << " differs from drawing every quad";
        }
    }
    EXPECT_EQ(mismatches, 0);
    // Made once, then changed low down twice: more would mean the layer was not used.
    EXPECT_GE(layered, 2) << "frames that drew into the static layer";
    EXPECT_GT(partial, 25) << "frames that drew only the quads over the layer";
    // The picture and the row over it changing (more than a small part of
    // the output) take the layer back to before them, not over the backdrop again.
    EXPECT_GT(mostIntoLayerLate, 0);
    EXPECT_LT(mostIntoLayerLate, (long long)kW * kH) << "the most pixels a frame drew into the layer after frame 30";
}

// A board of 8 x 8 cells on an opaque board over an opaque backdrop, pieces drawn cell by cell, a
// bar over the top with a label that changes every frame and a badge over
// the label. Pieces leave (a few, or a whole wave), fall into empty cells
// from above or arrive in place, at random; some are turned, some larger
// than their cell (over their neighbours, in both orders), some shrink
// while they leave. Each piece's cell and look, and its fall and spin.
struct Piece {
    bool present = false;
    int look = 0;     // 0..2 a tinted picture, 3 larger than its cell, 4 turned
    int above = 0;    // pixels above its cell, while it falls
    int leaving = 0;  // frames left while it shrinks away
};
constexpr int kCells = 8, kCell = 56, kBoardX = 16, kBoardY = 200;

struct BoardScene {
    std::shared_ptr<Texture> backdrop, backing, tile, piece, small, bar;
};

std::vector<Quad> boardQuads(const BoardScene& s, const std::vector<Piece>& board, int n) {
    std::vector<Quad> q;
    q.push_back(upright(s.backdrop->id(), 0, 0, kW, kH));
    q.push_back(upright(s.backing->id(), kBoardX, kBoardY, kCells * kCell, kCells * kCell)); // the board's own, opaque
    for (int i = 0; i < kCells * kCells; ++i)
        q.push_back(upright((i + i / kCells) % 2 ? s.tile->id() : 0, kBoardX + float(i % kCells * kCell), kBoardY + float(i / kCells * kCell), kCell,
                            kCell, (i + i / kCells) % 2 ? Color::white() : Color(0.2f, 0.3f, 0.5f, 0.6f)));
    static const Color tints[3] = {Color(1, 0.4f, 0.4f, 1), Color(0.4f, 1, 0.5f, 0.9f), Color(0.5f, 0.6f, 1, 1)};
    for (int i = 0; i < kCells * kCells; ++i) {
        const Piece& p = board[size_t(i)];
        if (!p.present) continue;
        const float x = kBoardX + float(i % kCells * kCell), y = kBoardY + float(i / kCells * kCell - p.above);
        const float shrink = float(p.leaving) * 4;
        if (p.look == 3) q.push_back(upright(s.piece->id(), x - 6 + shrink, y - 6 + shrink, kCell + 12 - 2 * shrink, kCell + 12 - 2 * shrink));
        else if (p.look == 4) q.push_back(turned(s.piece->id(), x + kCell / 2.f, y + kCell / 2.f, 44, 44, 30.f + float(i)));
        else q.push_back(upright(s.small->id(), x + 4 + shrink, y + 4 + shrink, kCell - 8 - 2 * shrink, kCell - 8 - 2 * shrink, tints[p.look]));
    }
    q.push_back(upright(s.bar->id(), 0, 0, kW, 120));
    q.push_back(upright(0, 40, 40, 200, 40, Color(0.1f * float(n % 10), 0.8f, 0.4f, 0.7f))); // the label
    q.push_back(upright(s.piece->id(), 200, 30, 64, 64));                                    // the badge over it
    return q;
}

// Most pieces lie inside their cells; one in twelve is larger, one in six turned.
int lookOf(int roll) { return roll == 0 ? 3 : roll <= 2 ? 4 : roll % 3; }

// One frame of play: pieces that shrank away go, some leave, the falling
// move on, empty cells fill.
void play(std::vector<Piece>& board, std::mt19937& rng, int n) {
    auto roll = [&rng](int below) { return int(rng() % uint32_t(below)); };
    for (Piece& p : board) {
        if (p.leaving > 0 && --p.leaving == 0) p.present = false;
        if (p.present && p.above > 0) p.above = std::max(0, p.above - 7);
    }
    const int leave = n % 17 == 9 ? 24 : n % 3 == 0 ? 1 + roll(4) : 0;
    for (int k = 0; k < leave; ++k) {
        Piece& p = board[size_t(roll(kCells * kCells))];
        if (!p.present || p.leaving > 0) continue;
        if (roll(2)) p.present = false;
        else p.leaving = 3;
    }
    // A cell fills once the one above it is not falling through it.
    for (int i = 0; i < kCells * kCells; ++i) {
        Piece& p = board[size_t(i)];
        if (p.present || roll(3) != 0) continue;
        p = Piece{true, lookOf(roll(12)), roll(2) ? kCell + roll(kCell) : 0, 0};
        if (i >= kCells && board[size_t(i - kCells)].above > 0) p.above = 0;
    }
}

TEST_P(StaticLayerTest, FramesEqualDrawingEveryQuadWhilePiecesLeaveFallAndArriveAtRandom) {
    // One output draws with the layer, the other every quad the plain way.
    auto layered = std::make_shared<SurfaceOutput>(GetParam().format), plain = std::make_shared<SurfaceOutput>(GetParam().format);
    ASSERT_TRUE(layered->readPixels() && plain->readPixels()) << SDL_GetError();
    plain->setPartialRedraw(false);
    auto scene = [](SurfaceOutput& out) {
        return BoardScene{out.createTexture(picture(kW, kH, 1, true)), out.createTexture(picture(kCells * kCell, kCells * kCell, 7, true)),
                          out.createTexture(picture(kCell, kCell, 5)), out.createTexture(picture(64, 64, 2)),
                          out.createTexture(picture(20, 20, 3)), out.createTexture(picture(kW, 120, 6))};
    };
    const BoardScene withLayer = scene(*layered), everyQuad = scene(*plain);
    std::vector<Piece> board(kCells * kCells);
    for (int i = 0; i < kCells * kCells; ++i) board[size_t(i)] = Piece{true, lookOf((i * 7) % 12), 0, 0};
    std::mt19937 rng(2024);
    int mismatches = 0, repaired = 0;
    long long mostIntoLayer = 0;
    for (int n = 0; n < 120; ++n) {
        if (n >= 6) play(board, rng, n);
        // Now and then a few frames drawn the plain way (as a check does):
        // the layer then meets quads it has not seen.
        layered->setPartialRedraw(n % 13 < 10);
        draw(*layered, boardQuads(withLayer, board, n));
        draw(*plain, boardQuads(everyQuad, board, n));
        const Image a = *layered->readPixels(), b = *plain->readPixels();
        if (a.pixels() != b.pixels()) {
            ++mismatches;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x)
                    if (a.pixel(x, y) != b.pixel(x, y)) {
                        ADD_FAILURE() << GetParam().name << ": frame " << n << " differs from drawing every quad first at " << x << "," << y;
                        y = kH;
                        break;
                    }
        }
        // (Not counted: the frame after plain ones, which meets what changed over them all at once.)
        if (n >= 20 && n % 13 != 10 && layered->layerPixelsDrawn() > 0) {
            ++repaired;
            mostIntoLayer = std::max(mostIntoLayer, layered->layerPixelsDrawn());
        }
    }
    EXPECT_EQ(mismatches, 0);
    // The layer keeps up with the board: drawn again where pieces went and
    // came, never over the whole output (the backdrop, 64 tiles and the
    // pieces would be more than twice its pixels).
    EXPECT_GT(repaired, 40) << "frames that drew into the layer";
    EXPECT_LT(mostIntoLayer, (long long)kW * kH) << "the most pixels a frame drew into the layer";
}

// A dialog opened over a layered scene: a veil over the screen, a large
// face scaled from a small picture and its parts over it, with a counter on
// it that changes every frame and, from frame 30, a part that changes
// colour (it leaves the layer). The frames equal drawing every quad; the
// frame that takes the standing dialog into the layer copies what the
// output shows of it, drawing again only around the counter, where the
// output's pixels can be read and blended (not at 16 bits a pixel).
TEST_P(StaticLayerTest, ADialogComingToRestIsTakenIntoTheLayerFromTheOutput) {
    auto out = std::make_shared<SurfaceOutput>(GetParam().format);
    ASSERT_TRUE(out->readPixels()) << SDL_GetError();
    const auto backdrop = out->createTexture(picture(kW, kH, 1, true)), piece = out->createTexture(picture(64, 64, 2));
    const auto face = out->createTexture(picture(40, 60, 4, true)), part = out->createTexture(picture(30, 30, 5));
    constexpr float kFaceX = 40, kFaceY = 100, kFaceW = 400, kFaceH = 600;
    auto frame = [&](int n) {
        std::vector<Quad> q;
        q.push_back(upright(backdrop->id(), 0, 0, kW, kH));
        for (int i = 0; i < 10; ++i) q.push_back(upright(piece->id(), 20.f + float(i % 5) * 90, 200.f + float(i / 5) * 300, 64, 64));
        if (n < 10) return q;
        q.push_back(upright(0, -40, -40, kW + 80, kH + 80, Color(0.05f, 0.02f, 0.1f, 0.55f)));
        q.push_back(upright(face->id(), kFaceX, kFaceY, kFaceW, kFaceH));
        for (int i = 0; i < 12; ++i)
            q.push_back(upright(part->id(), kFaceX + 20 + float(i % 4) * 95, kFaceY + 40 + float(i / 4) * 180, 80, 80,
                                i == 5 && n >= 30 ? Color(0.4f + 0.05f * float(n % 4), 1, 0.6f, 1) : Color::white()));
        q.push_back(upright(0, kFaceX + 150, kFaceY + 560, 100, 24, Color(0.1f * float(n % 10), 0.5f, 0.9f, 0.8f))); // the counter
        return q;
    };
    const bool readable = GetParam().format != SDL_PIXELFORMAT_RGB565;
    int mismatches = 0;
    long long takenAt = -1, taken = 0;
    for (int n = 0; n < 40; ++n) {
        const std::vector<Quad> quads = frame(n);
        draw(*out, quads);
        const Image kept = *out->readPixels();
        if (n > 10 && takenAt < 0 && out->layerPixelsDrawn() > 0) takenAt = n, taken = out->layerPixelsDrawn();
        if (!drawingEveryQuadGives(*out, quads, kept)) {
            ++mismatches;
            ADD_FAILURE() << GetParam().name << ": frame " << n << " differs from drawing every quad";
        }
    }
    EXPECT_EQ(mismatches, 0);
    ASSERT_GT(takenAt, 0) << "the dialog was never taken into the layer";
    if (readable) {
        EXPECT_LT(taken, (long long)(kFaceW * kFaceH) / 8) << "pixels drawn into the layer as it took the dialog (frame " << takenAt << ")";
    }
}

// The window's pixel order and the surface's, which the renderer's blend
// writes, and one it cannot (16 bits a pixel), where SDL draws the layer.
INSTANTIATE_TEST_SUITE_P(Outputs, StaticLayerTest,
                         ::testing::Values(Format{"window", SDL_PIXELFORMAT_RGB888}, Format{"surface", SDL_PIXELFORMAT_RGBA32},
                                           Format{"sixteen", SDL_PIXELFORMAT_RGB565}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
