// Back on the map closes what is drawn on top, one thing at a time, and
// leaves the map only when nothing is open.
#include "tests/map/FrontTestSupport.hpp"

#include <functional>
#include <vector>

#include "game_harness/ScriptedInput.hpp"
#include "platform/services/Services.hpp"
#include "services/ServiceObjects.hpp"
#include "state/Commondata.hpp"
#include "state/GameData.hpp"
#include "state/GameDataManager.hpp"
#include "tutorial/Guidedata.hpp"

using namespace front_tests;

namespace {

class MapBackTest : public FrontTest {
protected:
    // The phone's services stand in: a rewarded video is ready, and signing in succeeds.
    MapBackTest() {
        engine::Services::installFakes();
        game::startServiceObjects();
        h().step(3); // the first ads load
    }
    ~MapBackTest() override { engine::Services::reset(); }

    void SetUp() override {
        // The map's feature guides are done: their bubbles are no panels.
        game::Guidedata::guide_is_select_spin = game::Guidedata::guide_is_select_snow = true;
        game::Guidedata::guide_is_select_cookit = true;
        game::GameDataManager::Instance->SetisRated();
        open("LevelScene");
        h().stepSeconds(1.5);
    }

    void tap(const std::string& widget) {
        ASSERT_TRUE(shown(widget)) << widget;
        script_.play(testing_support::tapLine(0, input().widgetCentre(widget)));
        h().stepSeconds(0.8); // panels slide in
    }
    void back() {
        script_.play("0 key Back\n");
        h().stepSeconds(0.8); // and out
    }

private:
    testing_support::ScriptedInput script_{h()};
};

struct Case {
    const char* name;
    std::function<void()> before; // the state the player is in, or nothing
    std::vector<std::string> taps; // what the player opens, in order
    std::vector<std::string> tops; // the top panel then, and after each Back
};

} // namespace

TEST_F(MapBackTest, BackClosesTheTopMostPanelOnlyAndLeavesTheMapOnlyWhenNothingIsOpen) {
    const std::string nothing = topPanel();
    auto fewHeartsAndCoins = [] {
        game::GameDataManager::Instance->setHeartNum(0);
        game::GameDataManager::Instance->addCoins(100 - game::Commondata::coin_count);
    };
    auto dailyRewardDue = [this] {
        game::GameData::rewardPanel = true;
        open("LevelScene");
        h().stepSeconds(1.5);
    };
    const Case cases[] = {
        {"wheel", {}, {"UI Root/BottomBar/Spin"}, {"PanelLucky", nothing}},
        {"the wheel's gift", {}, {"UI Root/BottomBar/Spin", "UI Root/PanelLucky/Wheel/Gift"}, {"PanelGift", "PanelLucky", nothing}},
        {"star milestones", {}, {"UI Root/BottomBar/Snow"}, {"PanelSnowMission", nothing}},
        {"missions", {}, {"UI Root/BottomBar/Cookie"}, {"PanelCookie", nothing}},
        {"shop", {}, {"UI Root/BottomBar/Shop"}, {"PanelShop", nothing}},
        {"pets", {}, {"UI Root/BottomBar/Pets"}, {"PetPanel", nothing}},
        {"play panel", {}, {"UI Root/Map/Levels/1"}, {"PanelPlay", nothing}},
        {"the pet panel's draw", {}, {"UI Root/BottomBar/Pets", "UI Root/PetPanel/Bar0/Get"}, {"BuyPetsPanel", "PetPanel", nothing}},
        // The grid takes the milestones' place, as its own close shows: back to the map.
        {"the levels lacking stars", {}, {"UI Root/BottomBar/Snow", "UI Root/PanelSnowMission/Collect"}, {"PanelSnow", nothing}},
        {"rate panel", {}, {"UI Root/BottomBar/Settings", "UI Root/BottomBar/PauseButtons/Rate"}, {"RatePanel", nothing}},
        // Too few coins for hearts: the shop comes up in the heart panel's place, and goes back to it.
        {"the heart panel's shop", fewHeartsAndCoins, {"UI Root/TopBar/Hearts/Heart", "UI Root/PanelHeart/Buy"},
         {"PanelShop", "PanelHeart", nothing}},
        // A new day: the daily reward opens as the map comes up.
        {"daily reward", dailyRewardDue, {}, {"PanelDailyReward", nothing}},
        {"social page", {}, {"UI Root/TopBar/Social"}, {"SocialPanel", nothing}},
        {"game services' sign-in", {}, {"UI Root/BottomBar/Settings", "UI Root/BottomBar/PauseButtons/Trophy"}, {"GoogleLogin", nothing}},
        {"game services", {}, {"UI Root/BottomBar/Settings", "UI Root/BottomBar/PauseButtons/Trophy", "UI Root/GoogleLogin/GoogleLoginPanel/SignIn"},
         {"GoogleLogin", nothing}},
        {"video offer", {}, {"UI Root/TopBar/Coins/Video"}, {"PanelWatchVideo", nothing}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (e().activeScene().name != "LevelScene") SetUp(); // a case before left the map
        if (c.before) c.before();
        for (const std::string& w : c.taps) tap(w);
        ASSERT_EQ(topPanel(), c.tops.front());
        for (size_t i = 1; i < c.tops.size(); ++i) {
            back();
            EXPECT_EQ(topPanel(), c.tops[i]) << "after Back " << i;
            EXPECT_EQ(e().activeScene().name, "LevelScene") << "Back closed a panel instead of leaving the map";
        }
        EXPECT_FALSE(game::GameData::isPanelOpen);
    }
    // With nothing open, Back goes to the menu.
    back();
    EXPECT_TRUE(stepUntilScene("MenuScene") || e().activeScene().name == "LoadScene");
}

// On the menu a shop or the heart panel over the title page closes first, as
// its close button does; then Back asks to leave the game.
TEST_F(FrontTest, BackOnTheMenuClosesItsShopAndHeartPanelBeforeAskingToLeave) {
    testing_support::ScriptedInput script(h());
    open("MenuScene");
    h().stepSeconds(1);
    ASSERT_EQ(topPanel(), "Title");
    auto tapWidget = [&](const std::string& w) {
        ASSERT_TRUE(shown(w)) << w;
        script.play(testing_support::tapLine(0, input().widgetCentre(w)));
        h().stepSeconds(0.8);
    };
    auto back = [&] {
        script.play("0 key Back\n");
        h().stepSeconds(0.8);
    };
    game::GameDataManager::Instance->setHeartNum(2);
    const std::pair<const char*, const char*> cases[] = {{"UI Root/Title/Shop", "PanelShop"}, {"UI Root/Title/Hearts", "PanelHeart"}};
    for (const auto& [button, panel] : cases) {
        SCOPED_TRACE(panel);
        tapWidget(button);
        ASSERT_EQ(topPanel(), panel);
        back();
        EXPECT_EQ(topPanel(), "Title") << "Back closed the panel on top";
    }
    back();
    EXPECT_EQ(topPanel(), "Exit") << "with nothing over the title page, Back asks to leave";
}
