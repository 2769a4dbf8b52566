// The map's feature guide: once each at the wheel (level 5), the star
// milestones (8) and the missions (11), closed for good by opening the panel.
#include "tests/map/FrontTestSupport.hpp"

#include "game_harness/ScriptedInput.hpp"
#include "game_harness/Tutorials.hpp"
#include "state/Commondata.hpp"
#include "state/GameData.hpp"
#include "state/GameDataManager.hpp"
#include "tests/board/PlaySupport.hpp"
#include "tutorial/Guidedata.hpp"

using namespace front_tests;

namespace {

constexpr const char* kBubble = "UI Root/LevelGuide/Panel/SpriteLabelBg";

class MapGuideTest : public FrontTest {
protected:
    void arriveAt(int level) {
        game::GameDataManager::Instance->setLevelNum(level - 1);
        game::GameDataManager::Instance->setLevelNumber(level);
        game::GameDataManager::Instance->SetisRated(); // no rate panel in front of the bar
        open("LevelScene");
        h().stepSeconds(1.2);
    }
};

} // namespace

TEST_F(MapGuideTest, TheWheelIsShownOnceAtLevelFive) {
    engine::Prefs::setInt("DayIsLucky", 2);
    arriveAt(5);
    ASSERT_TRUE(shown(kBubble));
    EXPECT_EQ(text(std::string(kBubble) + "/Label"), "You have a free spin today ! Good luck!");
    EXPECT_TRUE(shown("UI Root/LevelGuide/bgspin"));
    EXPECT_EQ(engine::Prefs::getInt("DayIsLucky"), 0) << "the guided spin is free";
    ASSERT_TRUE(input().clickWidget("UI Root/BottomBar/Spin"));
    ASSERT_TRUE(shown("UI Root/PanelLucky"));
    h().stepSeconds(1.1);
    EXPECT_FALSE(shown(kBubble));
    EXPECT_TRUE(game::Guidedata::guide_is_select_spin);
    restartProcess();
    arriveAt(5);
    EXPECT_FALSE(shown(kBubble)) << "seen once, never again";
}

TEST_F(MapGuideTest, StarsAtEightMissionsAtElevenNothingElsewhere) {
    const std::pair<int, const char*> cases[] = {{8, "bgsnow"}, {11, "bgcookie"}};
    for (const auto& [level, mark] : cases) {
        arriveAt(level);
        ASSERT_TRUE(shown(kBubble)) << level;
        EXPECT_TRUE(shown(std::string("UI Root/LevelGuide/") + mark));
        ASSERT_TRUE(input().clickWidget("UI Root/BottomBar/Snow"));
        h().stepSeconds(1.1);
        EXPECT_FALSE(shown(kBubble)) << "any of the panels closes it";
        game::GameData::isPanelOpen = false;
    }
    EXPECT_TRUE(game::Guidedata::guide_is_select_snow);
    EXPECT_TRUE(game::Guidedata::guide_is_select_cookit);
    for (int level : {7, 8, 10}) {
        arriveAt(level);
        EXPECT_FALSE(shown(kBubble)) << level;
    }
}

// Arrived by a win's Next, the guide goes first: the next level's play panel,
// which would stand over it, does not open by itself. A guide the player did
// not follow stays on the map: the level its button opens takes the player's
// drags. Level 8 has a tutorial of its own, here one that ended before.
TEST_F(MapGuideTest, AGuideNotFollowedNeverHoldsTheBoardOfTheLevelPlayed) {
    testing_support::ScriptedInput script(h());
    for (int level : {5, 8, 11}) {
        SCOPED_TRACE("level " + std::to_string(level));
        testing_support::skipTutorials();
        game::Commondata::isGotoPlayPanel = true;
        arriveAt(level);
        ASSERT_TRUE(shown(kBubble)) << "the guide is on the map, not followed";
        h().stepSeconds(0.5);
        EXPECT_FALSE(shown("UI Root/PanelPlay")) << "the play panel opened over the guide";
        script.play(testing_support::tapLine(0, input().widgetCentre("UI Root/Map/Levels/" + std::to_string(level))));
        h().stepSeconds(0.7);
        ASSERT_TRUE(shown("UI Root/PanelPlay"));
        script.play(testing_support::tapLine(0, input().widgetCentre("UI Root/PanelPlay/bg2/Play")));
        ASSERT_TRUE(stepUntilScene(std::to_string(level)));
        game::GameManager* gm = nullptr;
        for (int i = 0; i < 600 && !(gm && gm->gameState == game::GameState::GameActive); ++i) {
            h().step();
            gm = game::RunningLevel::gm.get();
        }
        ASSERT_TRUE(gm && gm->gameState == game::GameState::GameActive);
        ASSERT_TRUE(board_tests::settle(h(), gm));
        game::Board *from = nullptr, *to = nullptr;
        ASSERT_TRUE(board_tests::findAnySwap(gm, from, to));
        const std::string before = board_tests::movesShown(gm);
        script.play(testing_support::dragLines(0, board_tests::cellOnScreen(gm, from->x(), from->y()),
                                               board_tests::cellOnScreen(gm, to->x(), to->y())));
        h().stepSeconds(0.5);
        EXPECT_NE(board_tests::movesShown(gm), before) << "the drag was taken as a move";
        game::Commondata::isGotoPlayPanel = false;
    }
}
