// The coin counts a panel draws agree with the stored purse after coins go
// out through another panel opened over it.
#include "tests/map/FrontTestSupport.hpp"

#include "game_harness/ScriptedInput.hpp"
#include "level/CoinFormat.hpp"
#include "map/DownPanelManager.hpp"
#include "platform/io/Prefs.hpp"
#include "state/Commondata.hpp"
#include "state/GameDataManager.hpp"
#include "tutorial/Guidedata.hpp"

using namespace front_tests;

namespace {

class ShownPurseTest : public FrontTest {
protected:
    void SetUp() override {
        game::Guidedata::guide_is_select_spin = game::Guidedata::guide_is_select_snow = true;
        game::Guidedata::guide_is_select_cookit = true;
        game::GameDataManager::Instance->SetisRated();
    }
    void arrive() {
        open("LevelScene");
        h().stepSeconds(1.5);
    }
    void tap(const std::string& widget) {
        ASSERT_TRUE(shown(widget)) << widget;
        script_.play(testing_support::tapLine(0, input().widgetCentre(widget)));
        h().stepSeconds(0.5);
    }
    static int storedCoins() { return engine::Prefs::getInt("global_item_coin_count", -1); }

private:
    testing_support::ScriptedInput script_{h()};
};

} // namespace

// A spin dearer than the purse opens the shop over the wheel; a booster
// bought there lowers the purse, and the wheel under the shop shows the new
// count when the shop closes.
TEST_F(ShownPurseTest, TheWheelShowsWhatIsLeftAfterABuyInTheShopItOpened) {
    engine::Prefs::setString("LuckyDay", game::DownPanelManager::longDateToday());
    engine::Prefs::setInt("DayIsLucky", 3); // today's next spin costs 3,000
    game::GameDataManager::Instance->addCoins(2500 - game::Commondata::coin_count);
    arrive();
    tap("UI Root/BottomBar/Spin");
    ASSERT_EQ(text("UI Root/PanelLucky/Wheel/Coins/Count"), "2,500");
    tap("UI Root/PanelLucky/Wheel/Spin");
    ASSERT_EQ(topPanel(), "PanelShop") << "too few coins for the spin";
    tap("UI Root/PanelShop/MoreCoins/Close");
    tap("UI Root/PanelShop/Tab_Boosters");
    tap("UI Root/PanelShop/Body/panel_booster/Offer_Button_Booster_PropertyOne1/Button_Booster_PropertyOne1");
    ASSERT_EQ(storedCoins(), 700) << "three hammers for 1,800";
    EXPECT_EQ(text("UI Root/PanelShop/Coins/coinNum"), "x700");
    tap("UI Root/PanelShop/Close");
    ASSERT_EQ(topPanel(), "PanelLucky");
    EXPECT_EQ(text("UI Root/PanelLucky/Wheel/Coins/Count"), game::formatCoins(storedCoins()));
    EXPECT_EQ(text("UI Root/TopBar/Coins/Count"), game::formatCoins(storedCoins()));
}
