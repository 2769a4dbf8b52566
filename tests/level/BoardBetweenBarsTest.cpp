// Every shipped level's board, once its intro has brought it in, stands
// between the top bar and the booster bar: no cell's tile reaches under
// either, on the reference screen and on a tall and a wide one. Read from
// the drawn frame: a point just inside each tile's top and bottom edge draws
// the same with the bars as without them.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "board/BoardPanel.hpp"
#include "board/GameManager.hpp"
#include "board/RunningLevel.hpp"
#include "game_harness/Tutorials.hpp"
#include "harness/RenderHarness.hpp"
#include "harness/ScreenChecks.hpp"
#include "platform/core/Engine.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/UISprite.hpp"
#include "state/Commondata.hpp"
#include "tests/board/BoardTestSupport.hpp"

using testing_support::RenderSession;

namespace {

struct Shape {
    int width, height;
};

std::string nameOf(Shape s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }
void PrintTo(Shape s, std::ostream* out) { *out << nameOf(s); }

engine::GraphicsOptions surface(Shape s) {
    engine::GraphicsOptions o;
    o.width = s.width;
    o.height = s.height;
    o.fitShape = true;
    return o;
}

// A point of the board on the screen (reference pixels, y up).
engine::Vec2 onScreen(engine::Vec3 world) {
    const engine::Vec3 p = engine::Camera::main()->worldToScreenPoint(world);
    return {p.x, p.y};
}

class BoardBetweenBars : public ::testing::TestWithParam<Shape> {};

} // namespace

TEST_P(BoardBetweenBars, NoLevelsTileReachesUnderABar) {
    const Shape shape = GetParam();
    testing_support::Harness h;
    RenderSession gfx(h, engine::BackendKind::Software, surface(shape));
    testing_support::skipTutorials();
    for (int level = 1; level <= game::Commondata::GameTotalLevelNumber; ++level) {
        SCOPED_TRACE("level " + std::to_string(level) + " at " + nameOf(shape));
        game::GameManager* gm = board_tests::openShippedLevel(h, level);
        ASSERT_NE(gm, nullptr);
        h.stepSeconds(1.2); // the intro brings the board in
        ASSERT_NE(gm->gameState, game::GameState::GamePending) << "the intro has not arrived";
        engine::SceneObject* topBar = h.engine().find("UI Root/HUD/TopBar");
        engine::SceneObject* bottomBar = h.engine().find("UI Root/HUD/BottomBar");
        ASSERT_TRUE(topBar && bottomBar);
        const engine::Rect top = testing_support::drawnRect(*topBar->findChild("Frame")->getComponent<engine::UISprite>());
        const engine::Rect bottom = testing_support::drawnRect(*bottomBar->findChild("Frame")->getComponent<engine::UISprite>());

        // A cell is the size of the board's pitch, its tile drawn over all of
        // it; two points a little inside each tile, under its top and bottom edge.
        std::vector<engine::Vec2> points;
        float highest = -1e9f, lowest = 1e9f;
        const float half = gm->size / 2;
        for (game::Board* b : gm->cells()) {
            engine::SceneObject* tile = b->panel ? b->panel->defaultPanel.get() : nullptr;
            if (!tile || !tile->activeInHierarchy()) continue;
            const engine::Vec3 c = b->position;
            highest = std::max(highest, onScreen({c.x, c.y + half, c.z}).y);
            lowest = std::min(lowest, onScreen({c.x, c.y - half, c.z}).y);
            points.push_back(onScreen({c.x, c.y + half - 0.03f, c.z}));
            points.push_back(onScreen({c.x, c.y - half + 0.03f, c.z}));
        }
        ASSERT_FALSE(points.empty()) << "no tile drawn";
        EXPECT_LE(highest, top.y) << "the top row reaches " << highest - top.y << " px under the top bar";
        EXPECT_GE(lowest, bottom.y + bottom.h) << "the bottom row reaches " << bottom.y + bottom.h - lowest
                                               << " px under the booster bar";

        h.step();
        std::vector<uint32_t> withBars;
        for (engine::Vec2 p : points) withBars.push_back(gfx.pixel(p.x, p.y));
        topBar->setActive(false);
        bottomBar->setActive(false);
        h.step();
        int covered = 0;
        for (size_t i = 0; i < points.size(); ++i)
            if (!RenderSession::isNear(gfx.pixel(points[i].x, points[i].y), withBars[i], 8)) ++covered;
        EXPECT_EQ(covered, 0) << "tile edges drawn over by a bar";
        if (HasFailure()) {
            topBar->setActive(true);
            bottomBar->setActive(true);
            h.step();
            gfx.graphics().saveScreenshot(testing_support::screenPath("board_between_bars", "level_" + std::to_string(level) + "_" + nameOf(shape) + ".png"));
            return; // one level's story is enough to read
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, BoardBetweenBars, ::testing::Values(Shape{480, 800}, Shape{540, 1170}, Shape{600, 800}),
                         [](const testing::TestParamInfo<Shape>& info) { return "At" + nameOf(info.param); });
