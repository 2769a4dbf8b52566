// A level won by scripted swaps, from the intro to the stored record.
#include "tests/level/LevelTestSupport.hpp"

#include "harness/KilledWrites.hpp"
#include "level/CoinFormat.hpp"
#include "level/GameWinAddCoinSkill.hpp"
#include "state/GameData.hpp"
#include "state/GlobalDataItem.hpp"

using namespace level_tests;

TEST_F(LevelTest, WinningWithSevenMovesLeftMakesTwoStripedPiecesAndStoresTheRecord) {
    addFixtureLevel(paintedLevel(7, kOneSwapBoard, oneSwapThreeStarGoals(8)));
    const int coinsBefore = game::Commondata::coin_count;
    int stars = 0;
    int64_t score = 0;
    {
    testing_support::UiInput input(h());
    ASSERT_NE(openAndStart(7), nullptr);
    swap(input, 2, 1, 1, 0);
    h().stepSeconds(0.5);
    EXPECT_EQ(gm()->moves, 1);
    EXPECT_EQ(text(gum()->moveleftLabel), "7");

    // The goal is met: the end sequence starts and converts the leftover moves.
    ASSERT_TRUE(stepUntil([&] { return wc()->isGameOver; }, 5));
    EXPECT_EQ(gm()->gameState, game::GameState::GameFinalizing);
    EXPECT_FALSE(gm()->canMove);
    ASSERT_TRUE(stepUntil([&] { return wc()->allowedMoves < 8; }, 10));
    EXPECT_EQ(wc()->allowedMoves, 3) << "the first bonus piece takes 5 moves";
    EXPECT_EQ(text(gum()->moveleftLabel), "2");
    h().stepSeconds(0.2);
    EXPECT_EQ(wc()->allowedMoves, -2) << "7 moves left make two striped pieces";
    EXPECT_EQ(wc()->allowedMoves, gm()->moves - 3);
    EXPECT_EQ(text(gum()->moveleftLabel), "0");
    EXPECT_TRUE(wc()->CanDropCoin);
    EXPECT_FALSE(wc()->CanPopLeftSteps);

    // The specials fire, then the result shows.
    ASSERT_TRUE(stepUntil([&] { return gm()->gameState == game::GameState::GameOver; }, 60));
    EXPECT_FALSE(wc()->hasRemainingSpecials()) << "every special left on the board was fired";
    h().step();
    ASSERT_TRUE(shown(gum()->GameWinPanel));
    EXPECT_FALSE(shown(gum()->GameLosePanel));
    stars = gum()->starStatus;
    EXPECT_GE(stars, 1);
    EXPECT_EQ(text(gum()->WinPanel_LevelNum), "7");
    EXPECT_EQ(text(gum()->currentScore), std::to_string(gm()->score));
    h().stepSeconds(2.6);
    int lit = 0;
    for (int i = 0; i < 3; ++i) lit += shown(gum()->GameWinPanel->findChild("Stars/Star" + std::to_string(i))) ? 1 : 0;
    EXPECT_EQ(lit, stars) << "the dialog lights the stars won";
    EXPECT_EQ(game::Commondata::coin_count, coinsBefore + 200) << "a first win pays 200 coins";
    EXPECT_TRUE(shown(engine::Engine::get().find("UI Root/Win/Buttons/ButtonGroup"))) << "no ad is ready: the buttons show";

    score = gm()->score;
    }
    restartProcess();
    const auto& rows = *hub().data->level_infos;
    ASSERT_GE(rows.size(), 7u);
    EXPECT_EQ(rows[6], (std::vector<int>{stars, int(score), 1}));
    EXPECT_EQ(rows[0], (std::vector<int>{0, 0, 0})) << "the levels not won keep empty rows";
    EXPECT_EQ(storedInt("SnowTotalNumber"), stars);
    EXPECT_EQ(hub().getCurrentLevelNum(), 8) << "level 7 is the highest won";
    EXPECT_EQ(game::Commondata::coin_count, coinsBefore + 200);
}

// The end sequence waits for the board to settle, but a board that never
// reports it (here the settled test stays suspended, as a guided step holds
// it) does not keep the result from showing.
TEST_F(LevelTest, AWonLevelShowsItsResultEvenWhenTheBoardNeverReportsSettling) {
    addFixtureLevel(paintedLevel(7, kOneSwapBoard, oneSwapThreeStarGoals(8)));
    testing_support::UiInput input(h());
    ASSERT_NE(openAndStart(7), nullptr);
    swap(input, 2, 1, 1, 0);
    ASSERT_TRUE(stepUntil([&] { return wc()->isGameOver; }, 5));
    gm()->isCheckingPossibleMoves = true;
    gm()->checkedPossibleMove = false;
    ASSERT_TRUE(stepUntil([&] { return gm()->gameState == game::GameState::GameOver; }, 120)) << "the end sequence hung";
    h().step();
    EXPECT_TRUE(shown(gum()->GameWinPanel));
}

// On a bear level the colour goal is the bear's life: three of one colour
// with one asked for make up for the second colour asked for and never
// matched. The win dialog lists what was collected of each, every colour
// marked done, and the lose dialog of a level with the same board and no
// bear marks the colour left short.
TEST_F(LevelTest, TheWinDialogOfABearLevelMarksEveryColourDoneWhereTheBearsLifeMadeUpForOne) {
    struct Case {
        bool bear;
        bool won;
        const char* secondShown; // what the second row shows collected
        bool secondDone;
    };
    const Case cases[] = {{true, true, "0", true}, {false, false, "0 / 2", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bear ? "bear level" : "no bear");
        json goals = {{"isMaxMovesGame", true}, {"allowedMoves", 1},      {"isGetTypesGame", true},
                      {"typeEndsGame", true},   {"numToGet", {1, 2, 0}}, {"scoreToReach", 1}};
        if (c.bear) goals["isAttackBearGame"] = true;
        restartProcess();
        addFixtureLevel(paintedLevel(7, kOneSwapBoard, goals));
        testing_support::UiInput input(h());
        ASSERT_NE(openAndStart(7), nullptr);
        swap(input, 2, 1, 1, 0);
        ASSERT_TRUE(stepUntil([&] { return gm()->gameState == game::GameState::GameOver || shown(gum()->buyMorePanel); }, 60));
        if (shown(gum()->buyMorePanel)) {
            ASSERT_TRUE(input.clickWidget("UI Root/BuyMore/GiveUp"));
        }
        h().step();
        ASSERT_EQ(gm()->matchCount[0], 3) << "the swap's three, and no cascade of that colour";
        ASSERT_EQ(gm()->matchCount[1], 0) << "the second colour never matched";
        ASSERT_EQ(shown(gum()->GameWinPanel), c.won);
        const std::string list = std::string("UI Root/") + (c.won ? "Win" : "Lose") + "/Result/TargetList/Targets2/";
        const std::pair<const char*, const char*> marks[] = {{"Slot0", ""}, {"Slot1", " 1"}};
        for (size_t k = 0; k < 2; ++k) {
            engine::SceneObject* slot = engine::Engine::get().find(list + marks[k].first);
            ASSERT_NE(slot, nullptr) << marks[k].first;
            const bool done = k == 0 || c.secondDone;
            EXPECT_EQ(slot->findChild(std::string("enough") + marks[k].second)->activeSelf(), done) << marks[k].first;
            EXPECT_EQ(slot->findChild(std::string("noenough") + marks[k].second)->activeSelf(), !done) << marks[k].first;
            EXPECT_EQ(slot->findChild("count")->getComponent<engine::Label>()->text(),
                      k == 0 ? (c.won ? "3" : "3 / 1") : c.secondShown) << marks[k].first;
        }
    }
}

// A kill right after the result is decided keeps everything the win earned:
// record, level reached and coins are stored together when the dialog opens,
// not seconds later by its animations.
TEST_F(LevelTest, AWinIsStoredWholeTheMomentItsResultIsDecided) {
    addFixtureLevel(paintedLevel(7, kOneSwapBoard, oneSwapThreeStarGoals(8)));
    const int coinsBefore = game::Commondata::coin_count;
    testing_support::UiInput input(h());
    ASSERT_NE(openAndStart(7), nullptr);
    swap(input, 2, 1, 1, 0);
    ASSERT_TRUE(stepUntil([&] { return gm()->gameState == game::GameState::GameOver; }, 60));
    ASSERT_TRUE(shown(gum()->GameWinPanel));
    EXPECT_EQ(storedInt("global_item_coin_count"), coinsBefore + 200);
    EXPECT_EQ(storedInt("global_item_level_num"), 7);
    EXPECT_EQ(engine::Prefs::getString("global_item_level_infos", "").substr(0, 1), "[");
    h().stepSeconds(3);
    EXPECT_EQ(game::Commondata::coin_count, coinsBefore + 200) << "the dialog shows the coins, it does not pay again";
    EXPECT_EQ(storedInt("global_item_coin_count"), coinsBefore + 200);
}

// The goals are met and the moves left begin to turn into bonus pieces: the
// win (record, level reached, the win's coins) is stored then, as one batch,
// so a game killed in the bonus phase keeps it. The HUD's coin label shows
// the win's coins only with the dialog, as before. Killed, closed or played
// out, the win is paid once; the best score is the score reached when the
// game ended (killed: when the goals were met).
TEST_F(LevelTest, AWinIsStoredWhenItsGoalsAreMetAndPaidOnceHoweverTheBonusPhaseEnds) {
    enum class End { Killed, Closed, PlayedOut };
    const struct {
        End end;
        const char* name;
    } cases[] = {{End::Killed, "killed"}, {End::Closed, "closed"}, {End::PlayedOut, "played out"}};
    int level = 6;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ++level;
        addFixtureLevel(paintedLevel(level, kOneSwapBoard, oneSwapThreeStarGoals(8)));
        const int coinsBefore = game::Commondata::coin_count;
        int stars = 0;
        int64_t decidedScore = 0, endScore = 0;
        {
            testing_support::UiInput input(h());
            ASSERT_NE(openAndStart(level), nullptr);
            const std::string shownCoins = text(gum()->CoinNumLabel);
            swap(input, 2, 1, 1, 0);
            if (c.end == End::Killed)
                testing_support::expectStoredWholeOrNotAtAll([&] { stepUntil([&] { return wc()->isGameOver; }, 5); },
                                                             "the win as its goals are met");
            ASSERT_TRUE(stepUntil([&] { return wc()->isGameOver; }, 5));
            stars = gum()->starStatus;
            decidedScore = gm()->score;
            ASSERT_GE(stars, 1);
            EXPECT_EQ(storedInt("global_item_level_num"), level);
            EXPECT_EQ(storedInt("global_item_coin_count"), coinsBefore + 200);
            ASSERT_TRUE(stepUntil([&] { return wc()->allowedMoves < 8; }, 10)) << "the bonus phase began";
            h().stepSeconds(1);
            EXPECT_EQ(text(gum()->CoinNumLabel), shownCoins) << "the win's coins show before its dialog";
            if (c.end == End::Closed) {
                h().engine().sendApplicationQuit();
            } else if (c.end == End::PlayedOut) {
                ASSERT_TRUE(stepUntil([&] { return gm()->gameState == game::GameState::GameOver; }, 60));
                h().stepSeconds(3);
                ASSERT_TRUE(shown(gum()->GameWinPanel));
                EXPECT_EQ(text(gum()->CoinNumLabel), game::formatCoins(coinsBefore + 200)) << "the dialog shows the win's coins";
                engine::SceneObject* amount = gum()->GameWinPanel->findChild("Result/Coins/Amount");
                EXPECT_EQ(amount ? amount->getComponent<engine::Label>()->text() : "<none>", "200");
            }
            endScore = c.end == End::Killed ? decidedScore : gm()->score;
            EXPECT_GE(endScore, decidedScore);
        }
        restartProcess();
        const auto& rows = *hub().data->level_infos;
        ASSERT_GE(rows.size(), size_t(level));
        EXPECT_EQ(rows[size_t(level - 1)], (std::vector<int>{stars, int(endScore), 1}));
        EXPECT_EQ(hub().getCurrentLevelNum(), level + 1) << "the level is the highest won";
        EXPECT_EQ(game::Commondata::coin_count, coinsBefore + 200) << "a first win pays 200 coins, once";
    }
}

// The win pays its coins while the level's top bar still stands above the
// dialog: its coin label shows what is stored, as every other coin change
// in a level shows there.
TEST_F(LevelTest, TheTopBarsCoinLabelShowsTheCoinsAWinPays) {
    addFixtureLevel(paintedLevel(7, kOneSwapBoard, oneSwapThreeStarGoals(8)));
    hub().addCoins(2500 - game::Commondata::coin_count);
    testing_support::UiInput input(h());
    ASSERT_NE(openAndStart(7), nullptr);
    EXPECT_EQ(text(gum()->CoinNumLabel), "2,500");
    swap(input, 2, 1, 1, 0);
    ASSERT_TRUE(stepUntil([&] { return gm()->gameState == game::GameState::GameOver; }, 60));
    h().stepSeconds(3);
    ASSERT_TRUE(shown(gum()->GameWinPanel));
    EXPECT_EQ(storedInt("global_item_coin_count"), 2700);
    ASSERT_TRUE(gum()->CoinNumLabel && gum()->CoinNumLabel->gameObject()->activeInHierarchy());
    EXPECT_EQ(text(gum()->CoinNumLabel), "2,700");
}

// The goals are met and the moves left are being turned into striped pieces
// when the player opens the pause panel and quits, or restarts: the level was
// won, so either keeps the win as the dialog would have (record, level
// reached, the win's coins) and takes no heart.
TEST_F(LevelTest, LeavingWhileTheMovesLeftTurnIntoSpecialsKeepsTheWin) {
    const struct {
        int level;
        const char* button;
        const char* sceneAfter;
    } cases[] = {{7, "UI Root/Pause/Exit", "LevelScene"}, {8, "UI Root/Pause/Restart", "8"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        addFixtureLevel(paintedLevel(c.level, kOneSwapBoard, oneSwapThreeStarGoals(8)));
        const int coinsBefore = game::Commondata::coin_count;
        int hearts = 0, stars = 0;
        int64_t score = 0;
        {
        testing_support::UiInput input(h());
        ASSERT_NE(openAndStart(c.level), nullptr);
        hearts = game::Commondata::HeartNumber;
        swap(input, 2, 1, 1, 0);
        ASSERT_TRUE(stepUntil([&] { return wc()->allowedMoves < 8; }, 10)) << "the bonus phase began";
        ASSERT_NE(gm()->gameState, game::GameState::GameOver);
        input.pressKey(engine::Key::Escape);
        ASSERT_TRUE(shown(gum()->PausePanel));
        stars = gum()->starStatus;
        score = gm()->score;
        ASSERT_TRUE(input.clickWidget(c.button));
        h().step(2);
        EXPECT_EQ(h().engine().activeScene().name, c.sceneAfter);
        EXPECT_EQ(game::Commondata::HeartNumber, hearts) << "a won level costs no heart";
        }
        restartProcess();
        EXPECT_EQ(hub().getHeartNum(), hearts);
        const auto& rows = *hub().data->level_infos;
        ASSERT_GE(rows.size(), size_t(c.level));
        EXPECT_GE(stars, 1);
        EXPECT_EQ(rows[size_t(c.level - 1)], (std::vector<int>{stars, int(score), 1}));
        EXPECT_EQ(hub().getCurrentLevelNum(), c.level + 1) << "the level is the highest won";
        EXPECT_EQ(game::Commondata::coin_count, coinsBefore + 200) << "a first win pays 200 coins";
    }
}

// Quitting a level lost, while its end sequence runs and before the continue
// offer, is the loss it is: a heart goes and no record is written.
TEST_F(LevelTest, QuittingALostLevelBeforeItsOfferTakesAHeartAndStoresNoWin) {
    addFixtureLevel(paintedLevel(7, kOneSwapBoard, oneMoveGoals()));
    testing_support::UiInput input(h());
    ASSERT_NE(openAndStart(7), nullptr);
    const int hearts = game::Commondata::HeartNumber;
    swap(input, 2, 1, 1, 0);
    ASSERT_TRUE(stepUntil([&] { return wc()->isGameOver; }, 5));
    ASSERT_FALSE(wc()->isPlayerWon());
    input.pressKey(engine::Key::Escape);
    ASSERT_TRUE(input.clickWidget("UI Root/Pause/Exit"));
    h().step();
    EXPECT_EQ(game::Commondata::HeartNumber, hearts - 1);
    EXPECT_TRUE(hub().data->level_infos->size() < 7u || (*hub().data->level_infos)[6][2] == 0);
}

// The "Targets complete!" banner stands through the bonus phase, while the
// bonus pieces fire and their cascades pop the combo text: the two are drawn
// apart, so neither covers the other.
TEST_F(LevelTest, TheCombosOfTheBonusPhaseShowClearOfTheTargetsCompleteBanner) {
    testing_support::UiInput input(h());
    addFixtureLevel(paintedLevel(7, kOneSwapBoard, oneSwapThreeStarGoals(20)));
    ASSERT_NE(openAndStart(7), nullptr);
    swap(input, 2, 1, 1, 0);
    ASSERT_TRUE(stepUntil([&] { return shown(gum()->targetCompleted); }, 5));
    auto* ribbon = gum()->targetCompleted->findChild("Ribbon")->getComponent<engine::Widget>();
    auto* combo = gum()->combotxt->getComponent<engine::Widget>();
    ASSERT_TRUE(ribbon && combo);
    int together = 0;
    for (double t = 0; t < 40 && !shown(gum()->GameWinPanel); t += h().frameSeconds()) {
        h().step();
        if (!shown(gum()->targetCompleted) || combo->transform().localScale().x < 0.01f) continue;
        ++together;
        const engine::Rect a = ribbon->boundsIn(), b = combo->boundsIn();
        const bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
        ASSERT_TRUE(apart) << "the combo at scale " << combo->transform().localScale().x << " runs into the banner";
    }
    EXPECT_GT(together, 0) << "the bonus phase popped a combo while the banner stood";
}
