// The draw pass makes no heap allocation in a frame that shows only what
// earlier frames made (pictures, text textures): a level standing still, and
// a level cascading once the texts it shows have been drawn before.
#include <gtest/gtest.h>

#include "AllocationCounter.hpp"
#include "board/Board.hpp"
#include "board/GameManager.hpp"
#include "board/RunningLevel.hpp"
#include "content/scenes/LevelSceneBuilder.hpp"
#include "game_harness/Tutorials.hpp"
#include "harness/Harness.hpp"
#include "harness/RenderHarness.hpp"
#include "platform/render/Graphics.hpp"

using namespace engine;
using draw_allocations::AllocationCounter;

namespace {

struct LevelDrawn {
    testing_support::Harness h;
    testing_support::RenderSession gfx{h};

    explicit LevelDrawn(int level) {
        content::registerLevelScenes(h.engine(), level, level);
        testing_support::skipTutorials();
        EXPECT_TRUE(h.engine().loadSceneNow(std::to_string(level)));
        h.stepSeconds(2);
    }
    game::GameManager* gm() { return game::RunningLevel::gm.get(); }
    // One frame's logic, then its draw pass alone, counted.
    int64_t drawCounted() {
        Graphics::get().setDrawPassEnabled(false);
        h.step();
        Graphics::get().setDrawPassEnabled(true);
        AllocationCounter counter;
        Graphics::get().renderFrame();
        return counter.count();
    }
};

TEST(DrawAllocations, AStandingLevelDrawsWithoutAllocating) {
    LevelDrawn level(5);
    ASSERT_NE(level.gm(), nullptr);
    level.drawCounted();
    for (int i = 0; i < 30; ++i) EXPECT_EQ(level.drawCounted(), 0) << "frame " << i;
}

TEST(DrawAllocations, ACascadingLevelDrawsWithoutAllocatingUnlessItMakesAPicture) {
    LevelDrawn level(5);
    game::GameManager* gm = level.gm();
    ASSERT_NE(gm, nullptr);
    auto blastRow = [&] {
        for (int x = 0; x < gm->boardWidth; ++x) gm->board(x, gm->boardHeight / 2)->forceDestroyBox();
    };
    // A first cascade loads the effects' sprite sets and grows the frame's lists.
    blastRow();
    for (int i = 0; i < 120; ++i) level.drawCounted();

    // The second: a frame may allocate only while it makes a texture (a new
    // score text, a picture of a set seen for the first time).
    blastRow();
    RenderBackend& backend = Graphics::get().backend();
    int plainFrames = 0;
    for (int i = 0; i < 120; ++i) {
        const int64_t textures = backend.texturesCreated();
        const int64_t allocations = level.drawCounted();
        if (backend.texturesCreated() != textures) continue;
        ++plainFrames;
        EXPECT_EQ(allocations, 0) << "cascade frame " << i;
    }
    EXPECT_GT(plainFrames, 60) << "most cascade frames show only pictures made before";
}

} // namespace
