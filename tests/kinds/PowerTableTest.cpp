// What each special's own power clears when a destroy reaches it, on square
// and hexagon boards, past walls and blockers, and in chains.
#include <functional>

#include <gtest/gtest.h>

#include "board/BoardPanel.hpp"
#include "game_harness/KindNumbers.hpp"
#include "level/WinningConditions.hpp"
#include "platform/core/Random.hpp"
#include "tests/kinds/KindsTestSupport.hpp"

using namespace kinds_tests;

namespace {

constexpr int W = 7, H = 7;

// A special to paint on the quiet board; the test gives each of them colour slot 2.
struct Placement {
    int x, y, kind;
};

// The expected set is the complete set of empty cells at the end, the fired cell included, so a
// cell too many fails just as one too few does. A case without editLevel runs on the blank level.
struct PowerCase {
    const char* name;
    int boardType;
    std::vector<Placement> specials;
    Cell fire;
    CellSet expected;
    std::function<void(nlohmann::json&)> editLevel = nullptr;
};

// The hexagon neighbours below follow the board's layout: odd columns sit half
// a cell lower, so from (2, 3) the top-left diagonal runs (1, 4), (0, 4).
const CellSet kHexDiagonalsOf23 = {{2, 3}, {1, 4}, {0, 4}, {3, 4}, {4, 4}, {5, 5}, {6, 5},
                                   {1, 3}, {0, 2}, {3, 3}, {4, 2}, {5, 2}, {6, 1}};
// Column 2 is even, so its side neighbours are at y and y + 1 of columns 1 and 3: for (2, 3) these
// are (1, 3), (1, 4), (3, 3) and (3, 4). The cells above and below complete the six.
const CellSet kHexRingOf23 = {{2, 3}, {1, 3}, {1, 4}, {2, 2}, {2, 4}, {3, 3}, {3, 4}};

// Chained cases expect the union of both powers. In LineReachingABombFiresIt, row 1 gives 7 cells
// and the block around (5, 1) gives 9, of which 3 are shared, so 13 cells clear. Blocks are cut
// off at the board's edge: 4 cells in a corner, 6 on a side.
std::vector<PowerCase> powerCases() {
    return {
        {"HorizontalClearsItsRow", 0, {{3, 3, Horizontal}}, {3, 3}, row(3, W)},
        {"VerticalClearsItsColumn", 0, {{3, 3, Vertical}}, {3, 3}, column(3, H)},
        {"BombClearsTheBlockAroundIt", 0, {{3, 3, Bomb}}, {3, 3}, block(3, 3, 1, W, H)},
        {"BombInACornerTakesThreeNeighbours", 0, {{0, 0, Bomb}}, {0, 0}, block(0, 0, 1, W, H)},
        {"BombOnAnEdgeTakesFiveNeighbours", 0, {{3, 0, Bomb}}, {3, 0}, block(3, 0, 1, W, H)},
        {"SixMatchClearsTheWholeBoard", 0, {{3, 3, Six}}, {3, 3}, all(W, H)},
        {"SixMatchFromACorner", 0, {{0, 6, Six}}, {0, 6}, all(W, H)},
        {"LineReachingAStripedPieceFiresIt", 0, {{1, 3, Horizontal}, {5, 3, Vertical}}, {1, 3},
         unite({row(3, W), column(5, H)})},
        {"BlastReachingAStripedPieceFiresIt", 0, {{3, 3, Bomb}, {4, 4, Horizontal}}, {3, 3},
         unite({block(3, 3, 1, W, H), row(4, W)})},
        {"LineReachingABombFiresIt", 0, {{0, 1, Horizontal}, {5, 1, Bomb}}, {0, 1},
         unite({row(1, W), block(5, 1, 1, W, H)})},
        {"WallsDoNotStopALine", 0, {{1, 3, Horizontal}}, {1, 3}, row(3, W),
         [](nlohmann::json& j) {
             // Walls have an index of their own, separate from the cell index. This one stands at
             // x 4, in the way of a line that starts at x 1, yet the whole row is still expected
             // to clear.
             j["layout"]["subPanelLRArray"][board_tests::wallIndex(j, 4, 3)] = testing_support::wallKind("WallSubPanel");
             j["layout"]["spLRStrength"][board_tests::wallIndex(j, 4, 3)] = 1;
         }},
        {"HexagonHorizontalClearsBothDiagonals", 1, {{2, 3, Horizontal}}, {2, 3}, kHexDiagonalsOf23},
        {"HexagonVerticalClearsItsColumn", 1, {{2, 3, Vertical}}, {2, 3}, column(2, H)},
        {"HexagonBombClearsItsSixNeighbours", 1, {{2, 3, Bomb}}, {2, 3}, kHexRingOf23},
        {"HexagonSixMatchClearsTheWholeBoard", 1, {{2, 3, Six}}, {2, 3}, all(W, H)},
    };
}

// GoogleTest finds this overload by the argument's type and prints the case name in its messages
// in place of raw bytes.
void PrintTo(const PowerCase& c, std::ostream* os) { *os << c.name; }

class PowerTable : public ::testing::TestWithParam<PowerCase> {};

TEST_P(PowerTable, ClearsExactlyTheseCells) {
    const PowerCase& c = GetParam();
    nlohmann::json level = board_tests::blankLevel(W, H, c.boardType);
    if (c.editLevel) c.editLevel(level);
    Fixture f(W, H, c.boardType, level);
    ASSERT_NE(f.gm, nullptr);
    for (const Placement& p : c.specials) f.put(p.x, p.y, p.kind, 2);
    // The board has to be full before the shot; otherwise a hole left by the setup would count as
    // cleared.
    ASSERT_TRUE(f.emptyCells().empty());

    // Only the fire cell is hit; any other special must be reached by the first one's power. The 3
    // s outlast the bomb, which leaves last, at 2.1 s. Play is never started, so nothing refills
    // the holes before they are compared.
    f.hit(c.fire.first, c.fire.second);
    f.h.stepSeconds(3);
    EXPECT_EQ(f.emptyCells(), c.expected) << "cleared " << show(f.emptyCells()) << "\nexpected " << show(c.expected);
    for (int x = 0; x < W; ++x)
        for (int y = 0; y < H; ++y) EXPECT_FALSE(f.cell(x, y)->isFalling) << "the freeze was released at " << x << "," << y;
    // A cleared cell must also lose its visible object: a row of 7 on this board leaves 49 - 7 =
    // 42.
    EXPECT_EQ(f.shownPieceObjects(), W * H - int(c.expected.size())) << "every cleared piece took its object along";
}

// The case names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Specials, PowerTable, ::testing::ValuesIn(powerCases()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

// A cell at distance d goes at (d - 1) x 0.1 s: x 2 and 4 at once, x 1 and 5 at 0.1 s, x 0 and 6
// at 0.2 s. The row is therefore empty at about 0.37 s while the board is still held, and the last
// wait passes the release at 0.5 s.
TEST(StripedPower, SweepsOutwardOneCellPerTenthAndHoldsTheBoard) {
    Fixture f(W, H);
    f.put(3, 3, Horizontal, 1);
    f.hit(3, 3);
    f.h.step();
    EXPECT_TRUE(f.cell(0, 0)->isFalling) << "the whole board is held from the next frame";
    EXPECT_EQ(f.emptyCells(), (CellSet{{2, 3}, {3, 3}, {4, 3}})) << "the neighbours go first, both ways";
    f.h.stepSeconds(0.1);
    EXPECT_EQ(f.emptyCells(), (CellSet{{1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}}));
    f.h.stepSeconds(0.25);
    EXPECT_EQ(f.emptyCells(), row(3, W));
    EXPECT_TRUE(f.cell(6, 6)->isFalling);
    f.h.stepSeconds(0.2);
    EXPECT_FALSE(f.cell(6, 6)->isFalling) << "released 0.5 s after the power fired";
    EXPECT_EQ(game::WinningConditions::running->SpecialHVNeed, -1) << "one use of a striped piece";
}

// Two frames are enough to tell: on the square board the hold shows from the first frame after the
// hit.
TEST(StripedPower, HexagonHorizontalHoldsNothing) {
    Fixture f(W, H, 1);
    f.put(2, 3, Horizontal, 1);
    f.hit(2, 3);
    f.h.step(2);
    for (int x = 0; x < W; ++x)
        for (int y = 0; y < H; ++y) EXPECT_FALSE(f.cell(x, y)->isFalling);
}

TEST(StripedPower, RockOnTheLineTakesOneHitAndStays) {
    nlohmann::json level = board_tests::blankLevel(W, H);
    const int kRock = testing_support::panelKind("RockPanel");
    // Strength 3 falling to durability 2 means exactly one hit. The cell beyond, (6, 3), is the
    // one that shows the line was not stopped.
    level["layout"]["panelArray"][board_tests::cellIndex(level, 5, 3)] = kRock;
    level["layout"]["pStrength"][board_tests::cellIndex(level, 5, 3)] = 3;
    Fixture f(W, H, 0, level);
    ASSERT_EQ(board_tests::topKind(f.gm, 5, 3), "RockPanel");
    f.put(1, 3, Horizontal, 1);
    f.hit(1, 3);
    f.h.stepSeconds(1);
    EXPECT_EQ(board_tests::topKind(f.gm, 5, 3), "RockPanel");
    EXPECT_EQ(f.cell(5, 3)->panel->durability(), 2);
    EXPECT_EQ(f.emptyCells(), row(3, W)) << "the line runs on past the rock";
}

TEST(BombPower, BlastsAgainWhereItFellAndLeavesAt2point1) {
    Fixture f(W, H);
    f.put(3, 3, Bomb, 1);
    f.hit(3, 3);
    f.h.stepSeconds(0.2);
    EXPECT_TRUE(f.cell(3, 3)->isFilled()) << "the bomb stays, marked, until its own removal";
    EXPECT_TRUE(f.cell(3, 3)->piece()->markedForDestroy);
    EXPECT_EQ(game::WinningConditions::running->SpecialBoomNeed, -1);

    // Stand in for gravity: the bomb drops a row into the cleared block.
    game::Board* from = f.cell(3, 3);
    game::Board* to = f.cell(3, 2);
    // The piece must be placed in the new cell before the old one is cleared, because it is read
    // from the old cell. (3, 2) is free by now, as the first blast emptied it.
    to->setPiece(from->piece());
    from->clearPiece();
    f.h.stepSeconds(1.75); // 1.95 s
    // Row 1 tells the two centres apart. A blast around (3, 3) covers rows 2 to 4 and would miss
    // it, while one around (3, 2) covers rows 1 to 3. Row 0 lies outside both.
    EXPECT_TRUE(f.cell(3, 1)->isFilled());
    EXPECT_TRUE(f.cell(2, 1)->isFilled());
    f.h.stepSeconds(0.1); // 2.05 s: the second blast's cells are scheduled
    EXPECT_TRUE(to->isFilled());
    f.h.stepSeconds(0.1); // 2.15 s
    EXPECT_FALSE(f.cell(3, 1)->isFilled()) << "the second blast is centred where the bomb now stands";
    EXPECT_FALSE(f.cell(2, 1)->isFilled());
    EXPECT_TRUE(f.cell(3, 0)->isFilled());
    EXPECT_FALSE(to->isFilled()) << "and the bomb left from there";
    f.h.stepSeconds(0.5); // the normal pieces' removal hold
    // A cell reads as empty before its piece's object disappears, so the objects can be counted
    // only after that hold.
    EXPECT_EQ(f.shownPieceObjects(), W * H - int(f.emptyCells().size()));
}

TEST(ColourBombPower, ClearsOneActiveColourAtRandom) {
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        Fixture f(W, H);
        // Seeding comes after the board is built, so random draws made during the setup cannot
        // shift the colour a seed gives.
        engine::Random::seed(seed);
        f.gm->NumOfActiveType = 4; // colours 4 and 5 are never drawn
        f.put(3, 3, Five, 0);
        std::map<int, CellSet> byColour;
        // The colours are recorded before the shot, since a cleared cell no longer has a piece to
        // read one from.
        for (int c = 0; c < 6; ++c) byColour[c] = f.cellsOfColour(c);
        f.hit(3, 3);
        f.h.stepSeconds(4);
        CellSet cleared = f.emptyCells();
        // The bomb's own cell empties whatever colour is drawn, so it is left out of both sides of
        // the comparison. The check for an empty set below keeps a colour absent from the board
        // from matching when nothing was cleared.
        cleared.erase({3, 3});
        int colour = -1;
        for (auto& [c, cells] : byColour) {
            cells.erase({3, 3});
            if (!cells.empty() && cells == cleared) colour = c;
        }
        ASSERT_GE(colour, 0) << "seed " << seed << ": cleared " << show(cleared) << " is not one colour";
        EXPECT_LT(colour, 4);
        EXPECT_FALSE(f.cell(3, 3)->isFilled());
        EXPECT_EQ(game::WinningConditions::running->SpecialRainbowNeed, -1);
    }
}

TEST(ColourBombPower, APieceFallingIntoItsCellIsNotTakenForIt) {
    Fixture f(W, H);
    f.put(3, 3, Five, 0);
    f.hit(3, 3);
    ASSERT_FALSE(f.cell(3, 3)->isFilled()) << "the destroy that reached it removed it";
    f.put(3, 3, Normal, 4); // a newcomer within the 0.5 s lead-in
    // 0.6 s takes the test past the lead-in, so the power has acted while another piece stands in
    // the bomb's old cell.
    f.h.stepSeconds(0.6);
    ASSERT_TRUE(f.cell(3, 3)->isFilled());
    EXPECT_FALSE(f.cell(3, 3)->piece()->markedForDestroy);
    EXPECT_TRUE(f.cell(3, 3)->piece()->thisPiece->activeSelf()) << "the newcomer stays in view";
}

TEST(SixMatchPower, WaveReachesEachCellAtItsDistance) {
    // Distance is counted in steps along rows and columns: from (4, 4) it is 4 + 4 = 8 to (0, 0),
    // due at 0.4 s, and 3 + 3 = 6 to (1, 1), due at 0.3 s.
    constexpr int N = 9;
    Fixture f(N, N);
    f.put(4, 4, Six, 0);
    f.hit(4, 4);
    // The wave of step d runs at d x 0.05 s; frames are 1/60 s.
    f.h.stepSeconds(0.34);
    EXPECT_TRUE(f.cell(0, 0)->isFilled()) << "corner (distance 8) not yet at 0.34 s";
    EXPECT_FALSE(f.cell(1, 1)->isFilled()) << "distance 6 gone by 0.3 s";
    f.h.stepSeconds(0.1);
    EXPECT_FALSE(f.cell(0, 0)->isFilled()) << "corner gone at 0.4 s";
    EXPECT_EQ(f.emptyCells(), all(N, N));
    // 50 x 81 = 4050, which includes the cell of the six-match piece itself.
    EXPECT_EQ(f.gm->score, 50 * N * N) << "50 a cell, whatever the kind's scorePerCube";
}

namespace {

const int kFlowerPanel = testing_support::panelKind("FlowerPanel");

// A failed ASSERT leaves only this helper, not the test that called it; the macro also requires
// the function to return void.
void plantFlower(Fixture& f, int x, int y) {
    f.cell(x, y)->panel->setType(f.gm->panelTypes[kFlowerPanel], 1);
    ASSERT_EQ(board_tests::topKind(f.gm, x, y), "FlowerPanel");
}

// The rows of column x whose cells still carry a flower.
std::vector<int> flowerRows(const Fixture& f, int x, int h) {
    // Rows are collected from the bottom up, so expected lists must be in ascending order.
    std::vector<int> rows;
    for (int y = 0; y < h; ++y)
        if (board_tests::topKind(f.gm, x, y) == "FlowerPanel") rows.push_back(y);
    return rows;
}

} // namespace

// A flower that takes a hit cuts the two highest flowers of its column; a
// second hit on the column would cut the lower ones too.
TEST(FlowerCells, AColumnSweepHitsOnlyItsHighestFlowerOnceAndAtOnce) {
    Fixture f(W, H);
    // One hit cuts the flowers at 5 and 4 and leaves the one at 2, which a second hit would take.
    // The flowers go within the first frame, long before the sweep from row 0 could reach them.
    for (int y : {2, 4, 5}) plantFlower(f, 3, y);
    f.put(3, 0, Vertical, 1);
    f.hit(3, 0);
    f.h.step();
    EXPECT_EQ(flowerRows(f, 3, H), std::vector<int>({2})) << "the top two cut at once";
    EXPECT_TRUE(f.cell(3, 6)->isFilled());
    f.h.stepSeconds(1);
    EXPECT_EQ(flowerRows(f, 3, H), std::vector<int>({2})) << "hit once only";
    for (int y : {0, 1, 3, 6}) EXPECT_FALSE(f.cell(3, y)->isFilled()) << "the sweep clears the other cells, y " << y;
}

TEST(FlowerCells, ARowSweepSendsItsHitToTheHighestOtherFlowerOfTheColumn) {
    Fixture f(W, H);
    for (int y : {1, 3, 5}) plantFlower(f, 3, y);
    f.put(0, 3, Horizontal, 1);
    f.hit(0, 3);
    // The flower at x 3 is three cells from the striped piece, so its turn is at 0.2 s and nothing
    // may be cut at 0.15 s.
    f.h.stepSeconds(0.15);
    EXPECT_EQ(flowerRows(f, 3, H), std::vector<int>({1, 3, 5})) << "the crossed flower's turn is at 0.2 s";
    f.h.stepSeconds(1);
    EXPECT_EQ(flowerRows(f, 3, H), std::vector<int>({1, 3})) << "the highest flower took the hit";
    CellSet expected = row(3, W);
    // The hit on (3, 3) was passed up to row 5, so its cell is not expected to clear.
    expected.erase({3, 3});
    for (const Cell& c : expected) EXPECT_FALSE(f.cell(c.first, c.second)->isFilled());
}

TEST(FlowerCells, ALoneFlowerOnALineTakesTheHitItself) {
    Fixture f(W, H);
    plantFlower(f, 3, 3);
    f.put(0, 3, Horizontal, 1);
    f.hit(0, 3);
    f.h.stepSeconds(1);
    // With no other flower in the column to pass the hit to, (3, 3) clears with the rest of the
    // row.
    EXPECT_EQ(f.emptyCells(), row(3, W));
}

TEST(FlowerCells, ABlastOnAFlowerHitsTheHighestFlowerAboveIt) {
    Fixture f(W, H);
    plantFlower(f, 4, 4);
    // (4, 6) lies outside the blast's block, rows 2 to 4, so it can lose its flower only through
    // the hit passed on from (4, 4).
    plantFlower(f, 4, 6);
    f.put(3, 3, Bomb, 1);
    f.hit(3, 3);
    f.h.stepSeconds(1); // the first blast
    EXPECT_EQ(flowerRows(f, 4, H), std::vector<int>({4})) << "the blast on (4, 4) goes to the flower at (4, 6)";
    CellSet expected = block(3, 3, 1, W, H);
    expected.erase({3, 3}); // the bomb itself leaves at 2.1 s
    expected.erase({4, 4});
    for (const Cell& c : expected) EXPECT_FALSE(f.cell(c.first, c.second)->isFilled());
}
