// Colour draws are truly by weight: a weight of 0 never wins, a weight of 1
// can, only the active colours take part, and no positive weight means a
// uniform draw (seeded, so the counts are fixed).
#include <gtest/gtest.h>

#include <array>

#include "level/LevelFile.hpp"
#include "board/WeightedDraw.hpp"
#include "game_harness/KindNumbers.hpp"
#include "kinds/pieces/NormalPiece.hpp"
#include "tests/board/PlaySupport.hpp"

using namespace board_tests;
using game::GameManager;

namespace {

// Draws colours many times and compares how often each comes with the share its weight should
// earn. One table, kCases, serves two draws, the level's ranType and the normal kind's
// skinToUseDuringSpawn; tally counts the results and expectShares judges them. The counting tests
// give the Harness a fixed seed, so a share near the tolerance can't pass one run and fail the
// next. The others test when the weighted kind gives way and that a negative weight is refused.
constexpr int kDraws = 3000;

// Results outside 0..8 are dropped, so the counts may add up to less than kDraws; a draw that
// often gives -1 shows up as shares that are too small.
std::array<int, 9> tally(const std::function<int()>& draw) {
    std::array<int, 9> n{};
    for (int i = 0; i < kDraws; ++i) {
        const int c = draw();
        if (c >= 0 && c < 9) ++n[size_t(c)];
    }
    return n;
}

struct Case {
    const char* name;
    std::vector<int> weights;
    int active;
    // Slots past the end of the list count as 0: {0.5, 0.5} also says that colours 2 to 8 never
    // come.
    std::vector<double> share; // expected share per colour slot
};

// Weights {2, 1, 1} add up to 4, so colour 0 expects 2 / 4 = 0.5. In the row with 2 active colours
// the 5s in slots 6 and 7 must stay out of the sum; counted, they would leave colour 0 just 1 /
// 12.
const Case kCases[] = {
    {"plain weights", {2, 1, 1}, 3, {0.5, 0.25, 0.25}},
    {"a weight of 0 first never wins", {0, 1, 1}, 3, {0, 0.5, 0.5}},
    {"a weight of 1 wins its share", {1, 1, 1, 1, 1}, 5, {0.2, 0.2, 0.2, 0.2, 0.2}},
    {"colours past the active ones take no part", {1, 1, 0, 0, 0, 0, 5, 5}, 2, {0.5, 0.5}},
    {"all zero is uniform over the active colours", {0, 0, 0}, 3, {1.0 / 3, 1.0 / 3, 1.0 / 3}},
    {"no weights is uniform", {}, 4, {0.25, 0.25, 0.25, 0.25}},
};

void expectShares(const std::array<int, 9>& n, const std::vector<double>& share) {
    for (size_t c = 0; c < n.size(); ++c) {
        const double want = c < share.size() ? share[c] : 0.0;
        // A share of 0 is checked exactly, since a single such draw is already wrong. The others
        // may be off by 0.035, or 105 draws of 3000; for a share of 0.5 that is nearly four
        // standard deviations.
        if (want == 0) EXPECT_EQ(n[c], 0) << "colour " << c << " must never be drawn";
        else EXPECT_NEAR(double(n[c]) / kDraws, want, 0.035) << "colour " << c;
    }
}

} // namespace

TEST(ColourDraw, TheLevelsColourWeightsDrawTrulyByWeight) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        testing_support::Harness h(77);
        auto level = paintedLevel({"012", "340", "123"});
        level["gameManager"]["NumOfActiveType"] = c.active;
        level["gameManager"]["isRandomElement"] = true;
        level["gameManager"]["elementsWeights"] = c.weights;
        GameManager* gm = buildFixture(h, level, "ran_type");
        ASSERT_NE(gm, nullptr);
        expectShares(tally([gm] { return gm->ranType(); }), c.share);
    }
}

TEST(ColourDraw, TheNormalKindsSpawnWeightsDrawTrulyByWeight) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        testing_support::Harness h(78);
        auto level = paintedLevel({"012", "340", "123"});
        level["gameManager"]["NumOfActiveType"] = c.active;
        level["kinds"]["pieces"]["NormalPiece"] = {{"weightedSpawn", true}, {"weights", c.weights}};
        GameManager* gm = buildFixture(h, level, "spawn_weights");
        ASSERT_NE(gm, nullptr);
        // Taken from the built level's own list, so this is the object that carries the weights
        // written into the level above.
        auto* normal = dynamic_cast<game::NormalPiece*>(gm->pieceTypes[size_t(testing_support::pieceKind("NormalPiece"))]);
        ASSERT_NE(normal, nullptr);
        EXPECT_EQ(normal->chanceToSpawnThis(0, 0), normal) << "weighted spawn answers every refill";
        expectShares(tally([normal] { return normal->skinToUseDuringSpawn(0, 0); }), c.share);
    }
}

TEST(ColourDraw, TheWeightedKindStepsAsideWhileTheLevelIsFinalizing) {
    testing_support::Harness h;
    auto level = paintedLevel({"012", "340", "123"});
    level["kinds"]["pieces"]["NormalPiece"] = {{"weightedSpawn", true}, {"weights", {1, 1}}};
    GameManager* gm = buildFixture(h, level, "spawn_final");
    ASSERT_NE(gm, nullptr);
    // The state alone changes the answer: the kind is still set to spawn by weight, yet gives
    // nullptr and leaves the refill to others.
    gm->gameState = game::GameState::GameFinalizing;
    EXPECT_EQ(gm->pieceTypes[size_t(testing_support::pieceKind("NormalPiece"))]->chanceToSpawnThis(0, 0), nullptr);
}

TEST(ColourDraw, TheLevelFileRefusesBadNormalKindValues) {
    auto level = paintedLevel({"012", "340", "123"});
    // -2 is a valid JSON number, so the text itself parses; it is the check of the value that
    // refuses it, and the error gives the full key.
    level["kinds"]["pieces"]["NormalPiece"] = {{"weights", {1, -2}}};
    const game::LevelLoad load = game::parseLevelFile(level.dump(), "bad.json");
    EXPECT_FALSE(load.level);
    EXPECT_NE(load.error.find("kinds.pieces.NormalPiece.weights"), std::string::npos) << load.error;
}

// The uniform draw takes every active colour that has a skin, whatever the
// length of the normal kind's skin list, and never the egg slots 6 and 7.
TEST(ColourDraw, TheUniformDrawTakesEveryActiveColourWithASkin) {
    const std::vector<std::string> sixColours = {"pieces/candy_blue", "pieces/candy_yellow", "pieces/candy_green",
                                                 "pieces/candy_red",  "pieces/candy_brown",  "pieces/candy_purple"};
    struct SkinCase {
        const char* name;
        size_t skins; // 0: the kind's own eight (six colours, the egg, the hatched egg)
        int active, colours;
    };
    const SkinCase cases[] = {
        {"the default skins", 0, 5, 5},
        {"six colours, no egg skins", 6, 5, 5},
        {"a skin per active colour", 5, 5, 5},
        {"all six play colours", 0, 6, 6},
    };
    for (const SkinCase& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::Harness h(79);
        auto level = paintedLevel({"012", "340", "123"});
        level["gameManager"]["NumOfActiveType"] = c.active;
        // With skins at 0 the key isn't written and the kind keeps its own list. With 6, the list
        // ends at slot 5 and has nothing for the egg slots.
        if (c.skins) level["kinds"]["pieces"]["NormalPiece"]["skin"] = std::vector<std::string>(sixColours.begin(), sixColours.begin() + long(c.skins));
        GameManager* gm = buildFixture(h, level, "uniform");
        ASSERT_NE(gm, nullptr);
        // For 5 colours each share is 0.2, and slots 5 to 8 have to stay at zero, the egg slots
        // among them.
        std::vector<double> share(size_t(c.colours), 1.0 / c.colours);
        expectShares(tally([gm] { return gm->ranType(); }), share);
    }
}
