// A swap that makes a run: the run goes, the pieces above fall, new pieces
// enter, and the cascade that follows scores with the rising combo.
#include <gtest/gtest.h>

#include "board/BoardRelay.hpp"
#include "tests/board/PlaySupport.hpp"

using namespace board_tests;
using game::GameManager;

namespace {

// Dragging (1, 2) onto (0, 2) completes 2-2-2 in column 0; column 0 then
// drops by three and its old 1 lands beside the 1-1 of the bottom row.
const std::vector<std::string> kCascade = {
    "403",
    "340",
    "134",
    "423",
    "204",
    "211",
};

// One score as the hook saw it. The combo is stored at the time of the call because the manager's
// own value is back at 0 once the board settles.
struct ScoreCall {
    int num, combo, x, y;
};

} // namespace

// The drag is checked twice: after half a second, when the run is gone but its cells are still
// empty, and after settling, when the recorded calls must account for the whole score.
TEST(MatchAndScore, SwapClearsRunPiecesFallNewOnesEnterAndTheCascadeScoresTheRisingCombo) {
    testing_support::Harness h;
    testing_support::UiInput input(h);
    auto level = paintedLevel(kCascade);
    level["kinds"]["pieces"]["NormalPiece"] = {{"scorePerCube", 10}};
    GameManager* gm = startLevel(h, level, "cascade");
    ASSERT_NE(gm, nullptr);
    ASSERT_EQ(picture(gm), kCascade) << "nothing matches before the swap";
    std::vector<ScoreCall> calls;
    // What a hook returns becomes the score, so this recorder hands num back unchanged.
    game::BoardRelay::dlgOnScoreIssue.push_back([&](int num, int x, int y) {
        calls.push_back({num, gm->currentCombo, x, y});
        return num;
    });
    const int oldBottomOfColumn0Above = colourAt(gm, 0, 3);

    input.drag(cellOnScreen(gm, 1, 2), cellOnScreen(gm, 0, 2), 0.1);
    h.stepSeconds(0.5);
    EXPECT_EQ(gm->moves, 1);
    EXPECT_FALSE(gm->board(0, 0)->isFilled()) << "the run is removed at once";
    EXPECT_FALSE(gm->board(0, 2)->isFilled());

    ASSERT_TRUE(settle(h, gm));
    // First match: the column run, combo 1, 16 a cell. Then the landed 1
    // completes the bottom row, combo 2, 17 a cell.
    ASSERT_GE(calls.size(), 6u);
    // Calls come in the order the runs are cleared: the first three belong to column 0, the next
    // three to the bottom row.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(calls[size_t(i)].combo, 1);
        EXPECT_EQ(calls[size_t(i)].x, 0);
    }
    for (int i = 3; i < 6; ++i) {
        EXPECT_EQ(calls[size_t(i)].combo, 2) << "the cascade keeps the combo of the move";
        EXPECT_EQ(calls[size_t(i)].y, 0);
    }
    int64_t expected = 0;
    // Each call is truncated by itself before adding, as the game does: 10 at combo 1 gives 1.6 *
    // 10 = 16. The formula needs a combo of at least 1, since combo 0 applies no factor.
    for (const auto& c : calls) expected += int64_t((c.combo / 10.0 + 1.5) * c.num);
    EXPECT_EQ(gm->score, expected);
    // Only a lower bound, 3 * 16 + 3 * 17 = 99, because the new pieces may happen to match again
    // and add more.
    EXPECT_GE(gm->score, 48 + 51);
    EXPECT_EQ(gm->currentCombo, 0) << "the settled board ends the combo";
    EXPECT_NE(oldBottomOfColumn0Above, -1);
    for (int x = 0; x < gm->boardWidth; ++x)
        for (int y = 0; y < gm->boardHeight; ++y) {
            EXPECT_TRUE(gm->board(x, y)->isFilled()) << "cell " << x << "," << y << " refilled";
            EXPECT_NEAR(pieceObjectAt(gm, x, y).y, gm->board(x, y)->position.y, 1e-4) << "piece object rests in its cell";
        }
    EXPECT_GE(gm->matchCount[2], 3);
    EXPECT_GE(gm->matchCount[1], 3);
}

TEST(MatchAndScore, ScoreFollowsTheComboFactorWithItsTruncation) {
    struct Case {
        int combo, num;
        int64_t gain;
    };
    // From combo 1 on the factor is 1.5 + combo / 10. Combo 8 gives 2.3, which binary floating
    // point holds slightly too low, so 50 * 2.3 lands just under 115 and is cut to 114; likewise
    // 100 gives 229, not 230.
    const Case cases[] = {{0, 50, 50}, {1, 10, 16}, {2, 10, 17}, {5, 20, 40}, {8, 50, 114}, {8, 100, 229}, {12, 20, 54}};
    testing_support::Harness h;
    GameManager* gm = buildFixture(h, paintedLevel({"012", "340", "123"}), "score_table");
    ASSERT_NE(gm, nullptr);
    for (const Case& c : cases) {
        gm->currentCombo = c.combo;
        // The score keeps growing over the cases, so each gain is measured from the value just
        // before it.
        const int64_t before = gm->score;
        gm->increaseScore(c.num, 1, 1);
        EXPECT_EQ(gm->score - before, c.gain) << "combo " << c.combo << " score " << c.num;
    }
    gm->currentCombo = 8;
    const int64_t before = gm->score;
    gm->increaseScoreNormal(50, 0, 0);
    EXPECT_EQ(gm->score - before, 50) << "the plain score ignores the combo";
}

TEST(MatchAndScore, ScoreHookChangesEveryScoreAndTheLastSubscriberCounts) {
    testing_support::Harness h;
    GameManager* gm = buildFixture(h, paintedLevel({"012", "340", "123"}), "score_hook");
    ASSERT_NE(gm, nullptr);
    // Asked before any hook is added, since the list of hooks is shared by the whole relay.
    EXPECT_EQ(game::BoardRelay::onScoreIssue(50, 0, 0), 50) << "no hook leaves the score alone";
    game::BoardRelay::dlgOnScoreIssue.push_back([](int n, int, int) { return n * 2; });
    game::BoardRelay::dlgOnScoreIssue.push_back([](int n, int, int) { return n + 1; });
    gm->currentCombo = 0;
    // Both hooks receive the original 10 and the later answer wins, 10 + 1 = 11; feeding one into
    // the next would give 21. Combo 0 keeps the factor out of it.
    gm->increaseScore(10, 0, 0);
    EXPECT_EQ(gm->score, 11);
}

TEST(MatchAndScore, ColourSixCentreLeavesAColourSevenPiece) {
    testing_support::Harness h;
    auto level = paintedLevel({"012", "340", "123"});
    // Slots 6 beside each other in the middle row: written as themselves,
    // since only 1..5 are wrapped by the active colours.
    for (int x = 0; x < 3; ++x) level["layout"]["colorArray"][size_t(3 + x)] = 5;
    GameManager* gm = buildFixture(h, level, "egg");
    ASSERT_NE(gm, nullptr);
    // Set on the built pieces before the game starts, so that the first match pass finds three
    // alike in the row.
    for (int x = 0; x < 3; ++x) gm->board(x, 1)->piece()->slotNum = 6;
    for (int x = 0; x < 3; ++x) gm->board(x, 1)->isActive = true;
    game::WinningConditions::running->startThisGame();
    // Long enough for the match, yet short of the refill that would fill the two emptied cells
    // again.
    h.stepSeconds(0.3);
    EXPECT_EQ(colourAt(gm, 0, 1), 7) << "the centre (first active cell of the run) hatches";
    EXPECT_FALSE(gm->board(1, 1)->isFilled());
    EXPECT_FALSE(gm->board(2, 1)->isFilled());
}

TEST(MatchAndScore, HexagonRunAlongADiagonalIsMatched) {
    testing_support::Harness h;
    // (0, 0), (1, 1) and (2, 2) are 3s; (2, 2) down to (2, 1) puts the
    // third 3 on the diagonal (odd columns sit half a cell lower).
    auto level = paintedLevel({"243", "130", "321"});
    level["gameManager"]["boardType"] = 1;
    GameManager* gm = startLevel(h, level, "hex_run");
    ASSERT_NE(gm, nullptr);
    // The diagonal depends on this link: with column 1 half a cell lower, the upper right
    // neighbour of (1, 1) is (2, 1), not (2, 2).
    ASSERT_EQ(gm->board(1, 1)->topRight, gm->board(2, 1));
    EXPECT_TRUE(gm->checkThisPosition(2, 1, 3, game::Check::DOWN)) << "a 3 arriving from above completes the diagonal";
    // The direction is the one the piece travels in. Moving to the top right it would have come
    // from (1, 1), so that cell is not counted and (0, 0) alone makes no run.
    EXPECT_FALSE(gm->checkThisPosition(2, 1, 3, game::Check::TopRight)) << "arriving along the diagonal it looks away from itself";
    gm->draggedFromHere({2, 2}, {2, 1});
    h.stepSeconds(0.45);
    EXPECT_EQ(gm->moves, 1);
    for (auto [x, y] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{2, 1}})
        EXPECT_FALSE(gm->board(x, y)->isFilled()) << x << "," << y;
    // Exact, because only this run has scored so far: 20 a cell at combo 1 is 20 * 1.6 = 32.
    EXPECT_EQ(gm->score, 3 * 32);
}
