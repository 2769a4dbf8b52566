// Which special a shape of matched pieces makes, at which cell, and with
// which colour, through the board's own match pass.
#include <gtest/gtest.h>

#include "tests/kinds/KindsTestSupport.hpp"

using namespace kinds_tests;

namespace {

constexpr int W = 7, H = 7;
// A colour the quiet board never uses, so a run is exactly what is painted.
constexpr int kRun = 5;

// One row of the shape table: the cells to paint with kRun, the cell where the special should
// stand, and the class and slot it should have.
struct ShapeCase {
    // Becomes part of the generated test name, so it must be unique and hold only characters that
    // googletest allows there.
    const char* name;
    int boardType;
    std::vector<Cell> run;
    Cell madeAt;
    const char* kind; // "" when no special is made
    int slot;
};

// Googletest finds this by argument lookup and prints the case by its name instead of dumping its
// bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

// Cells are {x, y} with y growing upwards, so {2, 1} is the lowest of the column {2, 1} to {2, 4}.
// Coloured specials keep kRun as their slot, while the five and six matches expect slot 0.
std::vector<ShapeCase> shapes() {
    return {
        {"ColumnOfFourMakesAHorizontalPieceAtItsLowestCell", 0, {{2, 1}, {2, 2}, {2, 3}, {2, 4}}, {2, 1}, "HorizontalPiece", kRun},
        {"RowOfFourMakesAVerticalPieceAtItsLeftCell", 0, {{1, 3}, {2, 3}, {3, 3}, {4, 3}}, {1, 3}, "VerticalPiece", kRun},
        {"ColumnOfThreeMakesNoSpecial", 0, {{2, 1}, {2, 2}, {2, 3}}, {2, 1}, "", kRun},
        {"LShapeMakesABombAtItsCorner", 0, {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {1, 3}}, {1, 1}, "BombPiece", kRun},
        {"TShapeMakesABombWhereTheRunsCross", 0, {{1, 3}, {2, 3}, {3, 3}, {2, 2}, {2, 1}}, {2, 3}, "BombPiece", kRun},
        {"RowOfFiveMakesAColourBombOfSlotZero", 0, {{1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}}, {1, 3}, "SpecialFive", 0},
        {"ColumnOfSixMakesASixMatchPiece", 0, {{3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}}, {3, 0}, "SpecialSix", 0},
        {"HexagonDiagonalOfFourMakesAVerticalPiece", 1, {{0, 2}, {1, 3}, {2, 3}, {3, 4}}, {0, 2}, "VerticalPiece", kRun},
        {"HexagonColumnOfFourMakesAHorizontalPiece", 1, {{4, 1}, {4, 2}, {4, 3}, {4, 4}}, {4, 1}, "HorizontalPiece", kRun},
    };
}

class Shapes : public ::testing::TestWithParam<ShapeCase> {};

// Paints the run, lets one match pass work on it, then compares the board with the table row.
TEST_P(Shapes, MakeTheirSpecialAtTheirCell) {
    const ShapeCase& c = GetParam();
    Fixture f(W, H, c.boardType);
    for (const Cell& r : c.run) {
        f.put(r.first, r.second, Normal, kRun);
        // The painted cells are flagged active before boardChecker is called directly, since the
        // test does not start play.
        f.cell(r.first, r.second)->isActive = true;
    }
    f.gm->boardChecker();
    f.h.stepSeconds(0.5); // the merge effects fly and are removed
    EXPECT_FALSE(f.h.log().contains(engine::LogLevel::Error, "instantiate")) << "every merge effect template is there";

    // Every run cell should end up empty except the one holding the special. For the row of four
    // at y 3 made at {1, 3}, that leaves {2, 3}, {3, 3} and {4, 3}.
    CellSet expectedEmpty(c.run.begin(), c.run.end());
    // Tests the first character, so the empty string of a case without a special skips these
    // checks and madeAt and slot go unused.
    if (*c.kind) {
        expectedEmpty.erase(c.madeAt);
        EXPECT_EQ(f.kindAt(c.madeAt.first, c.madeAt.second), c.kind);
        EXPECT_EQ(f.cell(c.madeAt.first, c.madeAt.second)->piece()->slotNum, c.slot);
    }
    // Comparing the whole set also fails when a cell outside the run was cleared.
    EXPECT_EQ(f.emptyCells(), expectedEmpty) << show(f.emptyCells());
    if (*c.kind) {
        EXPECT_FALSE(f.cell(c.madeAt.first, c.madeAt.second)->justCreated()) << "the lock lasts 0.3 s";
    }
}

INSTANTIATE_TEST_SUITE_P(Specials, Shapes, ::testing::ValuesIn(shapes()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

// The special appears within the boardChecker call, so its lock can be checked before any time
// passes. The destroy then comes after 0.1 s, inside the 0.3 s lock: the 100 points must be added
// although the piece stays.
TEST(NewSpecial, ADestroyWithinItsLockScoresButLeavesItStanding) {
    Fixture f(W, H);
    for (int y = 1; y <= 4; ++y) {
        f.put(2, y, Normal, kRun);
        f.cell(2, y)->isActive = true;
    }
    f.gm->boardChecker();
    ASSERT_EQ(f.kindAt(2, 1), "HorizontalPiece");
    EXPECT_TRUE(f.cell(2, 1)->justCreated()) << "locked while new";
    f.h.stepSeconds(0.1);
    f.gm->currentCombo = 0; // score without the combo factor
    const int64_t before = f.gm->score;
    f.gm->destroyInTime(2, 1, 0, 100);
    f.h.step(2);
    EXPECT_EQ(f.kindAt(2, 1), "HorizontalPiece");
    EXPECT_EQ(f.gm->score - before, 100);
}

// Writes kinds and colours into the level's layout arrays and checks what the loader builds from
// them. The colour values 3, 1 and 2 differ from the expected slot 0, so a loader that used the
// colour array would fail here.
TEST(LevelFile, PlacesSpecialsByKindIndex) {
    nlohmann::json level = board_tests::blankLevel(5, 5);
    const struct {
        int x, y, kind, colourValue;
        const char* kindClass;
    } placed[] = {{1, 1, Horizontal, 3, "HorizontalPiece"}, {2, 2, Vertical, 1, "VerticalPiece"},
                  {3, 3, Bomb, 2, "BombPiece"},             {0, 4, Five, 0, "SpecialFive"},
                  {4, 0, Six, 0, "SpecialSix"}};
    for (const auto& p : placed) {
        level["layout"]["pieceArray"][board_tests::cellIndex(level, p.x, p.y)] = p.kind;
        level["layout"]["colorArray"][board_tests::cellIndex(level, p.x, p.y)] = p.colourValue;
    }
    testing_support::Harness h;
    game::GameManager* gm = board_tests::buildFixture(h, level, "kinds_level_specials");
    ASSERT_NE(gm, nullptr) << "the loader accepts the special kinds";
    for (const auto& p : placed) {
        game::Board* b = gm->board(p.x, p.y);
        EXPECT_EQ(b->pd()->kindClass(), p.kindClass);
        EXPECT_EQ(b->piece()->slotNum, 0) << "a special placed by the layout takes its kind's spawn skin, not the colour array";
        ASSERT_TRUE(b->piece()->thisPiece);
        // Keeps what follows the last slash of the skin path. Without a slash, npos + 1 wraps to 0
        // and the whole string is compared.
        const std::string skin = b->pd()->getSkin(b->piece()->slotNum);
        EXPECT_EQ(b->piece()->thisPiece->name(), skin.substr(skin.rfind('/') + 1)) << "dressed in its own skin";
    }
}
