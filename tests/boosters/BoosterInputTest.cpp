// The booster buttons: counts on the badges, buying at count 0, and the
// moments at which a booster refuses.
#include "tests/boosters/BoosterTestSupport.hpp"

#include "boosters/BoosterGate.hpp"
#include "platform/core/Time.hpp"
#include "tutorial/GuideTypeData.hpp"
#include "tutorial/Guidedata.hpp"

using namespace booster_tests;

namespace {

// Plays the booster buttons by simulated touch and checks the counts, the coins and the badge
// children "Count" and "Buy" afterwards. A click on a button at count 0 buys; at a count above 0 a
// press takes the icon in hand and the release over a cell fires it. Coins, the pending tap and
// the tutorial state are static fields that outlive a single step, so the tests set them outright
// before they touch a button.
bool badgeShowsCount(int tag) { return engine::Engine::get().find(buttonPath(tag) + "/Count") != nullptr; }
bool badgeShowsBuy(int tag) { return engine::Engine::get().find(buttonPath(tag) + "/Buy") != nullptr; }

} // namespace

TEST_F(BoosterTest, ATouchAtCountZeroBuysOneForItsPriceAndTheNextTouchPicksItUp) {
    // Indexed by tag; index 0 is a filler because the tags run from 1 to 5.
    const int prices[6] = {0, 1000, 750, 1000, 1500, 2500};
    for (int tag = 1; tag <= 5; ++tag) {
        SCOPED_TRACE(tag);
        ASSERT_NE(play(11, kCalm5), nullptr);
        // addCoins takes a difference, so this brings the balance to price + 40 whatever was held
        // before: with 40 held, tag 2 adds 750 and stands at 790.
        hub().addCoins(prices[tag] + 40 - game::Commondata::coin_count);
        testing_support::UiInput input(h());
        h().step(6);
        EXPECT_TRUE(badgeShowsBuy(tag));
        EXPECT_FALSE(badgeShowsCount(tag));
        EXPECT_TRUE(input.clickWidget(buttonPath(tag)));
        EXPECT_EQ(count(tag), 1);
        EXPECT_EQ(game::Commondata::coin_count, 40) << "the price is taken once";
        // The stored value is checked beside the one in memory, since a purchase that only changed
        // the static field would be lost at the next start.
        EXPECT_EQ(storedInt("global_item_coin_count"), 40);
        EXPECT_EQ(text(gum()->CoinNumLabel), "40");
        EXPECT_TRUE(badgeShowsCount(tag));
        EXPECT_EQ(text(engine::Engine::get().find(buttonPath(tag) + "/Count/Text")->getComponent<engine::Label>()), "1");
        EXPECT_FALSE(engine::Engine::get().find("Property/middle_sprites")) << "a bought booster is not in hand";
        // Too few coins now: a second one at count 0 is not bought.
        game::BoosterTags::add(tag, -1);
        // The purchase was taken back above, so this touch meets count 0 again. The 40 coins left
        // are below the cheapest price, 750, so it must be refused for each of the five tags.
        EXPECT_TRUE(input.clickWidget(buttonPath(tag)));
        EXPECT_EQ(count(tag), 0);
        EXPECT_EQ(game::Commondata::coin_count, 40);
    }
}

TEST_F(BoosterTest, ATouchOnAButtonForgetsAPendingFirstTap) {
    ASSERT_NE(play(11, kCalm5), nullptr);
    give(2, 1);
    // The first tap is set up by hand: the cell and its marker together, as both have to be
    // cleared. A cell of -1, -1 means that no tap is pending.
    game::Commondata::PieceX = 2;
    game::Commondata::PieceY = 2;
    gm()->showTapMarker(2, 2);
    testing_support::UiInput input(h());
    input.press(input.widgetCentre(buttonPath(2)));
    EXPECT_EQ(game::Commondata::PieceX, -1);
    EXPECT_EQ(game::Commondata::PieceY, -1);
    EXPECT_FALSE(gm()->tapMarker->activeSelf());
    EXPECT_TRUE(engine::Engine::get().find("Property/middle_sprites")) << "the icon is in hand";
    // The release comes after the checks, so the press alone has to clear the tap.
    input.release(cellOnScreen(0, 0));
}

TEST_F(BoosterTest, BoostersRefuseWhilePausedAndOnceTheLevelIsNoLongerActive) {
    ASSERT_NE(play(11, kCalm5), nullptr);
    give(2, 1);
    give(1, 1);
    testing_support::UiInput input(h());
    // Paused: the pause panel's veil and the pause flag both hold the buttons.
    gum()->showPausePanel();
    h().step();
    game::Commondata::pause = true;
    fire(input, 2, 1, 1);
    EXPECT_EQ(count(2), 1);
    gum()->hidePausePanel();
    h().step();
    // Picked while active, released in the end sequence: nothing fires.
    input.press(input.widgetCentre(buttonPath(2)));
    hover(input, 1, 1);
    // The state changes between hover and release. The press was accepted while the level was
    // active, so the refusal has to come from a second look at the state on release.
    gm()->gameState = game::GameState::GameFinalizing;
    input.release(cellOnScreen(1, 1));
    EXPECT_EQ(count(2), 1);
    // The click counts as handled although the booster refuses, so only the unchanged count below
    // shows that nothing was spent.
    EXPECT_TRUE(input.clickWidget(buttonPath(1)));
    EXPECT_EQ(count(1), 1);
}

TEST_F(BoosterTest, TheTutorialLetsABoosterFireOnlyOnItsBoosterStepsCell) {
    // The gate alone, against the fixed tables: a swap level and the rule's cases.
    struct Case {
        bool running, waiting;
        int level, tag, x, y;
        bool allowed;
    };
    // Takes the first level whose guide is of the swap kind; -1 stays if the table has none, and
    // the assertion then stops the test before the index is used.
    int swapLevel = -1;
    for (int l = 0; l < game::GuideTypeData::kLevels && swapLevel < 0; ++l)
        if (game::GuideTypeData::level_have_guide[size_t(l)] == game::GuideType::Guide_gameLayer) swapLevel = l;
    ASSERT_GE(swapLevel, 0);
    // The first point of the level's first step, which is why current_guide_level is set to 0 for
    // the cases below.
    const auto& a = game::GuideTypeData::guidegamelnewplay_exchangepoint[size_t(swapLevel)][0][0];
    const Case cases[] = {
        {false, false, swapLevel, 2, 0, 0, true},   // no tutorial
        {true, true, swapLevel, 2, a[0], a[1], false}, // the step waits
        {true, false, swapLevel, 2, a[0], a[1], false}, // a swap step takes no booster
        {true, false, swapLevel, 1, -1, -1, false},     // nor the refresh
    };
    // All four guide fields are written for each case, so no case depends on what the one before
    // it left.
    for (const Case& c : cases) {
        game::Guidedata::guide_state = c.running;
        game::Guidedata::guide_state_waiting = c.waiting;
        game::Guidedata::current_level = c.level;
        game::Guidedata::current_guide_level = 0;
        EXPECT_EQ(game::BoosterGate::allows(c.tag, c.x, c.y), c.allowed) << c.tag << " " << c.running << c.waiting;
    }

    // Through the level: during a step, a release fires nothing and spends nothing.
    ASSERT_NE(play(11, kCalm5), nullptr);
    give(2, 1);
    give(1, 1);
    game::Guidedata::guide_state = true;
    // The board is level 11, but the guide state names the swap level, so the step in force is the
    // one the cases above used.
    game::Guidedata::current_level = swapLevel;
    testing_support::UiInput input(h());
    // The icon is dropped on the step's own cell, so a refusal cannot be put down to a wrong cell.
    fire(input, 2, a[0], a[1]);
    EXPECT_TRUE(input.clickWidget(buttonPath(1)));
    EXPECT_EQ(count(2), 1);
    EXPECT_EQ(count(1), 1);
    EXPECT_FALSE(game::Guidedata::guide_state_wait) << "the step is not ended by a booster";
    // The guide state is static and would otherwise stay on after this test.
    game::Guidedata::reset();
}

TEST_F(BoosterTest, CountsSurviveARestartAndShowOnTheBadges) {
    give(3, 2);
    give(5, 1);
    // No level has been opened yet, so the counts read next can only come from what give() stored.
    restartProcess();
    EXPECT_EQ(count(3), 2);
    EXPECT_EQ(count(5), 1);
    ASSERT_NE(play(11, kCalm5), nullptr);
    h().step(6);
    EXPECT_EQ(text(engine::Engine::get().find(buttonPath(3) + "/Count/Text")->getComponent<engine::Label>()), "2");
    EXPECT_TRUE(badgeShowsBuy(1)) << "a count of 0 shows the buy badge";
}
