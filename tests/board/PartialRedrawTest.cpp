// Frames drawn again only where they changed are the frames that drawing
// every quad gives, on a shipped level standing still and cascading.
#include <gtest/gtest.h>

#include "app/GameBoot.hpp"
#include "board/Board.hpp"
#include "game_harness/KindNumbers.hpp"
#include "game_harness/Tutorials.hpp"
#include "board/GameManager.hpp"
#include "board/RunningLevel.hpp"
#include "content/scenes/LevelSceneBuilder.hpp"
#include "harness/Harness.hpp"
#include "harness/RenderHarness.hpp"
#include "harness/TempPrefs.hpp"
#include "map/MapMoveEvent.hpp"
#include "platform/core/Engine.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/render/SdlRendererBackend.hpp"

using namespace engine;

namespace {

// Each frame, right after the draw pass, the same moment drawn again quad by quad.
struct Redraws {
    int frames = 0, mismatches = 0, partial = 0;
    size_t lastDrawn = 0;

    explicit Redraws(Engine& engine) {
        engine.addPhaseHook(FramePhase::Draw, [this] {
            if (!active) return;
            auto& backend = dynamic_cast<SdlRendererBackend&>(Graphics::get().backend());
            const Image cached = *Graphics::get().readPixels();
            lastDrawn = backend.quadsDrawn();
            backend.setPartialRedraw(false);
            Graphics::get().renderFrame();
            backend.setPartialRedraw(true);
            ++frames;
            mismatches += Graphics::get().readPixels()->pixels() == cached.pixels() ? 0 : 1;
            partial += lastDrawn < Graphics::get().lastDrawList().size() ? 1 : 0;
        });
    }
    bool active = false;
};

// On the software surface, and in a window on SDL's software renderer (whose
// pictures are kept in the window's own pixel order), when there is a display.
class PartialRedrawTest : public ::testing::TestWithParam<BackendKind> {};

TEST_P(PartialRedrawTest, FramesEqualDrawingEveryQuadWhileALevelStandsStillAndCascades) {
    testing_support::Harness h;
    testing_support::RenderSession gfx(h, GetParam());
    if (Graphics::get().kind() != GetParam()) GTEST_SKIP() << "no display (run under xvfb-run)";
    Redraws redraws(h.engine());
    content::registerLevelScenes(h.engine(), 3, 3);
    testing_support::skipTutorials(); // a level that stands still
    ASSERT_TRUE(h.engine().loadSceneNow("3"));
    h.stepSeconds(2);
    game::GameManager* gm = game::RunningLevel::gm.get();
    ASSERT_NE(gm, nullptr);

    redraws.active = true;
    h.step(4);
    EXPECT_EQ(redraws.mismatches, 0) << "standing still";
    EXPECT_LT(redraws.lastDrawn, Graphics::get().lastDrawList().size() / 4) << "a still frame draws next to nothing";

    // A row blown away: pieces fall and refill, effects play over the board.
    const int row = gm->boardHeight / 2;
    for (int x = 0; x < gm->boardWidth; ++x) gm->board(x, row)->forceDestroyBox();
    h.step(120);
    EXPECT_EQ(redraws.mismatches, 0) << "frames that differ from drawing every quad, of " << redraws.frames;
    EXPECT_GT(redraws.partial, 100) << "while pieces fall, the rest of the screen is kept";
    redraws.active = false;
}

// Two colour bombs swapped: the whole board goes, its pieces fly off turning
// at every angle, and the turned pieces are cut by the changed areas.
TEST_P(PartialRedrawTest, FramesEqualDrawingEveryQuadWhileTwoColourBombsClearTheBoard) {
    testing_support::Harness h;
    testing_support::RenderSession gfx(h, GetParam());
    if (Graphics::get().kind() != GetParam()) GTEST_SKIP() << "no display (run under xvfb-run)";
    Redraws redraws(h.engine());
    content::registerLevelScenes(h.engine(), 5, 5);
    testing_support::skipTutorials();
    ASSERT_TRUE(h.engine().loadSceneNow("5"));
    h.stepSeconds(3);
    game::GameManager* gm = game::RunningLevel::gm.get();
    ASSERT_NE(gm, nullptr);
    game::PieceDefinition* five = gm->pieceTypes[size_t(testing_support::pieceKind("SpecialFive"))];
    game::Board* a = gm->board(gm->boardWidth / 2, gm->boardHeight / 2);
    game::Board* b = nullptr;
    for (game::Board* n : a->allNeighbourBoards)
        if (!b && n && n->isFilled()) b = n;
    ASSERT_TRUE(a->isFilled() && b);
    a->reset(five, 0);
    b->reset(five, 0);
    h.step();

    redraws.active = true;
    gm->draggedFromHere(a->arrayRef, b->arrayRef);
    h.step(150);
    EXPECT_EQ(redraws.mismatches, 0) << "frames that differ from drawing every quad, of " << redraws.frames;
    EXPECT_GT(redraws.partial, 75) << "while the pieces fly, the rest of the screen is kept";
    redraws.active = false;
}

// The map scrolling by whole pixels and by parts of one: most of it lies
// outside the screen and is left out, and what scrolls into view is drawn.
TEST_P(PartialRedrawTest, FramesEqualDrawingEveryQuadWhileTheMapScrolls) {
    testing_support::TempDataFolder folder;
    testing_support::TempPrefs prefs(folder.path());
    testing_support::Harness h;
    testing_support::RenderSession gfx(h, GetParam());
    if (Graphics::get().kind() != GetParam()) GTEST_SKIP() << "no display (run under xvfb-run)";
    Redraws redraws(h.engine());
    game::registerGame(h.engine());
    ASSERT_TRUE(h.engine().loadSceneNow("LevelScene"));
    h.stepSeconds(1);
    auto* map = h.engine().find("UI Root/Map/Levels")->getComponent<game::MapMoveEvent>();
    ASSERT_NE(map, nullptr);
    redraws.active = true;
    for (float step : {-6.f, 6.f, -2.5f}) {
        for (int i = 0; i < 40; ++i) {
            map->setHeight(std::clamp(map->height() + step, map->min_y, map->max_y));
            h.step();
        }
        EXPECT_EQ(redraws.mismatches, 0) << "frames that differ from drawing every quad, scrolling by " << step;
    }
    EXPECT_LT(redraws.lastDrawn, Graphics::get().lastDrawList().size() / 2) << "most of the map, outside the screen, is left out";
    redraws.active = false;
}

INSTANTIATE_TEST_SUITE_P(Backends, PartialRedrawTest, ::testing::Values(BackendKind::Software, BackendKind::Window),
                         [](const auto& info) { return std::string(info.param == BackendKind::Window ? "Window" : "Surface"); });

} // namespace
