// Swap combinations: what a special swapped with another piece clears, the
// goal counters it moves, and swaps that make no combination.
#include <functional>

#include <gtest/gtest.h>

#include "game_harness/KindNumbers.hpp"
#include "level/WinningConditions.hpp"
#include "tests/kinds/KindsTestSupport.hpp"

using namespace kinds_tests;

namespace {

constexpr int W = 7, H = 7;

struct Piece {
    int x, y, kind;
};

struct ComboCase {
    const char* name;
    std::vector<Piece> pieces;
    Cell dragged, onto;
    // Expected cleared cells, from the board as set up.
    std::function<CellSet(const Fixture&)> expected;
    // Expected uses, counted up here but down in the game: the goal counters start at 0 and lose
    // one for each use, so 2 here means a counter of -2.
    int hvUses = 0, bombUses = 0, rainbowUses = 0;
    int boardType = 0;
};

// The colour's cells as they stand before the swap, plus cells the swap brings into the clearing.
// With a colour bomb dragged from (3, 3) to (4, 3), the partner's old cell is already in its
// colour's set, but (3, 3), where the partner lands, has to be added.
CellSet colourPlus(const Fixture& f, int slot, CellSet extra) {
    CellSet s = f.cellsOfColour(slot);
    s.insert(extra.begin(), extra.end());
    return s;
}

// Hexagon board: the column through (3, 3) and its two diagonals (odd
// columns sit half a cell lower).
const CellSet kHexStarOf33 = unite({column(3, H), CellSet{{2, 3}, {1, 4}, {0, 4}, {4, 3}, {5, 4}, {6, 4}, {2, 2}, {1, 2},
                                                          {0, 1}, {4, 2}, {5, 2}, {6, 1}}});

std::vector<ComboCase> comboCases() {
    auto fixed = [](CellSet s) { return [s](const Fixture&) { return s; }; };
    // Lines of a striped piece with another or with a bomb are centred on the cell dropped onto,
    // not the one dragged from. A bomb dragged from (3, 3) onto a striped piece at (4, 3) clears
    // rows 2 to 4 and columns 3 to 5, 21 + 21 - 9 = 33 cells. Dropped at (3, 6), the row above
    // would be off the board, so rows 5 and 6 and columns 2 to 4 give 14 + 21 - 6 = 29.
    return {
        {"StripedWithStripedRowAndColumnThroughThePartner", {{3, 3, Horizontal}, {4, 3, Vertical}}, {3, 3}, {4, 3},
         fixed(unite({row(3, W), column(4, H)})), 2},
        {"VerticalDraggedDecidesTheLines", {{3, 3, Vertical}, {3, 4, Horizontal}}, {3, 3}, {3, 4},
         fixed(unite({column(3, H), row(4, W)})), 2},
        {"BombWithStripedThreeRowsThreeColumns", {{3, 3, Bomb}, {4, 3, Horizontal}}, {3, 3}, {4, 3},
         fixed(unite({row(2, W), row(3, W), row(4, W), column(3, H), column(4, H), column(5, H)})), 0, 1},
        {"StripedDraggedOntoABomb", {{4, 3, Vertical}, {3, 3, Bomb}}, {4, 3}, {3, 3},
         fixed(unite({row(2, W), row(3, W), row(4, W), column(2, H), column(3, H), column(4, H)})), 0, 1},
        {"BombWithStripedInTheTopRowClearsTwoRows", {{3, 5, Bomb}, {3, 6, Horizontal}}, {3, 5}, {3, 6},
         fixed(unite({row(5, W), row(6, W), column(2, H), column(3, H), column(4, H)})), 0, 1},
        {"BombWithBombTwoWideBlasts", {{3, 3, Bomb}, {3, 4, Bomb}}, {3, 3}, {3, 4},
         fixed(unite({block(3, 3, 2, W, H), block(3, 4, 2, W, H)})), 0, 2},
        {"ColourBombWithANormalPieceClearsItsColour", {{3, 3, Five}}, {3, 3}, {4, 3},
         [](const Fixture& f) { return colourPlus(f, quietColour(4, 3), {{3, 3}}); }, 0, 0, 1},
        {"NormalPieceDraggedOntoAColourBomb", {{3, 3, Five}}, {2, 3}, {3, 3},
         [](const Fixture& f) { return colourPlus(f, quietColour(2, 3), {{3, 3}}); }, 0, 0, 1},
        {"ColourBombWithColourBombClearsTheBoard", {{3, 3, Five}, {4, 3, Five}}, {3, 3}, {4, 3}, fixed(all(W, H)), 0, 0, 2},
        {"SixMatchWithANormalPieceClearsTheBoard", {{3, 3, Six}}, {3, 3}, {4, 3}, fixed(all(W, H))},
        {"NormalPieceDraggedOntoASixMatch", {{3, 3, Six}}, {4, 3}, {3, 3}, fixed(all(W, H))},
        // The wave then reaches the colour bomb, which fires its own power.
        {"SixMatchBeforeTheColourBombsOwnCombination", {{3, 3, Six}, {4, 3, Five}}, {3, 3}, {4, 3}, fixed(all(W, H)), 0, 0, 1},
        {"StripedWithANormalPieceIsAPlainSwap", {{3, 3, Horizontal}}, {3, 3}, {4, 3}, fixed({})},
        {"BombWithANormalPieceIsAPlainSwap", {{3, 3, Bomb}}, {3, 3}, {3, 4}, fixed({})},
        {"HexagonStripedPairColumnAndDiagonals", {{2, 3, Horizontal}, {3, 3, Vertical}}, {2, 3}, {3, 3}, fixed(kHexStarOf33),
         2, 0, 0, 1},
        {"HexagonBombWithStripedColumnAndDiagonals", {{2, 3, Bomb}, {3, 3, Horizontal}}, {2, 3}, {3, 3},
         fixed(kHexStarOf33), 0, 1, 0, 1},
    };
}

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages
// instead of the struct's raw bytes.
void PrintTo(const ComboCase& c, std::ostream* os) { *os << c.name; }

class CombinationTable : public ::testing::TestWithParam<ComboCase> {};

TEST_P(CombinationTable, ClearsExactlyTheseCells) {
    const ComboCase& c = GetParam();
    Fixture f(W, H, c.boardType);
    ASSERT_NE(f.gm, nullptr);
    for (const Piece& p : c.pieces) f.put(p.x, p.y, p.kind, p.kind == Five || p.kind == Six ? 0 : 1);
    // Must be worked out before the swap, because the colour cases read their cells from pieces
    // that are about to move and be cleared.
    const CellSet expected = c.expected(f);

    f.swap(c.dragged, c.onto);
    f.h.stepSeconds(4);
    EXPECT_EQ(f.emptyCells(), expected) << "cleared " << show(f.emptyCells()) << "\nexpected " << show(expected);
    game::WinningConditions* wc = game::WinningConditions::running.get();
    EXPECT_EQ(wc->SpecialHVNeed, -c.hvUses);
    EXPECT_EQ(wc->SpecialBoomNeed, -c.bombUses);
    EXPECT_EQ(wc->SpecialRainbowNeed, -c.rainbowUses);
    // Objects are counted a little later than cells, giving those still on their way out time to
    // go. The striped pair clears 13 of the 49 cells, so 36 objects should remain.
    f.h.stepSeconds(0.6);
    EXPECT_EQ(f.shownPieceObjects(), W * H - int(expected.size()));
}

INSTANTIATE_TEST_SUITE_P(Specials, CombinationTable, ::testing::ValuesIn(comboCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The lines of every striped piece standing in `fired`, and of every striped
// piece those lines reach, until nothing new is reached.
CellSet stripedClosure(const std::map<Cell, std::string>& kinds, CellSet fired) {
    // `done` holds the fired pieces whose line has been added to `cleared`. A horizontal piece at
    // (1, 3) adds row 3; if a vertical one stands at (5, 3), the next pass adds column 5, making 7
    // + 7 - 1 = 13 cells.
    CellSet cleared, done;
    while (true) {
        bool grew = false;
        // Walks a copy, so pieces added to `fired` inside the loop wait for the next pass.
        for (const Cell& c : CellSet(fired)) {
            if (done.count(c)) continue;
            done.insert(c);
            const std::string& k = kinds.at(c);
            // Every kind but the horizontal one is given a column, so callers may pass only
            // striped cells in `fired`. `kinds` needs an entry for each cell of the board, as at()
            // throws for a missing one.
            const CellSet line = k == "HorizontalPiece" ? row(c.second, W) : column(c.first, H);
            for (const Cell& l : line) {
                cleared.insert(l);
                const std::string& lk = kinds.at(l);
                if ((lk == "HorizontalPiece" || lk == "VerticalPiece") && !fired.count(l)) {
                    fired.insert(l);
                    grew = true;
                }
            }
        }
        if (!grew) return cleared;
    }
}

} // namespace

TEST(ColourBombCombination, StripedPartnerTurnsItsColourStripedAndFiresThem) {
    Fixture f(W, H);
    f.put(3, 3, Five, 0);
    f.put(4, 3, Horizontal, 2);
    const CellSet colour = f.cellsOfColour(2);
    f.swap({3, 3}, {4, 3});
    f.h.stepSeconds(0.2 + 0.05); // the merge, then the conversion
    // The directions can only be read from the board after the conversion, so the kinds are
    // recorded now, before the first piece fires, and the expected cells are worked out from them.
    std::map<Cell, std::string> kinds;
    CellSet converted;
    for (int x = 0; x < W; ++x)
        for (int y = 0; y < H; ++y) {
            const Cell at{x, y};
            kinds[at] = f.kindAt(x, y);
            // (4, 3) held the partner when the colour was read, but the swap has put the colour
            // bomb there, so it is not among the converted pieces.
            if (colour.count(at) && at != Cell{4, 3}) {
                EXPECT_TRUE(kinds[at] == "HorizontalPiece" || kinds[at] == "VerticalPiece") << x << "," << y;
                converted.insert(at);
            }
        }
    ASSERT_GE(converted.size(), 5u);
    EXPECT_EQ(game::WinningConditions::running->SpecialRainbowNeed, -1);

    // This makes 0.75 s since the swap and 0.55 s since the merge, just short of the first firing.
    f.h.stepSeconds(0.5);
    EXPECT_EQ(f.emptyCells(), (CellSet{{4, 3}})) << "only the colour bomb has gone before the first fires at 0.6 s";
    // Allows 0.2 s for each converted piece, as they fire in turn, and 1.5 s for the last lines to
    // clear.
    f.h.stepSeconds(0.2 * double(converted.size()) + 1.5);
    CellSet expected = stripedClosure(kinds, converted);
    expected.insert({4, 3});
    EXPECT_EQ(f.emptyCells(), expected) << "cleared " << show(f.emptyCells()) << "\nexpected " << show(expected);
    // The counter runs downwards, so this asks for at least one use per converted piece; other
    // striped pieces caught in the lines may lower it further.
    EXPECT_LE(game::WinningConditions::running->SpecialHVNeed, -int(converted.size())) << "each fired piece counts one use";
}

TEST(ColourBombCombination, BombPartnerTurnsItsColourIntoBombs) {
    Fixture f(W, H);
    f.put(3, 3, Five, 0);
    f.put(3, 4, Bomb, 1);
    const CellSet colour = f.cellsOfColour(1);
    f.swap({3, 3}, {3, 4});
    f.h.stepSeconds(0.25);
    for (const Cell& c : colour)
        if (c != Cell{3, 4}) {
            EXPECT_EQ(f.kindAt(c.first, c.second), "BombPiece") << c.first << "," << c.second;
        }
    f.h.stepSeconds(0.6 + 0.2 * double(colour.size()) + 2.5);
    // isFilled() comes first so that the kind is asked only of cells that hold a piece.
    for (const Cell& c : colour) EXPECT_FALSE(f.cell(c.first, c.second)->isFilled() && f.kindAt(c.first, c.second) == "BombPiece");
}

TEST(ColourBombCombination, TargetsLeaveTogetherOneSecondAfterTheMerge) {
    Fixture f(W, H);
    f.put(3, 3, Five, 0);
    const int red = quietColour(4, 3);
    f.swap({3, 3}, {4, 3});
    f.h.stepSeconds(0.2 + 0.1);
    EXPECT_TRUE(f.cell(4, 3)->piece()->markedForDestroy) << "the colour bomb is reserved at once";
    // The two waits enclose the one-second mark: nothing may have left at 0.85 s, and the whole
    // colour must be gone at 1.1 s.
    f.h.stepSeconds(0.75); // 0.85 s after the merge wait
    EXPECT_EQ(f.emptyCells(), CellSet{});
    f.h.stepSeconds(0.25); // 1.1 s
    EXPECT_TRUE(f.cellsOfColour(red).empty());
    EXPECT_FALSE(f.cell(4, 3)->isFilled());
}

TEST(ColourBombCombination, PiecesUnderLocksStay) {
    nlohmann::json level = board_tests::blankLevel(W, H);
    const int kLock = testing_support::panelKind("LockedPanel");
    level["layout"]["panelArray"][board_tests::cellIndex(level, 0, 0)] = kLock;
    level["layout"]["pStrength"][board_tests::cellIndex(level, 0, 0)] = 1;
    Fixture f(W, H, 0, level);
    f.put(3, 3, Five, 0);
    const int colour = quietColour(0, 0);
    // The partner gets the colour of the locked piece at (0, 0), which makes that piece a target
    // of the colour bomb. Without this it could survive merely for being another colour.
    f.put(4, 3, Normal, colour);
    f.swap({3, 3}, {4, 3});
    f.h.stepSeconds(3);
    EXPECT_EQ(f.cellsOfColour(colour), (CellSet{{0, 0}}));
}
