// A change of scene as the player meets it, from the map into a level and
// back: the frame whose tap asks for the next scene draws nothing more of the
// old one (the screen keeps the picture shown before the tap's frame), and
// the frame after it draws the new scene.
#include "tests/map/FrontTestSupport.hpp"

#include <cstdint>
#include <memory>
#include <vector>

#include "board/GameManager.hpp"
#include "board/RunningLevel.hpp"
#include "harness/RenderHarness.hpp"
#include "state/Commondata.hpp"
#include "state/GameDataManager.hpp"
#include "tutorial/Guidedata.hpp"

using namespace front_tests;

namespace {

// The pictures drawn around a change of scene: the one standing when a frame
// starts, and the count of pictures drawn, then and when the next scene is built.
struct SceneChangeWatch {
    int64_t drawnAtFrameStart = -1, drawnWhenBuilt = -1;
    std::vector<uint8_t> pictureAtFrameStart, pictureWhenBuilt;
    std::string built;

    static std::vector<uint8_t> picture() {
        auto img = engine::Graphics::get().readPixels();
        return img ? img->pixels() : std::vector<uint8_t>{};
    }
    static std::shared_ptr<SceneChangeWatch> install(engine::Engine& e) {
        auto w = std::make_shared<SceneChangeWatch>();
        e.addPhaseHook(engine::FramePhase::Input, [w] {
            w->drawnAtFrameStart = engine::Graphics::get().framesDrawn();
            w->pictureAtFrameStart = picture();
        });
        e.onSceneLoaded([w](const engine::SceneInfo& s) {
            w->built = s.name;
            w->drawnWhenBuilt = engine::Graphics::get().framesDrawn();
            w->pictureWhenBuilt = picture();
        });
        return w;
    }
};

} // namespace

TEST_F(FrontTest, TheFrameThatAsksForAnotherSceneDrawsNothingMoreOfTheOldOne) {
    testing_support::RenderSession gfx(h());
    auto& hub = *game::GameDataManager::Instance;
    hub.SetisRated();
    game::Guidedata::guide_is_select_snow = game::Guidedata::guide_is_select_cookit = game::Guidedata::guide_is_select_spin = true;
    hub.setLevelNumber(1);
    game::Commondata::isGotoPlayPanel = true; // the map opens the play panel for level 1
    open("LevelScene");
    h().stepSeconds(1.3);
    ASSERT_TRUE(shown("UI Root/PanelPlay"));
    auto watch = SceneChangeWatch::install(e());

    // Each way: the tap's frame builds the next scene with the old scene's
    // last picture still on the screen, undrawn over; the next frame draws
    // the new scene over all of it.
    auto expectHeldThenDrawn = [&](const std::string& scene) {
        EXPECT_EQ(watch->built, scene);
        EXPECT_EQ(watch->drawnWhenBuilt, watch->drawnAtFrameStart) << "no picture of the old scene in the frame that leaves it";
        EXPECT_TRUE(watch->pictureWhenBuilt == watch->pictureAtFrameStart) << "the screen keeps the picture shown before";
        h().step();
        EXPECT_EQ(engine::Graphics::get().framesDrawn(), watch->drawnWhenBuilt + 1);
        EXPECT_FALSE(SceneChangeWatch::picture() == watch->pictureWhenBuilt) << "the new scene is drawn at once";
    };

    ASSERT_TRUE(input().clickWidget("UI Root/PanelPlay/bg2/Play"));
    ASSERT_TRUE(stepUntilScene("1", 5));
    expectHeldThenDrawn("1");

    for (int i = 0; i < 600 && game::RunningLevel::gm && game::RunningLevel::gm->gameState != game::GameState::GameActive; ++i)
        h().step();
    ASSERT_TRUE(input().clickWidget("UI Root/HUD/TopBar/Pause"));
    ASSERT_TRUE(input().clickWidget("UI Root/Pause/Exit"));
    ASSERT_TRUE(stepUntilScene("LevelScene", 5));
    expectHeldThenDrawn("LevelScene");
}
