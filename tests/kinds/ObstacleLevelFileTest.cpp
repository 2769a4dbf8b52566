// The level-file values of the obstacle pieces: spawn weights on the kinds
// that draw their own colours, checked like the normal kind's.
#include <gtest/gtest.h>

#include "level/LevelFile.hpp"
#include "kinds/pieces/CountDownBoom.hpp"
#include "tests/kinds/GoalPieceSupport.hpp"

using namespace kinds_tests;

namespace {

// Checks the parser alone first, then builds a board from accepted values to see that they arrive
// in the kind object.
TEST(ObstacleLevelFile, SpawnWeightsAreCheckedAndReachTheKind) {
    struct Case {
        const char* kind;
        nlohmann::json values;
        const char* error; // nullptr: accepted
    };
    // One accepted entry, then three refusals: a negative weight, a number where a boolean
    // belongs, and a weights key on a kind that has none. The expected text is the path of the
    // offending value in the file.
    const Case cases[] = {
        {"CountDownBoom", {{"weightedSpawn", true}, {"weights", {0, 3, 5}}}, nullptr},
        {"PopPieceOff", {{"weights", {1, -2}}}, "kinds.pieces.PopPieceOff.weights"},
        {"ConiPiece", {{"weightedSpawn", 1}}, "kinds.pieces.ConiPiece.weightedSpawn"},
        {"TreasurePiece", {{"weights", {1}}}, "kinds.pieces.TreasurePiece.weights: is not a known value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        auto level = board_tests::blankLevel(5, 5);
        level["kinds"]["pieces"][c.kind] = c.values;
        const auto load = game::parseLevelFile(level.dump(), "weights.json");
        if (!c.error) {
            EXPECT_TRUE(load.level) << load.error;
            continue;
        }
        EXPECT_FALSE(load.level);
        // Searched as a part of the message, so the wording around the path may change without
        // breaking the test.
        EXPECT_NE(load.error.find(c.error), std::string::npos) << load.error;
    }
    auto level = board_tests::blankLevel(7, 7);
    // Only slot 2 has any weight, so the weighted draw must give 2 whatever the random numbers
    // are.
    level["kinds"]["pieces"]["CountDownBoom"] = {{"weightedSpawn", true}, {"weights", {0, 0, 7}}};
    Fixture f(7, 7, 0, level);
    // pieceTypes holds base pointers, and the cast also proves that the CountDown index leads to
    // the right class.
    auto* bomb = dynamic_cast<game::CountDownBoom*>(f.gm->pieceTypes[CountDown]);
    ASSERT_TRUE(bomb);
    EXPECT_TRUE(bomb->weightedSpawn);
    EXPECT_EQ(bomb->chanceToSpawnThis(0, 0), bomb);
    EXPECT_EQ(bomb->skinToUseDuringSpawn(0, 0), 2);
}

// A goal is refused at load time when the layout and refill could not supply enough to meet it.
TEST(ObstacleLevelFile, GoalsThePiecesCanNeverMeetAreRefused) {
    struct Case {
        const char* name;
        nlohmann::json goals;
        int lollipopsPlaced;
        const char* error; // nullptr: accepted
    };
    // The pairs differ in one value each. Two lollipops placed satisfy a need of 2 but not of 3,
    // and the same monster goal passes only once numOfupMonster is true.
    const Case cases[] = {
        {"as many lollipops as asked", {{"isLollipopGame", true}, {"lollipopNeed", 2}}, 2, nullptr},
        {"fewer lollipops than asked", {{"isLollipopGame", true}, {"lollipopNeed", 3}}, 2, "goals.lollipopNeed"},
        {"treasures without a goal cell", {{"isTreasureGame", true}, {"spawnTreasuerType", {0, 2}}}, 0, "goals.treasureGoal"},
        {"monsters that never come",
         {{"isUpMonsterGame", true}, {"upMonsterCollected", {1}}, {"numOfupMonster", {false}}}, 0, "goals.upMonsterCollected"},
        {"monsters the refill brings",
         {{"isUpMonsterGame", true}, {"upMonsterCollected", {1}}, {"numOfupMonster", {true}}}, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto level = board_tests::blankLevel(5, 5);
        // update overwrites only the keys named in the case, so the blank level's other goals stay
        // as they were.
        level["goals"].update(c.goals);
        // Lollipops fill the first entries of the layout. The count must not exceed the 25 cells
        // of the 5 x 5 board.
        for (int i = 0; i < c.lollipopsPlaced; ++i) level["layout"]["pieceArray"][size_t(i)] = int(Lollipop);
        const auto load = game::parseLevelFile(level.dump(), "goals.json");
        if (!c.error) {
            EXPECT_TRUE(load.level) << load.error;
            continue;
        }
        EXPECT_FALSE(load.level);
        EXPECT_NE(load.error.find(c.error), std::string::npos) << load.error;
    }
}

} // namespace
