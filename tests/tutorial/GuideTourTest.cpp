// Every guided level played as a new player through the input script, on
// screens of every shape: the taught swaps dragged, the next button tapped,
// and each step looked at as it is drawn.
#include "tests/level/LevelTestSupport.hpp"

#include "content/scenes/LevelSceneBuilder.hpp"
#include "game_harness/ScriptedInput.hpp"
#include "harness/RenderHarness.hpp"
#include "harness/ScreenChecks.hpp"
#include "platform/input/PointerRouter.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/Widget.hpp"
#include "tutorial/GuideManager.hpp"
#include "tutorial/GuideTypeData.hpp"
#include "tutorial/Guidedata.hpp"

using namespace level_tests;
using game::Guidedata;
using game::GuideTypeData;

namespace {

// Reads a guided step off the screen: whether it is up, where its bubble is drawn and what that
// bubble must leave uncovered. The test waits on stepShown() first, because the other helpers use
// guide() without a null check.
class GuideTour : public LevelTest {
protected:
    game::GuideManager* guide() { return gm() ? gm()->getComponent<game::GuideManager>() : nullptr; }
    // The step number alone is not enough: both waiting flags must be clear and the shade shown,
    // so a wait ends only once the step is visible. guide() is tested first because it is null
    // while there is no game manager.
    bool stepShown(int step) {
        return guide() && Guidedata::guide_state && Guidedata::current_guide_level == step && !Guidedata::guide_state_waiting &&
               !Guidedata::guide_change_nextstate && shown(guide()->obj_bg);
    }
    static engine::Rect rectOf(engine::SceneObject* o) { return testing_support::drawnRect(*o->getComponent<engine::Widget>()); }
    // Touching the screen's edge still counts as inside: on a 480 wide screen a rectangle at x 400
    // may be 80 wide, but not 81.
    static bool inside(const engine::Rect& r, const engine::Rect& screen) {
        return r.x >= screen.x && r.y >= screen.y && r.x + r.w <= screen.x + screen.w && r.y + r.h <= screen.y + screen.h;
    }
    // The comparisons are strict, so rectangles that only share an edge do not meet: one spanning
    // 0 to 100 and one starting at 100 are apart.
    static bool meet(const engine::Rect& a, const engine::Rect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    }
    static std::string str(const engine::Rect& r) {
        return std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + " " + std::to_string(int(r.w)) + "x" + std::to_string(int(r.h));
    }
    // The text bubble the step shows.
    engine::SceneObject* bubble() {
        // The first of the three labels that is shown wins; with none shown the result is null,
        // which the test reports as a missing text.
        for (const auto* o : {&guide()->obj_showlabelSprite, &guide()->obj_showlabelSprite_10_3, &guide()->obj_showlabelSprite_15_1})
            if (shown(*o)) return o->get();
        return nullptr;
    }
    // What the step leaves lit on the HUD, for the bubble not to cover.
    std::vector<engine::SceneObject*> litOnTheHud() {
        std::vector<engine::SceneObject*> out;
        engine::SceneObject* top = guide()->obj_topbg.get();
        // The target box counts as lit only while this child of the top shade is active; otherwise
        // the list stays empty and no overlap is checked.
        engine::SceneObject* targets = top ? top->findChild("bg_8_1") : nullptr;
        if (targets && targets->activeSelf())
            if (engine::SceneObject* box = gum()->topTargetGroup.front()->parent()->findChild("TargetBox")) out.push_back(box);
        return out;
    }
};

} // namespace

TEST_F(GuideTour, EveryGuidedStepIsDrawnWholeOnScreensOfEveryShapeAndTakesItsTaughtSwap) {
    const int shapes[][2] = {{480, 800}, {540, 1170}, {600, 800}};
    for (const auto& shape : shapes) {
        const std::string size = std::to_string(shape[0]) + "x" + std::to_string(shape[1]);
        SCOPED_TRACE(size);
        engine::GraphicsOptions o;
        o.width = shape[0];
        o.height = shape[1];
        o.fitShape = true;
        testing_support::RenderSession gfx(h(), engine::BackendKind::Software, o);
        testing_support::ScriptedInput input(h());
        // Read after the session is set up, since each shape brings its own screen size.
        const engine::Rect screen{0, 0, float(engine::Screen::width()), float(engine::Screen::height())};
        for (int level = 1; level <= GuideTypeData::kLevels; ++level) {
            // The guide tables start at index 0 for level 1, so level 12 reads entry 11. Levels
            // without steps are skipped.
            const int steps = GuideTypeData::guidegamelnewplay_num[size_t(level - 1)];
            if (steps < 1) continue;
            SCOPED_TRACE("level " + std::to_string(level));
            // Each tutorial leaves its own index behind as done, so without this reset the second
            // shape would start level 1 with the progress of the last level played on the first.
            hub().ChangeGuideLevelgameL(-1); // a new player's
            content::registerLevelScenes(h().engine(), level, level);
            ASSERT_NE(openAndStart(level), nullptr);
            for (int step = 0; step < steps; ++step) {
                SCOPED_TRACE("step " + std::to_string(step));
                ASSERT_TRUE(stepUntil([&] { return stepShown(step); }, 8));
                h().stepSeconds(0.5);
                const std::string name = size + "_" + std::to_string(level) + "_" + std::to_string(step);
                gfx.graphics().saveScreenshot(testing_support::screenPath("guide_tour", name + ".png"));
                // The search covers all texts in the engine; rfind at position 0 is a prefix test
                // that keeps only those under the guide. A failure here does not stop the tour.
                for (const std::string& bad : testing_support::unreadableTexts(h().engine()))
                    if (bad.rfind("UI Root/Guide/", 0) == 0) ADD_FAILURE() << bad; // the step's own words
                engine::SceneObject* words = bubble();
                ASSERT_NE(words, nullptr) << "the step shows its text";
                const engine::Rect b = rectOf(words);
                EXPECT_TRUE(inside(b, screen)) << "the bubble at " << str(b);
                for (engine::SceneObject* lit : litOnTheHud())
                    EXPECT_FALSE(meet(b, rectOf(lit))) << "the bubble covers " << lit->name() << " at " << str(rectOf(lit));
                const auto& pair = GuideTypeData::guidegamelnewplay_exchangepoint[size_t(level - 1)][size_t(step)];
                // A negative first coordinate marks a step with no swap to make, which is passed
                // by tapping the next button.
                if (pair[0][0] < 0) {
                    const engine::Rect n = rectOf(guide()->obj_nextbutton.get());
                    EXPECT_TRUE(inside(n, screen)) << "the next button at " << str(n);
                    const engine::Vec2 at{n.x + n.w / 2, n.y + n.h / 2};
                    // The tap goes to whatever the router picks at that point, so the button must
                    // be topmost at its centre as well as drawn.
                    EXPECT_EQ(engine::PointerRouter::pick(at), guide()->obj_nextbutton.get()) << "the next button is on top";
                    input.play(testing_support::tapLine(0, at));
                } else {
                    // The drag runs from the pair's first cell to its second.
                    input.play(testing_support::dragLines(0, cellOnScreen(pair[0][0], pair[0][1]), cellOnScreen(pair[1][0], pair[1][1])));
                }
                h().stepSeconds(0.6);
                gfx.graphics().saveScreenshot(testing_support::screenPath("guide_tour", name + "_after.png"));
            }
            // After the last step no further step will show, so the end is recognised by the
            // guide's state going false.
            ASSERT_TRUE(stepUntil([&] { return !Guidedata::guide_state; }, 5)) << "the tutorial ends";
            // The stored index is one below the level, so level 12 leaves 11; having started from
            // -1, the value must come from this run.
            EXPECT_EQ(Guidedata::guide_and_level, level - 1) << "and is stored as done";
        }
    }
}
