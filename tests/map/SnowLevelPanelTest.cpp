// The snow level panel, reached from the star milestones: the won levels
// still lacking stars and the next level in a paged grid, built once per
// opening, never offering a level past the last, paged by a swipe.
#include "tests/map/FrontTestSupport.hpp"

#include "game_harness/ScriptedInput.hpp"
#include "map/FrontKit.hpp"
#include "map/PanelSnow.hpp"
#include "platform/ui/UIRoot.hpp"
#include "platform/ui/Widget.hpp"
#include "state/Commondata.hpp"
#include "state/GameData.hpp"
#include "state/GameDataManager.hpp"
#include "tutorial/Guidedata.hpp"

using namespace front_tests;

namespace {

constexpr const char* kPanel = "UI Root/PanelSnow";
constexpr const char* kButtons = "UI Root/PanelSnow/Grid/Buttons";

class SnowLevelPanelTest : public FrontTest {
protected:
    game::GameDataManager& hub() { return *game::GameDataManager::Instance; }
    // Won levels with these best stars (level 1 first), stored as the level record.
    void won(const std::vector<int>& stars) {
        auto& rows = *hub().data->level_infos;
        rows.clear();
        for (int s : stars) rows.push_back({s, 1000, 1});
        hub().data->Set_level_infos();
        hub().setLevelNum(int(stars.size()));
        hub().SetisRated(); // no rate panel on arrival
        // The map's feature guide has been seen.
        game::Guidedata::guide_is_select_snow = game::Guidedata::guide_is_select_cookit = game::Guidedata::guide_is_select_spin = true;
    }
    void openFromMilestones() {
        engine::Prefs::setInt("SnowTotalNumber", 10); // the first milestone is out of reach: "collect"
        open("LevelScene");
        ASSERT_TRUE(input().clickWidget("UI Root/BottomBar/Snow"));
        h().step();
        ASSERT_TRUE(input().clickWidget("UI Root/PanelSnowMission/Collect"));
        h().step();
        ASSERT_TRUE(shown(kPanel));
    }
    game::PanelSnow& panel() { return *e().find(kPanel)->getComponent<game::PanelSnow>(); }
    // The level buttons in the order they were placed, as "level@x,y".
    std::vector<std::string> buttons() {
        std::vector<std::string> out;
        for (engine::SceneObject* b : e().find(kButtons)->transform().children()) {
            if (b->isDestroying() || !b->activeSelf()) continue;
            const engine::Vec3 p = b->transform().localPosition();
            out.push_back(b->name() + "@" + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
        }
        return out;
    }
    float gridX() { return e().find(kButtons)->transform().localPosition().x; }
    // A sideways swipe by `units` (UI units) across the grid, in small steps.
    void swipe(float units) {
        const engine::Vec2 from{240, 420};
        input().press(from);
        const int steps = 10;
        for (int i = 1; i <= steps; ++i) input().moveTo({from.x + units * float(i) / steps, from.y});
        input().release({from.x + units, from.y});
        h().step();
    }
};

} // namespace

TEST_F(SnowLevelPanelTest, ListsTheLevelsLackingStarsThenTheNextOnPagesOfTwelve) {
    // Levels 1 to 14 won, 3 and 9 with every star.
    won({1, 2, 3, 1, 2, 0, 1, 2, 3, 1, 2, 1, 2, 1});
    openFromMilestones();
    EXPECT_FALSE(shown("UI Root/PanelSnowMission")) << "the milestones make way";
    EXPECT_TRUE(shown("UI Root/SnowShield"));
    const std::vector<std::string> expected = {"1@-165,100", "2@-60,100",  "4@45,100",  "5@150,100", "6@-165,0",  "7@-60,0",  "8@45,0",
                                               "10@150,0",   "11@-165,-100", "12@-60,-100", "13@45,-100", "14@150,-100", "15@315,100"};
    EXPECT_EQ(buttons(), expected);
    EXPECT_EQ(panel().pages, 1);
    ASSERT_TRUE(shown("UI Root/PanelSnow/di1"));
    const engine::Vec3 dot = e().find("UI Root/PanelSnow/di1")->transform().localPosition();
    EXPECT_EQ(dot.x, 5);
    EXPECT_EQ(dot.y, -162);
    // Stars still to win: 12 listed levels, then 3 for the next.
    EXPECT_EQ(text("UI Root/PanelSnow/Stars/num"), std::to_string(2 + 1 + 2 + 1 + 3 + 2 + 1 + 2 + 1 + 2 + 1 + 2 + 3));

    // One mark for a star, centred; two for two stars; none for none.
    struct Marks {
        const char* level;
        bool one, two;
    };
    for (const Marks m : {Marks{"1", true, false}, Marks{"2", true, true}, Marks{"6", false, false}, Marks{"15", false, false}}) {
        const std::string b = std::string(kButtons) + "/" + m.level;
        EXPECT_EQ(shown(b + "/snow1"), m.one) << m.level;
        EXPECT_EQ(shown(b + "/snow2"), m.two) << m.level;
        EXPECT_EQ(text(b + "/Label"), m.level);
    }
    const engine::Vec3 mark = e().find(std::string(kButtons) + "/1/snow1")->transform().localPosition();
    EXPECT_EQ(mark.x, 0);
    EXPECT_EQ(mark.y, -43);
}

TEST_F(SnowLevelPanelTest, OpenedAgainItShowsOneGridOnItsFirstPage) {
    won({1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2});
    openFromMilestones();
    const std::vector<std::string> first = buttons();
    ASSERT_EQ(first.size(), 17u);
    swipe(-300);
    ASSERT_EQ(panel().z, 1);
    ASSERT_TRUE(input().clickWidget("UI Root/PanelSnow/Close"));
    h().step();
    EXPECT_FALSE(shown(kPanel));
    EXPECT_FALSE(shown("UI Root/PanelSnowMission")) << "the milestones stay closed";
    EXPECT_FALSE(game::GameData::isPanelOpen);

    ASSERT_TRUE(input().clickWidget("UI Root/BottomBar/Snow"));
    h().step();
    ASSERT_TRUE(input().clickWidget("UI Root/PanelSnowMission/Collect"));
    h().step(2);
    EXPECT_EQ(buttons(), first);
    EXPECT_EQ(panel().pages, 1);
    EXPECT_EQ(panel().z, 0);
    EXPECT_EQ(gridX(), 0);
    EXPECT_EQ(game::front::underUiRoot("PanelSnow/di2"), nullptr) << "no dot of an earlier grid";
}

TEST_F(SnowLevelPanelTest, NeverOffersALevelPastTheLast) {
    std::vector<int> stars(100, 2);
    stars[99] = 3;
    won(stars);
    openFromMilestones();
    const std::vector<std::string> b = buttons();
    ASSERT_EQ(b.size(), 99u) << "levels 1 to 99, and no level 101";
    EXPECT_EQ(b.back().substr(0, 3), "99@");
    EXPECT_EQ(text("UI Root/PanelSnow/Stars/num"), "99");
    EXPECT_EQ(panel().pages, 8) << "nine pages for 99 buttons";
}

TEST_F(SnowLevelPanelTest, ASwipeOfHalfAPagePagesAndTheEndsSnapBack) {
    won(std::vector<int>(20, 1)); // 21 buttons: pages 0 and 1
    openFromMilestones();
    ASSERT_EQ(panel().pages, 1);
    auto dotAlpha = [&](int k) {
        return e().find("UI Root/PanelSnow/di" + std::to_string(k))->getComponent<engine::Widget>()->alpha();
    };
    struct Step {
        float swipe;
        int page;
        float x;
    };
    const Step steps[] = {
        {-200, 0, 0},    // short of half a page: back
        {-300, 1, -480}, // past it: the next page
        {-300, 1, -480}, // past the last page: back, still the last
        {200, 1, -480},  // short the other way
        {300, 0, 0},     // back to the first page
        {300, 0, 0},     // before the first: back
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.swipe);
        swipe(s.swipe);
        EXPECT_EQ(panel().z, s.page);
        EXPECT_NEAR(gridX(), s.x, 0.01);
        EXPECT_FLOAT_EQ(dotAlpha(s.page), 0.7f);
        EXPECT_FLOAT_EQ(dotAlpha(1 - s.page), 1.f);
    }
    // A swipe that starts on a level button pages and plays nothing.
    const engine::Vec2 onButton = input().widgetCentre(std::string(kButtons) + "/4");
    input().drag(onButton, {onButton.x - 320, onButton.y}, 0.3);
    h().step();
    EXPECT_EQ(panel().z, 1);
    EXPECT_FALSE(shown("UI Root/PanelPlay"));
    swipe(300);

    // A long pull stops half a page past the end.
    const engine::Vec2 from{240, 420};
    input().press(from);
    for (int i = 1; i <= 40; ++i) input().moveTo({from.x + 20.f * float(i), from.y});
    EXPECT_LE(gridX(), 240 + 20 + 0.01);
    input().release({from.x + 800, from.y});
    h().step();
    EXPECT_EQ(panel().z, 0);
    EXPECT_NEAR(gridX(), 0, 0.01);
}

// On a touch screen the first touch pages the grid; a second finger's swipe
// while it rests does not.
TEST_F(SnowLevelPanelTest, AFingerPagesTheGridAndASecondFingerDoesNot) {
    won(std::vector<int>(20, 1));
    openFromMilestones();
    testing_support::ScriptedInput touch(h());
    const engine::Vec2 from{240, 420};
    ASSERT_TRUE(touch.play(testing_support::touchDragLines(0, 0, from, {from.x - 300, from.y}, 0.1, 10)));
    h().step();
    EXPECT_EQ(panel().z, 1);
    EXPECT_NEAR(gridX(), -480, 0.01);
    EXPECT_TRUE(h().log().contains("TouchPhase.Ended"));

    ASSERT_TRUE(touch.play("0.0 touchdown 0 240 420\n" +
                           testing_support::touchDragLines(0.1, 1, {300, 300}, {0, 300}, 0.1, 10) +
                           "0.8 touchup 0 240 420\n"));
    h().step();
    EXPECT_EQ(panel().z, 1) << "only the first touch pages";
    EXPECT_NEAR(gridX(), -480, 0.01);

    ASSERT_TRUE(touch.play(testing_support::touchDragLines(0, 3, from, {from.x + 200, from.y}, 0.1, 10)));
    h().step();
    EXPECT_EQ(panel().z, 1) << "a short swipe snaps back";
    ASSERT_TRUE(touch.play(testing_support::touchDragLines(0, 3, from, {from.x + 300, from.y}, 0.1, 10)));
    h().step();
    EXPECT_EQ(panel().z, 0);
    EXPECT_NEAR(gridX(), 0, 0.01);
    EXPECT_FALSE(shown("UI Root/PanelPlay")) << "no swipe is a click on a button";
}

// A quick tap, the finger down and up within one frame, is still a touch
// that begins and then ends: the grid takes it as a touch, and the level
// button under it opens the level.
TEST_F(SnowLevelPanelTest, AFingerDownAndUpWithinOneFrameIsATapThatBeganAndEnded) {
    won({1, 2, 3, 1});
    openFromMilestones();
    testing_support::ScriptedInput touch(h());
    const engine::Vec2 at = input().widgetCentre(std::string(kButtons) + "/4");
    const std::string where = std::to_string(at.x) + " " + std::to_string(at.y) + "\n";
    ASSERT_TRUE(touch.play("0 touchdown 0 " + where + "0 touchup 0 " + where));
    h().stepSeconds(0.5);
    EXPECT_TRUE(h().log().contains("TouchPhase.Ended")) << "the grid never saw the finger come down and go up";
    EXPECT_EQ(panel().z, 0);
    EXPECT_NEAR(gridX(), 0, 0.01);
    EXPECT_TRUE(shown("UI Root/PanelPlay"));
    EXPECT_EQ(text("UI Root/PanelPlay/bg2/LevelNumber"), "4");
}

TEST_F(SnowLevelPanelTest, ALevelButtonOpensThePlayPanelEvenWithoutAHeart) {
    won({1, 2, 3, 1});
    game::Commondata::HeartNumber = 0;
    openFromMilestones();
    ASSERT_TRUE(input().clickWidget(std::string(kButtons) + "/4"));
    h().stepSeconds(0.5);
    EXPECT_TRUE(shown("UI Root/PanelPlay"));
    EXPECT_EQ(text("UI Root/PanelPlay/bg2/LevelNumber"), "4");
    EXPECT_EQ(engine::Prefs::getInt("RiziVevaz_Level_Name", 0), 4);
    EXPECT_FALSE(shown("UI Root/PanelHeart"));

    // Closing the play panel goes back to the grid; Escape then closes the grid as its close button does.
    ASSERT_TRUE(input().clickWidget("UI Root/PanelPlay/bg2/Close"));
    h().stepSeconds(0.5);
    EXPECT_TRUE(shown(kPanel));
    input().pressKey(engine::Key::Escape);
    h().step();
    EXPECT_FALSE(shown(kPanel));
    EXPECT_FALSE(shown("UI Root/SnowShield"));
}

// "Swipe for more levels" stands under the grid only while there are more
// levels to swipe to: on a single page it would send the player looking
// for levels that are not there.
TEST_F(SnowLevelPanelTest, TheSwipeHintShowsOnlyWhenThereIsASecondPage) {
    const struct {
        int levelsShortOfStars;
        bool hint;
    } cases[] = {{3, false}, {11, false}, {12, true}, {30, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.levelsShortOfStars);
        restartProcess();
        game::GameDataManager::ensure();
        won(std::vector<int>(size_t(c.levelsShortOfStars), 1));
        ASSERT_NO_FATAL_FAILURE(openFromMilestones());
        EXPECT_EQ(buttons().size(), size_t(c.levelsShortOfStars + 1)) << "with the next level";
        EXPECT_EQ(shown(std::string(kPanel) + "/Swipe"), c.hint);
    }
}
