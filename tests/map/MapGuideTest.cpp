// The map's feature guide: once each at the wheel (level 5), the star
// milestones (8) and the missions (11), closed for good by opening the panel.
#include "tests/map/FrontTestSupport.hpp"

#include "state/GameData.hpp"
#include "state/GameDataManager.hpp"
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
