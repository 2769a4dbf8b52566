// A special with a colour of its own stands in runs of that colour as a plain
// piece does, across the same walls, panels and pop pieces, and fires when the
// run clears it; a special is never the centre on which a run makes a new one.
#include <gtest/gtest.h>

#include "board/BoardRelay.hpp"
#include "kinds/pieces/PopPieceOff.hpp"
#include "kinds/pieces/PopPieceOn.hpp"
#include "tests/kinds/KindsTestSupport.hpp"

using namespace kinds_tests;

namespace {

constexpr int W = 7, H = 7;
// A colour the quiet board never uses, so a run is exactly what is painted.
constexpr int kRun = 5;

const int PopOff = testing_support::pieceKind("PopPieceOff"), PopOn = testing_support::pieceKind("PopPieceOn");

struct Put {
    int x, y, kind, slot;
};

struct JoinCase {
    const char* name;
    int boardType;
    std::vector<Put> pieces;  // painted over the quiet board; every one is active, as after landings
    Cell special;             // the special of the case
    bool joins;               // the run clears it and its power reaches past the run
    std::vector<Cell> wallsBelow; // a wall under each of these cells
};

void PrintTo(const JoinCase& c, std::ostream* os) { *os << c.name; }

std::vector<JoinCase> joinCases() {
    return {
        {"HorizontalStripedInAColumnRun", 0, {{3, 2, Horizontal, kRun}, {3, 3, Normal, kRun}, {3, 4, Normal, kRun}}, {3, 2}, true, {}},
        {"VerticalStripedInTheMiddleOfARowRun", 0, {{2, 3, Normal, kRun}, {3, 3, Vertical, kRun}, {4, 3, Normal, kRun}}, {3, 3}, true, {}},
        {"BombAtTheEndOfARowRun", 0, {{1, 3, Normal, kRun}, {2, 3, Normal, kRun}, {3, 3, Bomb, kRun}}, {3, 3}, true, {}},
        {"StripedOfAnotherColourEndsTheRun", 0, {{3, 2, Horizontal, 1}, {3, 3, Normal, kRun}, {3, 4, Normal, kRun}}, {3, 2}, false, {}},
        // Colour bombs and six-match pieces carry slot 0 but no colour: no run of slot 0 takes them.
        {"ColourBombJoinsNoRunOfSlotZero", 0, {{2, 3, Five, 0}, {3, 3, Normal, 0}, {4, 3, Normal, 0}}, {2, 3}, false, {}},
        {"SixMatchPieceJoinsNoRunOfSlotZero", 0, {{2, 3, Six, 0}, {3, 3, Normal, 0}, {4, 3, Normal, 0}}, {2, 3}, false, {}},
        {"HexagonStripedOnADiagonalRun", 1, {{0, 2, Normal, kRun}, {1, 3, Vertical, kRun}, {2, 3, Normal, kRun}}, {1, 3}, true, {}},
        {"HexagonBombInAColumnRun", 1, {{4, 2, Normal, kRun}, {4, 3, Bomb, kRun}, {4, 4, Normal, kRun}}, {4, 3}, true, {}},
        {"HexagonColourBombJoinsNoDiagonalRun", 1, {{0, 2, Normal, 0}, {1, 3, Five, 0}, {2, 3, Normal, 0}}, {1, 3}, false, {}},
        {"AWallBetweenKeepsTheStripedOut", 0, {{3, 2, Horizontal, kRun}, {3, 3, Normal, kRun}, {3, 4, Normal, kRun}}, {3, 2}, false, {{3, 3}}},
        {"AWallBeyondTheRunLeavesItWhole", 0, {{3, 2, Horizontal, kRun}, {3, 3, Normal, kRun}, {3, 4, Normal, kRun}}, {3, 2}, true, {{3, 2}}},
        {"AnOpenPopPieceCarriesTheRunToTheStriped", 0, {{3, 2, Horizontal, kRun}, {3, 3, PopOn, kRun}, {3, 4, Normal, kRun}}, {3, 2}, true, {}},
        {"AClosedPopPieceEndsTheRunBeforeTheStriped", 0,
         {{3, 1, Horizontal, kRun}, {3, 2, PopOff, kRun}, {3, 3, Normal, kRun}, {3, 4, Normal, kRun}}, {3, 1}, false, {}},
    };
}

nlohmann::json levelWithWalls(int boardType, const std::vector<Cell>& wallsBelow) {
    nlohmann::json level = board_tests::blankLevel(W, H, boardType);
    for (const Cell& c : wallsBelow) {
        level["layout"]["subPanelTBArray"][board_tests::wallIndex(level, c.first, c.second)] =
            testing_support::wallKind("WallSubPanel");
        level["layout"]["spTBStrength"][board_tests::wallIndex(level, c.first, c.second)] = 3;
    }
    return level;
}

class Joins : public ::testing::TestWithParam<JoinCase> {};

TEST_P(Joins, TheMatchPassClearsAndFiresTheSpecialOnlyWhereAPlainPieceWouldJoin) {
    const JoinCase& c = GetParam();
    Fixture f(W, H, c.boardType, levelWithWalls(c.boardType, c.wallsBelow));
    for (const Put& p : c.pieces) f.put(p.x, p.y, p.kind, p.slot);
    for (const Put& p : c.pieces) f.cell(p.x, p.y)->isActive = true;
    const int countedBefore = f.gm->matchCount[size_t(kRun)];

    f.gm->boardChecker();
    f.h.stepSeconds(2.5); // a bomb's second blast comes 2 s after its first

    const CellSet empty = f.emptyCells();
    CellSet run;
    for (const Put& p : c.pieces) run.insert({p.x, p.y});
    if (!c.joins) {
        EXPECT_TRUE(empty.empty()) << "no run of three: nothing is cleared, " << show(empty);
        for (const Put& p : c.pieces) {
            if (Cell{p.x, p.y} == c.special) {
                EXPECT_EQ(f.kindAt(p.x, p.y), f.gm->pieceTypes[size_t(p.kind)]->kindClass()) << "the special stands unfired";
            }
        }
        return;
    }
    for (const Cell& r : run) EXPECT_TRUE(empty.count(r)) << "run cell " << r.first << "," << r.second << " cleared";
    bool beyond = false;
    for (const Cell& e : empty) beyond = beyond || !run.count(e);
    EXPECT_TRUE(beyond) << "the special's power reached past the run: " << show(empty);
    EXPECT_EQ(f.gm->matchCount[size_t(kRun)] - countedBefore, int(c.pieces.size()))
        << "the special counts for its colour as every piece of the run";
}

INSTANTIATE_TEST_SUITE_P(SpecialsJoinRuns, Joins, ::testing::ValuesIn(joinCases()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

// Landed pieces are all active; the scan meets the striped first, passes it
// over as a centre, and makes the new striped piece on the next cell of the run.
TEST(SpecialsJoinRuns, ARunOfFourThatHoldsAStripedMakesTheNewOneOnItsNextPlainCell) {
    Fixture f(W, H);
    f.put(2, 1, Horizontal, kRun);
    for (int y = 2; y <= 4; ++y) f.put(2, y, Normal, kRun);
    for (int y = 1; y <= 4; ++y) f.cell(2, y)->isActive = true;
    f.gm->boardChecker();
    EXPECT_EQ(f.kindAt(2, 2), "HorizontalPiece") << "the new special stands on the run's next plain cell";
    EXPECT_EQ(f.cell(2, 2)->piece()->slotNum, kRun);
    f.h.stepSeconds(1);
    EXPECT_EQ(f.kindAt(2, 2), "HorizontalPiece") << "the old striped's row misses it";
    for (int x = 0; x < W; ++x) EXPECT_FALSE(f.cell(x, 1)->isFilled()) << "the old striped swept its row, " << x;
    EXPECT_FALSE(f.cell(2, 3)->isFilled());
    EXPECT_FALSE(f.cell(2, 4)->isFilled());
}

// A swap makes only its two cells active: the striped that arrives is the
// only cell of its run the scan meets, so the run clears and fires it and no
// new special is made anywhere.
TEST(SpecialsJoinRuns, AStripedSwappedIntoARunOfFourFiresAndMakesNoSecondSpecial) {
    Fixture f(W, H);
    f.put(2, 2, Vertical, kRun);
    for (int x = 3; x <= 5; ++x) f.put(x, 3, Normal, kRun);
    f.swap({2, 2}, {2, 3});
    f.h.stepSeconds(f.gm->gemSwitchSpeed + 0.05);
    ASSERT_EQ(f.gm->moves, 1) << "the would-match test takes the striped's colour";
    f.gm->boardChecker();
    f.h.stepSeconds(1);
    for (int x = 2; x <= 5; ++x) EXPECT_FALSE(f.cell(x, 3)->isFilled()) << "run cell " << x;
    for (int y = 0; y < H; ++y) {
        if (y != 2) {
            EXPECT_FALSE(f.cell(2, y)->isFilled()) << "the striped swept its column, " << y;
        }
    }
    for (const auto& [what, n] : f.census()) EXPECT_EQ(what.first, "NormalPiece") << "no special is left or made";
}

TEST(SpecialsJoinRuns, ASwapThatMovesAStripedNextToOneOfItsColourStillGlidesBack) {
    Fixture f(W, H);
    f.put(2, 2, Vertical, kRun);
    f.put(3, 3, Normal, kRun);
    f.swap({2, 2}, {2, 3});
    f.h.stepSeconds(2 * f.gm->gemSwitchSpeed + 0.5);
    EXPECT_EQ(f.gm->moves, 0);
    EXPECT_EQ(f.kindAt(2, 2), "VerticalPiece");
}

// The hint search and the no-move test ask the would-match test: a board whose
// only move puts a striped into a run of its colour has a move, so it is not
// reshuffled, and the hint shows that move.
TEST(SpecialsJoinRuns, TheOnlyMoveOfABoardIsAStripedIntoItsRunOnSquareAndHexagonBoards) {
    for (const int boardType : {0, 1}) {
        SCOPED_TRACE(boardType == 0 ? "square" : "hexagon");
        Fixture f(W, H, boardType);
        f.put(3, 3, Normal, kRun);
        f.put(3, 4, Normal, kRun);
        ASSERT_FALSE(f.hasMove()) << "the quiet board has no move";
        f.put(3, 1, Horizontal, kRun);
        ASSERT_TRUE(f.hasMove()) << "up into the column of its colour";
        f.gm->detectPossibleMoves();
        EXPECT_EQ(f.h.log().count("No move left on the board: reshuffling"), 0);
        ASSERT_NE(f.gm->pickedSuggestion, nullptr);
        EXPECT_EQ(f.gm->pickedSuggestion->arrayRef, (game::CellRef{3, 1})) << "the hint is the striped's move";
        EXPECT_EQ(f.gm->realSuggestedBoard.size(), 3u) << "the hint shows the striped and the run it joins";
    }
}
