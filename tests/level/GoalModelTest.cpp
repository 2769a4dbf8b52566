// The goal model's rules: the spawn draw, the win test, the treasure colour,
// the level files' goal settings and their checks.
#include "tests/level/LevelTestSupport.hpp"

#include "level/LevelFile.hpp"
#include "platform/io/AppPaths.hpp"
#include "platform/core/Random.hpp"

using namespace level_tests;

TEST(SpawnDraw, ChanceInPercentBecomesOneInN) {
    // A fixed seed makes the 48,000 draws the same on each run, so a rate near its tolerance
    // cannot pass one time and fail the next.
    engine::Random::seed(7);
    struct Case {
        double percent, expected;
    };
    // 1 / (p / 100) truncated: 30 % is one in 3, anything above 50 % always; 0 or less never.
    const Case cases[] = {{10, 0.1}, {25, 0.25}, {30, 1.0 / 3}, {40, 0.5}, {51, 1}, {100, 1}, {0, 0}, {-5, 0}};
    // For example, 40 % gives 1 / 0.4 = 2.5, cut to 2, so one draw in two passes; 51 % gives 1.96,
    // cut to 1, so each draw passes.
    for (const Case& c : cases) {
        int passed = 0;
        const int draws = 6000;
        for (int i = 0; i < draws; ++i) passed += game::WinningConditions::spawnDraw(c.percent) ? 1 : 0;
        // At a rate of one half, 6000 draws spread by about 0.0065, so 0.02 leaves some three
        // deviations of room and still tells 1/3 from the plain 30 % an untruncated draw would
        // give.
        EXPECT_NEAR(double(passed) / draws, c.expected, 0.02) << c.percent << "%";
    }
}

TEST_F(LevelTest, ScoreGoalIsMetAboveAnyOfItsMarks) {
    ASSERT_NE(open(1), nullptr);
    game::WinningConditions& w = *wc();
    w.isGetTypesGame = false; // the score alone decides here
    w.scoreRequiredWin = true;
    struct Case {
        int reach, mark2, mark3;
        int64_t score;
        bool won;
    };
    // The third mark stays at 3000, above each score here, so these rows turn on the goal and the
    // second mark. In the third row 600 misses the goal of 1000 but passes the mark of 500, which
    // is enough to win.
    const Case cases[] = {
        {1000, 2000, 3000, 1000, false}, // exactly the goal is not enough
        {1000, 2000, 3000, 1001, true},
        {1000, 500, 3000, 600, true},    // a second mark below the goal still counts
        {1000, 2000, 3000, 0, false},
    };
    for (const Case& c : cases) {
        w.scoreToReach = c.reach, w.scoreMilestone2 = c.mark2, w.scoreMilestone3 = c.mark3;
        gm()->score = c.score;
        EXPECT_EQ(w.isPlayerWon(), c.won) << c.score;
    }
    // With the colour goal also switched off above, no goal is left to hold the win back, even at
    // a score of 0.
    w.scoreRequiredWin = false;
    gm()->score = 0;
    EXPECT_TRUE(w.isPlayerWon()) << "a score goal that is not required does not block the win";
}

TEST_F(LevelTest, TreasureColoursTakeTurnsStartingFromTheSecond) {
    ASSERT_NE(open(1), nullptr);
    // Colours 1 and 3 have a count above zero, so the turns run over those two: the first call
    // gives the second of them, 3, and the next wraps round to 1.
    wc()->spawnTreasuerType = {0, 2, 0, 1};
    EXPECT_EQ(wc()->TreasureTypeSpawn(), 3);
    EXPECT_EQ(wc()->TreasureTypeSpawn(), 1);
    wc()->spawnTreasuerType = {0, 0, 0, 0};
    EXPECT_EQ(wc()->TreasureTypeSpawn(), 0);
    // The earlier calls had two colours to list, so entries kept from them would show up here.
    EXPECT_TRUE(wc()->typeActive.empty()) << "the list is built afresh, it does not grow";
}

TEST_F(LevelTest, ColourLevelWithoutIconHolderLogsAndCollectsNoColours) {
    const std::vector<std::string> board = {"121", "212", "121"};
    addFixtureLevel(paintedLevel(8, board, {{"isGetTypesGame", true}, {"numToGet", {2, 0, 0}}, {"isMaxMovesGame", true}}));
    h().engine().loadSceneNow("8");
    // The holder has to go after the load, which creates the level's objects, and before the first
    // step, in which the missing holder is logged. Emptying the slot list as well means any slot
    // found afterwards was added by that step.
    wc()->placeholderPanel.reset();
    gm()->slotList.clear();
    h().step();
    EXPECT_EQ(log().count("Placeholder panel missing for types... unable to create.Check winning conditions script again!"), 1);
    EXPECT_TRUE(gm()->slotList.empty());
}

TEST(LevelGoals, FilesWithUnwinnableGoalsAreRefusedNamingTheField) {
    struct Case {
        json goals;
        std::string field;
    };
    // Each row spoils one field of an otherwise plain 3 by 3 level. The five targets are three
    // colours, the lollipop and the special piece; the treasure's goal cell has y = 9, outside the
    // board; the last row gives text where a list of counts belongs.
    const Case cases[] = {
        {{{"isGetTypesGame", true}, {"numToGet", {0, 0, 0, 0, 5}}}, "goals.numToGet"}, // colour 4 of 3 in play
        {{{"isGetTypesGame", true}, {"numToGet", {1, 1, 1}}, {"isLollipopGame", true}, {"isCollectSpecialHV", true}},
         "goals.targets"}, // five targets, the HUD shows four
        {{{"isTreasureGame", true}, {"treasureGoal", {{2, 9}}}}, "goals.treasureGoal"},
        {{{"TimeGiven", 0}}, "goals.TimeGiven"},
        {{{"numToGet", "many"}}, "goals.numToGet"},
    };
    for (const Case& c : cases) {
        const json level = paintedLevel(1, {"121", "212", "121"}, c.goals);
        const game::LevelLoad load = game::parseLevelFile(level.dump(), "fixture.json");
        EXPECT_FALSE(load.level) << c.goals.dump();
        // Only the file name and the field that follows it are matched, so the rest of the message
        // can be reworded freely.
        EXPECT_NE(load.error.find("'fixture.json': " + c.field), std::string::npos) << load.error;
    }
}

TEST(LevelGoals, ShippedLevelsHaveColourAndScoreGoalsAndALimit) {
    int timeLevels = 0;
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        const game::LevelLoad load = game::readLevelFile(content::levelFilePath(n));
        ASSERT_TRUE(load.level) << load.error;
        const json& g = load.level->goals;
        // The default is the value that fails, so a file that leaves the key out is caught too;
        // the score check below works the same way.
        EXPECT_EQ(g.value("startGameImmediately", true), false) << "the intro starts the game";
        EXPECT_TRUE(g.value("isGetTypesGame", false));
        EXPECT_TRUE(g.value("typeEndsGame", false));
        EXPECT_GT(g.value("scoreToReach", 0), 0);
        EXPECT_FALSE(g.value("isScoreGame", true) && g.value("scoreRequiredWin", true))
            << "the targets the HUD shows are what wins: the score is not a hidden condition";
        const bool timed = g.value("isTimerGame", false);
        // Inequality of the two flags rejects a level with both limits as well as one with
        // neither.
        EXPECT_NE(timed, g.value("isMaxMovesGame", false)) << "a move limit or a time limit";
        timeLevels += timed ? 1 : 0;
        int targets = 0;
        for (int c : g["numToGet"].get<std::vector<int>>()) targets += c > 0 ? 1 : 0;
        EXPECT_GE(targets, 1);
    }
    EXPECT_EQ(timeLevels, 1);
}

// A goal that ends a level on its own may do so only where it is the level's
// one goal: elsewhere meeting it first would end the level lost with moves to
// spare while the HUD still shows an open target.
TEST(LevelGoals, NoShippedLevelEndsOnOneGoalWhileAnotherIsOpen) {
    const char* families[] = {"isGetTypesGame",      "isRandomMonsterGame", "isTreasureGame",     "isClearShadedGame",
                              "isBossGame",          "isUpMonsterGame",     "isLollipopGame",     "isChristmasTreeGame",
                              "isColorJellyGame",    "isCollectSpecialHV",  "isCollectSpecialBoom", "isCollectSpecialRainbow"};
    const char* endsAlone[] = {"typeEndsGame",  "treasureEndsGame",      "shadesEndsGame", "bossEndGame",
                               "upMonsterEndsGame", "christmasTreeEndsGame", "isColorJellyEnd"};
    int levels = 0;
    for (const auto& e : std::filesystem::directory_iterator(engine::AppPaths::contentPath("levels"))) {
        if (e.path().extension() != ".json") continue;
        SCOPED_TRACE(e.path().filename().string());
        const game::LevelLoad load = game::readLevelFile(e.path().string());
        ASSERT_TRUE(load.level) << load.error;
        const json& g = load.level->goals;
        int onLevel = 0;
        for (const char* f : families) onLevel += g.value(f, false) ? 1 : 0;
        // A level with colours and treasure counts 2, so none of the flags may be set in it; a
        // level with a single goal may keep its flag.
        if (onLevel > 1) {
            for (const char* flag : endsAlone) {
                EXPECT_FALSE(g.value(flag, false)) << flag << " beside " << onLevel - 1 << " other goals";
            }
        }
        ++levels;
    }
    // Without this, a folder holding no level files would pass with nothing checked.
    EXPECT_GT(levels, 5);
}
