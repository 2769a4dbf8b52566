// The one-time booster rewards of levels 5, 12, 18 and 25.
#include "tests/boosters/BoosterTestSupport.hpp"

#include "boosters/RewardProperty.hpp"

using namespace booster_tests;

// Wins reward levels with one swap and follows the reward panel on the game clock. win() returns
// once the game is over, and the tests then step in fractions of a second around the moments when
// the icon flies, the boosters are granted and the win dialog follows. Count and flag are checked
// together, because the flag is what keeps a later win from paying again.
class BoosterRewardTest : public BoosterTest {
protected:
    // Wins the level with one swap and waits until the end sequence shows the result.
    void win(int level) {
        addFixtureLevel(level_tests::paintedLevel(level, level_tests::kOneSwapBoard, level_tests::oneSwapThreeStarGoals(8)));
        testing_support::UiInput input(h());
        ASSERT_NE(openAndStart(level), nullptr);
        swap(input, 2, 1, 1, 0);
        // A failed ASSERT leaves only win(), not the test that called it, so the caller's own
        // checks still run.
        ASSERT_TRUE(stepUntil([&] { return gm()->gameState == game::GameState::GameOver; }, 60));
        h().step();
    }
    game::RewardProperty* panel() { return gum()->Panelrew->getComponent<game::RewardProperty>(); }
};

TEST_F(BoosterRewardTest, TheFirstWinOfARewardLevelGrantsThreeBoostersOnceTheIconHasLanded) {
    struct Case {
        int level, tag;
        const char* flag;
    };
    for (const Case c : {Case{5, 2, "pro_one"}, Case{12, 3, "pro_nine"}, Case{18, 4, "pro_h"}, Case{25, 5, "pro_v"}}) {
        SCOPED_TRACE(c.level);
        win(c.level);
        ASSERT_TRUE(shown(panel()->bg)) << "the reward panel comes before the win dialog";
        EXPECT_FALSE(shown(gum()->GameWinPanel));
        EXPECT_EQ(count(c.tag), 0);
        h().stepSeconds(0.7);
        ASSERT_TRUE(shown(panel()->move_sprite)) << "the icon flies after 0.6 s";
        // 1.6 s have passed here and 1.9 s after the next step, so the grant has to fall between
        // the two.
        h().stepSeconds(0.9);
        EXPECT_EQ(count(c.tag), 0) << "nothing before the icon has landed and rested";
        h().stepSeconds(0.3);
        EXPECT_EQ(count(c.tag), 3);
        EXPECT_EQ(storedInt(c.flag), 1);
        EXPECT_EQ(text(engine::Engine::get().find(buttonPath(c.tag) + "/Count/Text")->getComponent<engine::Label>()), "3");
        h().stepSeconds(0.4);
        EXPECT_TRUE(shown(gum()->GameWinPanel));
        EXPECT_FALSE(shown(panel()->bg));
    }
    // A second win of level 12 shows no reward.
    win(12);
    EXPECT_FALSE(shown(panel()->bg));
    // Longer than the 2.3 s the whole sequence took above, so a late second grant would still be
    // caught.
    h().stepSeconds(2.5);
    EXPECT_EQ(count(3), 3);
}

TEST_F(BoosterRewardTest, LeavingBeforeTheIconLandsGrantsNothingAndTheRewardComesAgain) {
    win(5);
    ASSERT_TRUE(shown(panel()->bg));
    // After the start of the flight at 0.6 s but well before the grant, so the scene is left with
    // the icon in the air.
    h().stepSeconds(1.0);
    h().engine().loadScene("LevelScene");
    h().step(2);
    EXPECT_EQ(count(2), 0);
    EXPECT_EQ(storedInt("pro_one"), -12345);
    win(5);
    EXPECT_TRUE(shown(panel()->bg));
    h().stepSeconds(2.5);
    EXPECT_EQ(count(2), 3);
}
