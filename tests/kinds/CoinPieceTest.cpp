// The coin: it drops only in the end-of-level bonus and pays one coin into
// the stored purse whenever it leaves the board.
#include <gtest/gtest.h>

#include "harness/TempPrefs.hpp"
#include "state/Commondata.hpp"
#include "state/GameDataManager.hpp"
#include "tests/kinds/GoalPieceSupport.hpp"

using namespace kinds_tests;

namespace {

// Member order matters: prefs needs the folder's path when it is built, and being destroyed first
// it closes the store before the folder is removed. Call GameDataManager::ensure() before
// stored(), which reads through Instance.
struct Purse {
    testing_support::TempDataFolder folder;
    testing_support::TempPrefs prefs{folder.path()};
    int stored() const { return game::GameDataManager::Instance->data->coin_count; }
};

TEST(Coin, TwoCoinsInOneRunPayTwoAndASweptCoinPaysToo) {
    Purse purse;
    Fixture f(7, 7);
    game::GameDataManager::ensure();
    const int before = purse.stored();
    f.put(2, 3, Coin, 1);
    f.put(3, 3, Coin, 1);
    f.put(4, 4, Normal, 1);
    f.put(4, 3, Normal, 3);
    f.put(6, 6, Coin, 2);
    keepAMove(f);
    startPlay(f);
    // Brings the colour 1 piece from (4, 4) down to (4, 3), completing a run with the coins at (2,
    // 3) and (3, 3). The coin at (6, 6) is outside it and is left for the direct destroy below.
    f.swap({4, 4}, {4, 3});
    f.h.stepSeconds(2);
    EXPECT_EQ(purse.stored() - before, 2);
    f.cell(6, 6)->destroyBox_sign();
    EXPECT_EQ(purse.stored() - before, 3);
    EXPECT_EQ(game::Commondata::coin_count, purse.stored());
}

TEST(Coin, EntersOnlyInTheBonusOfALevelThatWasPlayedOut) {
    Fixture f(7, 7);
    auto& wc = goals();
    wc.CoinSpawn = 100;
    game::PieceDefinition* coin = f.gm->pieceTypes[Coin];
    struct Case {
        game::GameState state;
        bool canDrop, withoutSpecial, offered;
    };
    // Only the second row is offered a coin; each other row differs from it in one condition, so a
    // failure points at that condition. CoinSpawn at 100 keeps chance out of the result.
    const Case cases[] = {{game::GameState::GameActive, true, false, false},
                          {game::GameState::GameFinalizing, true, false, true},
                          {game::GameState::GameFinalizing, false, false, false},
                          {game::GameState::GameFinalizing, true, true, false}};
    for (const Case& c : cases) {
        f.gm->gameState = c.state;
        wc.CanDropCoin = c.canDrop;
        wc.GameOverWithOutSpecial = c.withoutSpecial;
        EXPECT_EQ(coin->chanceToSpawnThis(0, 0) == coin, c.offered);
    }
}

TEST(Coin, DropsInTheBonusOfAWonLevelAndPays) {
    Purse purse;
    auto level = board_tests::blankLevel(7, 7);
    level["goals"] = {{"isMaxMovesGame", true}, {"allowedMoves", 8},  {"isGetTypesGame", true}, {"typeEndsGame", true},
                      {"numToGet", {1}},        {"isScoreGame", false}, {"CoinSpawn", 100}};
    Fixture f(7, 7, 0, level);
    game::GameDataManager::ensure();
    const int before = purse.stored();
    keepAMove(f);
    startPlay(f);
    moveAtTopLeft(f); // the blue run wins the level with moves to spare
    // Coins can enter and be gone again before the 1800 frames are over, so the highest count of a
    // single frame is kept instead of looking at the final board.
    int mostCoins = 0;
    for (int frame = 0; frame < 60 * 30; ++frame) {
        f.h.step();
        int coins = 0;
        for (const auto& [kindAndColour, count] : f.census()) coins += kindAndColour.first == "ConiPiece" ? count : 0;
        mostCoins = std::max(mostCoins, coins);
    }
    EXPECT_TRUE(goals().isGameOver);
    EXPECT_GT(mostCoins, 0) << "no coin entered during the bonus";
    EXPECT_GT(purse.stored(), before) << "no coin paid";
}

} // namespace
