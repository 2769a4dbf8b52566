// The booster shop opened over a scene: every offer pays exactly what it
// says for exactly its price, and too few coins open the more-coins panel.
#include "harness/KilledWrites.hpp"
#include "tests/boosters/BoosterTestSupport.hpp"

#include "boosters/LevelShopManager.hpp"
#include "boosters/PropertyBoom.hpp"
#include "content/scenes/BoosterShop.hpp"
#include "harness/RenderHarness.hpp"
#include "harness/ScreenChecks.hpp"
#include "level/CoinFormat.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/UISprite.hpp"
#include "state/GameData.hpp"

using namespace booster_tests;

namespace {

// Buys through the shop's own buttons and compares coins, counts and labels with the table in
// LevelShopManager::offers(). offerPath() turns an index in that table into a button's path, so
// the tests walk the table instead of naming each button. Coins are set by difference before a
// purchase, and openBoosterShop() must show the page that holds the offer before its button can be
// clicked. The later tests cover the way back to the hearts panel, purchases cut short by a kill,
// and the layout of the prices.
const std::string kShop = "UI Root/PanelShop";

// Relies on the table's order: the first three offers are the packages, in boxes numbered from 1,
// so index 0 lies under Package1. The offers after them are single boosters, in boxes named after
// their button.
std::string offerPath(size_t i) {
    const auto& o = game::LevelShopManager::offers()[i];
    if (i < 3) return kShop + "/Body/panel_package/Package" + std::to_string(i + 1) + "/" + o.button;
    return kShop + "/Body/panel_booster/Offer_" + o.button + "/" + o.button;
}

} // namespace

TEST_F(BoosterTest, EveryShopOfferPaysWhatItSaysAndChargesItsPriceOnce) {
    ASSERT_NE(play(11, kCalm5), nullptr);
    testing_support::UiInput input(h());
    const auto& offers = game::LevelShopManager::offers();
    for (size_t i = 0; i < offers.size(); ++i) {
        const game::ShopOffer& o = offers[i];
        SCOPED_TRACE(o.button);
        // Leaves exactly 7 coins after the purchase, a remainder that shows the price was taken
        // once and is too small for a second one.
        hub().addCoins(o.price + 7 - game::Commondata::coin_count);
        // Counts pile up from offer to offer, so each purchase is measured against the counts just
        // before it.
        const int before[6] = {0, count(1), count(2), count(3), count(4), count(5)};
        ASSERT_NE(content::openBoosterShop(i < 3 ? 1 : 2), nullptr);
        h().step();
        ASSERT_TRUE(input.clickWidget(offerPath(i)));
        EXPECT_EQ(game::Commondata::coin_count, 7);
        EXPECT_EQ(storedInt("global_item_coin_count"), 7);
        // Puts the offer's fields in tag order: ref is tag 1, one is 2, nine is 3, h is 4 and v is
        // 5. A new field or tag has to be added here too.
        const int paid[6] = {0, o.ref, o.one, o.nine, o.h, o.v};
        for (int tag = 1; tag <= 5; ++tag) EXPECT_EQ(count(tag), before[tag] + paid[tag]) << "tag " << tag;
        EXPECT_EQ(text(engine::Engine::get().find(kShop + "/Coins/coinNum")->getComponent<engine::Label>()), "x7");
        EXPECT_FALSE(engine::Engine::get().find(kShop + "/MoreCoins"));
        // Again with 7 coins: nothing is bought and the more-coins panel opens over the packages.
        ASSERT_TRUE(input.clickWidget(offerPath(i)));
        EXPECT_EQ(game::Commondata::coin_count, 7);
        for (int tag = 1; tag <= 5; ++tag) EXPECT_EQ(count(tag), before[tag] + paid[tag]);
        EXPECT_TRUE(engine::Engine::get().find(kShop + "/MoreCoins"));
        EXPECT_TRUE(engine::Engine::get().find(kShop + "/Body/panel_package"));
        // The more-coins panel is closed before the shop, and both must be gone before the next
        // round, which expects to find no MoreCoins after its first purchase.
        EXPECT_TRUE(input.clickWidget(kShop + "/MoreCoins/Close"));
        EXPECT_TRUE(input.clickWidget(kShop + "/Close"));
        EXPECT_FALSE(engine::Engine::get().find(kShop));
        EXPECT_FALSE(game::GameData::isPanelOpen);
    }
}

TEST_F(BoosterTest, ExactlyTheSecondPackageLeavesNoCoinsAndNineThousandNineHundredNinetyNineBuyNoFirstPackage) {
    ASSERT_NE(play(11, kCalm5), nullptr);
    testing_support::UiInput input(h());
    // The exact price of the second package, so the purchase has to succeed with nothing left
    // over; a test for "more than the price" would fail here.
    hub().addCoins(15000 - game::Commondata::coin_count);
    content::openBoosterShop(1);
    h().step();
    ASSERT_TRUE(input.clickWidget(offerPath(1)));
    EXPECT_EQ(game::Commondata::coin_count, 0);
    EXPECT_EQ(count(2), 5);
    EXPECT_EQ(count(3), 0);
    EXPECT_EQ(count(4), 5);
    EXPECT_EQ(count(5), 3);
    EXPECT_EQ(count(1), 5);
    EXPECT_EQ(text(gum()->CoinNumLabel), "0") << "the level's HUD follows the shop";
    // The balance is 0 at this point, so the difference added is also the new balance.
    hub().addCoins(9999);
    ASSERT_TRUE(input.clickWidget(offerPath(0)));
    EXPECT_EQ(game::Commondata::coin_count, 9999);
    EXPECT_TRUE(engine::Engine::get().find(kShop + "/MoreCoins"));
    // The coin packs sell nothing.
    ASSERT_TRUE(input.clickWidget(kShop + "/MoreCoins/Pack1/Button_Coins_1"));
    EXPECT_EQ(game::Commondata::coin_count, 9999);
}

TEST_F(BoosterTest, ShopOpenedFromTheHeartsPanelGoesBackToItAndItsSparklesEnd) {
    ASSERT_NE(play(11, kCalm5), nullptr);
    testing_support::UiInput input(h());
    game::LevelShopManager* shop = content::openBoosterShop(3);
    ASSERT_NE(shop, nullptr);
    // A bare object serves as the hearts panel. It is hidden first, so finding it active at the
    // end shows that closing the shop brought it back.
    engine::SceneObject* hearts = engine::Engine::get().create("HeartPanel");
    hearts->setActive(false);
    shop->heartPanel = hearts;
    // Set after the shop is opened and expected to be false after it closes, so the closing has to
    // clear it.
    game::Commondata::isGotoBuyCoin = true;
    h().step();
    EXPECT_TRUE(game::GameData::isPanelOpen);
    EXPECT_TRUE(engine::Engine::get().find(kShop + "/MoreCoins")) << "opened for want of coins";
    ASSERT_TRUE(input.clickWidget(kShop + "/MoreCoins/Close"));
    // Even rounds go to the boosters and odd ones to the packages, so each of the six clicks
    // changes the page and adds a sparkle.
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(input.clickWidget(kShop + (i % 2 ? "/Tab_Packages" : "/Tab_Boosters")));
        h().step();
    }
    // Only one frame passes after each click, so the first sparkle must still be in the list when
    // the sixth is added.
    EXPECT_GE(shop->onScreenParticles.size(), 6u);
    h().stepSeconds(6);
    EXPECT_TRUE(shop->onScreenParticles.empty()) << "every tab sparkle ends and leaves the list";
    ASSERT_TRUE(input.clickWidget(kShop + "/Close"));
    EXPECT_TRUE(hearts->activeSelf());
    EXPECT_FALSE(game::Commondata::isGotoBuyCoin);
}

// A shop purchase and a booster bought in the level store the price and the
// boosters together wherever the game is killed.
TEST_F(BoosterTest, APurchaseKilledAnywhereIsStoredWholeOrNotAtAll) {
    ASSERT_NE(play(11, kCalm5), nullptr);
    testing_support::UiInput input(h());
    // The second package costs 15000, so this balance pays for it with 5000 to spare.
    hub().addCoins(20000 - game::Commondata::coin_count);
    ASSERT_NE(content::openBoosterShop(1), nullptr);
    h().step();
    testing_support::expectStoredWholeOrNotAtAll([&] { input.clickWidget(offerPath(1)); }, "a shop package");
    // The shop is still open over the level; the direct call below needs no touch on the bar
    // beneath it.
    auto* boom = engine::Engine::get().findObjectOfType<game::PropertyBoom>();
    ASSERT_NE(boom, nullptr);
    testing_support::expectStoredWholeOrNotAtAll([&] { boom->OneCanBuy(); }, "a booster bought in the level");
}

// Every price stands the same gap from its coin, the long ones ("17,500") as
// the short, at one size, inside its button, and so does the purse's count:
// as drawn, the label's text block against the coin's picture.
TEST_F(BoosterTest, EveryPriceStandsTheSameGapFromItsCoin) {
    testing_support::RenderSession gfx(h());
    ASSERT_NE(play(11, kCalm5), nullptr);
    const auto& offers = game::LevelShopManager::offers();
    // Nothing is bought in this test, so the balance stays put and the purse can be checked
    // against "x12,345" after the loop.
    hub().addCoins(12345 - game::Commondata::coin_count);
    std::vector<float> gaps;
    std::vector<int> sizes;
    for (size_t i = 0; i < offers.size(); ++i) {
        SCOPED_TRACE(offers[i].button);
        ASSERT_NE(content::openBoosterShop(i < 3 ? 1 : 2), nullptr);
        h().step();
        engine::SceneObject* button = engine::Engine::get().find(offerPath(i));
        ASSERT_NE(button, nullptr);
        auto* price = button->findChild("Price")->getComponent<engine::Label>();
        auto* coin = button->findChild("Coin")->getComponent<engine::UISprite>();
        ASSERT_EQ(price->text(), game::formatCoins(offers[i].price));
        // The printed size is what the label really uses after fitting its text, so a price shrunk
        // to fit shows up as a smaller number.
        sizes.push_back(price->printedFontSize());
        const engine::Rect text = testing_support::drawnTextRect(*price), icon = testing_support::drawnRect(*coin);
        const engine::Rect box = testing_support::drawnRect(*button->getComponent<engine::UISprite>());
        // From the coin's right edge to the left edge of the text: a coin at 100 with width 30 and
        // text from 136 give a gap of 6.
        gaps.push_back(text.x - (icon.x + icon.w));
        EXPECT_GE(gaps.back(), 4) << "the coin ends at " << icon.x + icon.w << ", the price begins at " << text.x;
        EXPECT_GE(icon.x, box.x + 8);
        EXPECT_LE(text.x + text.w, box.x + box.w - 8);
        // The pair stands in the button's middle.
        EXPECT_NEAR((icon.x + text.x + text.w) / 2, box.x + box.w / 2, 1.5f);
    }
    // The purse above them, with a count as long as a price.
    auto* count = engine::Engine::get().find(kShop + "/Coins/coinNum")->getComponent<engine::Label>();
    ASSERT_EQ(count->text(), "x12,345");
    const engine::Rect purse = testing_support::drawnRect(*engine::Engine::get().find(kShop + "/Coins/Icon")->getComponent<engine::UISprite>());
    // The purse's gap joins the same list and is held to the same measure as the prices. Its font
    // size is not collected, so it may differ from theirs.
    gaps.push_back(testing_support::drawnTextRect(*count).x - (purse.x + purse.w));
    gfx.graphics().saveScreenshot(testing_support::screenPath("booster_screens", "shop_prices.png"));
    // Each gap is compared with the first one, so two gaps may lie up to 1 apart when they stray
    // to opposite sides of it.
    for (float g : gaps) EXPECT_NEAR(g, gaps.front(), 0.5f);
    for (int size : sizes) EXPECT_EQ(size, sizes.front()) << "a price is squeezed";
}
