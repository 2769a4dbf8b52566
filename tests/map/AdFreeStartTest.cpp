// Ads as the shipped game shows them, through the desktop stand-ins and their
// placeholder: none in a new player's first days, then one after each won
// level, before the win dialog's buttons.
#include "tests/map/FrontTestSupport.hpp"

#include <fstream>

#include "board/GameManager.hpp"
#include "board/RunningLevel.hpp"
#include "content/scenes/LevelSceneBuilder.hpp"
#include "game_harness/ScriptedInput.hpp"
#include "level/GameUIManager.hpp"
#include "platform/render/Camera.hpp"
#include "tests/level/LevelTestSupport.hpp"

using namespace front_tests;

namespace {

class AdFreeStartTest : public FrontTest {
protected:
    void SetUp() override {
        engine::Clock::setFixed(1798761600); // 1 January 2027, 00:00 UTC
        useDesktopServices();
        // The first level, won by its first swap, played as the game plays any level.
        const std::string path = (levels_.path() / "1.json").string();
        nlohmann::json goals = {{"isMaxMovesGame", true}, {"allowedMoves", 2}, {"isGetTypesGame", true}, {"typeEndsGame", true},
                      {"numToGet", {3, 0, 0}}, {"scoreToReach", 1}};
        std::ofstream(path) << level_tests::paintedLevel(1, level_tests::kOneSwapBoard, goals).dump();
        e().registerScene("1", 3, [path] { content::buildLevelScene(path, 1); });
    }
    void TearDown() override { dropDesktopServices(); }

    bool adDrawn() { return shown("Service Overlay/AdPanel"); }

    testing_support::TempDataFolder levels_;

    // Plays level 1 to its win and waits out the stars and the ad before the
    // buttons; whether the ad placeholder was drawn on the way.
    bool winLevelOne(bool& buttons) {
        open("1");
        game::GameManager* gm = nullptr;
        for (int i = 0; i < 600 && !(gm && gm->gameState == game::GameState::GameActive); ++i) {
            h().step();
            gm = game::RunningLevel::gm.get();
        }
        EXPECT_TRUE(gm && gm->gameState == game::GameState::GameActive);
        if (!gm) return false;
        auto screen = [&](int x, int y) {
            const engine::Vec3 p = engine::Camera::main()->worldToScreenPoint(gm->board(x, y)->position);
            return engine::Vec2{p.x, p.y};
        };
        testing_support::ScriptedInput(h()).play(testing_support::dragLines(0, screen(2, 1), screen(3, 1)));
        bool drawn = false;
        double drawnFor = 0;
        engine::SceneObject* group = nullptr;
        for (double t = 0; t < 60; t += h().frameSeconds()) {
            h().step();
            drawn = drawn || adDrawn();
            drawnFor = adDrawn() ? drawnFor + h().frameSeconds() : 0;
            if (drawnFor > 2) // the player has seen enough and closes it
                testing_support::ScriptedInput(h()).play(
                    testing_support::tapLine(0, input().widgetCentre("Service Overlay/AdPanel/Frame/Close")));
            if (!group && gm->gum && gm->gum->GameWinPanel && gm->gum->GameWinPanel->childCount() > 2)
                group = gm->gum->GameWinPanel->child(2)->findChild("ButtonGroup");
            if (group && group->activeInHierarchy() && !adDrawn()) break;
        }
        buttons = group && group->activeInHierarchy();
        return drawn;
    }
};

} // namespace

TEST_F(AdFreeStartTest, ANewPlayerWinsWithNoAdInTheFirstDaysAndMeetsTheAdAfterAWinLater) {
    open("MenuScene"); // the first launch
    h().stepSeconds(5);  // the stand-ins fill their first ads
    bool buttons = false;
    EXPECT_FALSE(winLevelOne(buttons)) << "no ad covers a new player's first win";
    EXPECT_TRUE(buttons) << "the win dialog's buttons come at once";

    engine::Clock::advance(4 * 86400); // the ad-free days are over
    EXPECT_TRUE(winLevelOne(buttons)) << "an ad after the win, as a won level asks";
    EXPECT_TRUE(buttons) << "and the buttons once it closed";
}
