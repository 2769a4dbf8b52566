// The level editor's operations on the layout arrays, and the board outline
// it draws.
#include <gtest/gtest.h>

#include <vector>

#include "board/BoardLayout.hpp"
#include "board/GameManager.hpp"
#include "board/PanelDefinition.hpp"
#include "board/SubPanelDefinition.hpp"
#include "board/VisualizedGrid.hpp"
#include "tests/board/BoardTestSupport.hpp"

using namespace board_tests;
using game::BoardLayout;

namespace {

using Ints = std::vector<int>;

// A level's layout as the editor finds it: the kinds of the level's holders
// and its board, with arrays the test sets.
struct EditFixture {
    testing_support::Harness h;
    game::GameManager* gm = nullptr;
    BoardLayout* layout = nullptr;

    // Builds a blank 5 x 5 level and then changes only the manager's width and height; the layout
    // arrays keep their old length until cells() replaces them. layout stays null when the build
    // fails, so each test asserts it first.
    EditFixture(int w, int hgt) {
        gm = buildFixture(h, blankLevel(5, 5), "edit");
        layout = gm ? gm->getComponent<BoardLayout>() : nullptr;
        if (!layout) return;
        gm->boardWidth = w;
        gm->boardHeight = hgt;
    }
    // Cells as rows of panel kinds, top row first; the other cell arrays follow the panel value.
    void cells(const std::vector<Ints>& rows) {
        layout->panelArray.clear();
        for (const Ints& r : rows) layout->panelArray.insert(layout->panelArray.end(), r.begin(), r.end());
        const size_t n = layout->panelArray.size();
        // Pieces and colours are copies of the panel values, so one expected list can check that
        // all three arrays moved alike.
        layout->pieceArray = layout->panelArray;
        layout->colorArray = layout->panelArray;
        layout->pStrength.assign(n, 0);
        layout->multiPanelArray.assign(n, {});
    }
};

} // namespace

TEST(LayoutEditing, TogglesRotateWithTheirWrapAroundAndNegativeValues) {
    // Upwards the value wraps by the count: 17 + 1 gives 0, and 5 + 15 = 20 gives 2. Below zero it
    // does not wrap by the distance: 0 - 3 gives 17, where a plain modulo would give 15.
    EXPECT_EQ(BoardLayout::rotate(0, -3, 18), 17) << "a negative result is the last kind, not the third from last";
    EXPECT_EQ(BoardLayout::rotate(17, 1, 18), 0);
    EXPECT_EQ(BoardLayout::rotate(5, 15, 18), 2);
    EXPECT_EQ(BoardLayout::rotate(3, 0, 0), 0) << "no kinds: nothing to rotate to";

    EditFixture f(5, 5);
    ASSERT_TRUE(f.layout);
    BoardLayout& L = *f.layout;
    const int kinds = int(L.panelScripts.size());
    L.setPanel(0, 0);
    // A toggle changes the strength along with the kind, so the cell never keeps the strength of
    // the kind it had before.
    L.togglePanel(0, -3);
    EXPECT_EQ(L.panelArray[0], kinds - 1);
    EXPECT_EQ(L.pStrength[0], L.panelScripts[size_t(kinds - 1)]->defaultStrength);
    L.setPanel(1, 6);
    EXPECT_EQ(L.pStrength[1], L.panelScripts[6]->defaultStrength);

    L.colorArray[2] = 0;
    // Colours run from 0, meaning none, up to and including NumOfActiveType, so the cycle has one
    // value more than there are colours.
    L.toggleColor(2, -1);
    EXPECT_EQ(L.colorArray[2], f.gm->NumOfActiveType) << "no colour, back one: the last colour";
    L.toggleColor(2, 1);
    EXPECT_EQ(L.colorArray[2], 0);

    L.pieceArray[3] = 0;
    L.togglePiece(3, 2);
    EXPECT_EQ(L.pieceArray[3], 2);
    L.setPiece(3, 9);
    EXPECT_EQ(L.pieceArray[3], 9);

    L.multiPanelArray[4] = {{0, 5}, {0, 0}};
    // Cell 4, with 1 for both the layer and the step: the upper layer goes from kind 5 to 6 and
    // takes that kind's default strength, while layer 0 stays as it was.
    L.toggleMultiPanel(4, 1, 1);
    EXPECT_EQ(L.multiPanelArray[4].panelArray, (Ints{0, 6}));
    EXPECT_EQ(L.multiPanelArray[4].pStrength[1], L.panelScripts[6]->defaultStrength);

    L.setSubPanelTB(7, 1);
    EXPECT_EQ(L.spTBStrength[7], L.subPanelScripts[1]->defaultStrength);
    L.toggleSubPanelLR(7, -1);
    EXPECT_EQ(L.subPanelLRArray[7], int(L.subPanelScripts.size()) - 1);
    // One index lies just before the first cell and the other just past the last. No check
    // follows; the calls only have to return without touching the arrays.
    L.setPanel(-1, 3); // outside the arrays: nothing
    L.togglePanel(int(L.panelArray.size()), 1);
}

// Rows count from 1 at the top and columns from 1 at the left. A deletion moves the surviving
// cells to the front and lowers the width or height, but the arrays keep their 12 entries. Without
// the left column the nine cells left are 2, 3, 4, 6, 7, 8, 10, 11, 12, and the last three entries
// still read 10, 11, 12. Only the first width x height entries belong to the board.
TEST(LayoutEditing, DeletingARowOrAColumnMovesTheCellArraysTogether) {
    struct Case {
        const char* name;
        bool row;
        int which;
        Ints panels;
        int w, h;
    };
    // 4 x 3 cells numbered 1..12, top row first; the tail keeps its old values.
    const Case cases[] = {
        {"top row", true, 1, {5, 6, 7, 8, 9, 10, 11, 12, 9, 10, 11, 12}, 4, 2},
        {"middle row", true, 2, {1, 2, 3, 4, 9, 10, 11, 12, 9, 10, 11, 12}, 4, 2},
        {"left column", false, 1, {2, 3, 4, 6, 7, 8, 10, 11, 12, 10, 11, 12}, 3, 3},
        {"right column", false, 4, {1, 2, 3, 5, 6, 7, 9, 10, 11, 10, 11, 12}, 3, 3},
        {"a row that is not there", true, 4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 4, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditFixture f(4, 3);
        ASSERT_TRUE(f.layout);
        f.cells({{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}});
        f.layout->multiPanelArray[4] = {{7}, {2}};
        if (c.row) {
            f.layout->rowToDelete = c.which;
            f.layout->deleteRow();
        } else {
            f.layout->columnToDelete = c.which;
            f.layout->deleteColumn();
        }
        EXPECT_EQ(f.layout->panelArray, c.panels);
        EXPECT_EQ(f.layout->pieceArray, c.panels) << "the piece array moves with the panels";
        EXPECT_EQ(f.layout->colorArray, c.panels);
        EXPECT_EQ(f.gm->boardWidth, c.w);
        EXPECT_EQ(f.gm->boardHeight, c.h);
        // Cell 5 (index 4) carried a layer list: it follows its cell.
        const auto it = std::find(c.panels.begin(), c.panels.begin() + c.w * c.h, 5);
        // Cell 5 itself goes with the middle row or the left column, and then there is no list to
        // follow. Otherwise it ends at index 0 without the top row, at 3 without the right column,
        // and at 4 when nothing is deleted.
        if (it != c.panels.begin() + c.w * c.h) {
            EXPECT_EQ(f.layout->multiPanelArray[size_t(it - c.panels.begin())].panelArray, (Ints{7}));
        }
    }
}

// Kind 1 is the border. Each side is judged by itself: a row or column already made of border
// cells is kept, and one is added only where it is missing. A new column puts a cell into every
// row, so {0, 6}, {5, 0} becomes 1 0 6 1, 1 5 0 1 and the width goes from 2 to 4.
TEST(LayoutEditing, FramingAddsBorderRowsAndColumnsOnlyWhereTheyAreMissing) {
    struct Case {
        const char* name;
        std::vector<Ints> before;
        bool rows;
        Ints after;
        int w, h;
    };
    const Case cases[] = {
        {"both border rows there", {{1, 1}, {0, 6}, {1, 1}}, true, {1, 1, 0, 6, 1, 1}, 2, 3},
        {"top row missing", {{0, 0}, {0, 6}, {1, 1}}, true, {1, 1, 0, 0, 0, 6, 1, 1}, 2, 4},
        {"both rows missing", {{0, 6}}, true, {1, 1, 0, 6, 1, 1}, 2, 3},
        {"columns on both sides", {{0, 6}, {5, 0}}, false, {1, 0, 6, 1, 1, 5, 0, 1}, 4, 2},
        {"left column there", {{1, 6}, {1, 0}}, false, {1, 6, 1, 1, 0, 1}, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditFixture f(int(c.before[0].size()), int(c.before.size()));
        ASSERT_TRUE(f.layout);
        f.cells(c.before);
        if (c.rows) f.layout->frameWithBorderRows();
        else f.layout->frameWithBorderColumns();
        EXPECT_EQ(f.layout->panelArray, c.after);
        EXPECT_EQ(f.gm->boardWidth, c.w);
        EXPECT_EQ(f.gm->boardHeight, c.h);
        EXPECT_EQ(f.layout->multiPanelArray.size(), c.after.size()) << "every cell has its layer list";
        for (size_t i = 0; i < c.after.size(); ++i) {
            // cells() gave the original border cells piece value 1, the same as their panel, so a
            // border cell with another piece value is one the framing added.
            if (c.after[i] == 1 && f.layout->pieceArray[i] != 1) {
                EXPECT_EQ(f.layout->pieceArray[i], 0) << "a new border cell has no piece";
            }
        }
    }
}

// In these boards 0 is an open cell and 1 a border cell. The shape depends on all eight
// neighbours, diagonals included: a single open corner gives 14, where no open neighbour gives 1.
TEST(LayoutEditing, BorderCellsTakeTheShapeTheirOpenNeighboursAsk) {
    struct Case {
        const char* name;
        std::vector<Ints> cells; // 3 x 3 around the middle border cell
        int code;
    };
    const Case cases[] = {
        {"all eight open", {{0, 0, 0}, {0, 1, 0}, {0, 0, 0}}, 2},
        {"only N and S", {{1, 0, 1}, {1, 1, 1}, {1, 0, 1}}, 24},
        {"only W and E", {{1, 1, 1}, {0, 1, 0}, {1, 1, 1}}, 23},
        {"W, E, SW, S, SE", {{1, 1, 1}, {0, 1, 0}, {0, 0, 0}}, 3},
        {"W, SW, S", {{1, 1, 1}, {0, 1, 1}, {0, 0, 1}}, 15},
        {"NE, SE but not E", {{1, 1, 0}, {1, 1, 1}, {1, 1, 0}}, 19},
        {"only N", {{1, 0, 1}, {1, 1, 1}, {1, 1, 1}}, 7},
        {"only SW", {{1, 1, 1}, {1, 1, 1}, {0, 1, 1}}, 14},
        {"none", {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditFixture f(3, 3);
        ASSERT_TRUE(f.layout);
        f.cells(c.cells);
        // The middle cell (1, 1) is index 1 x 3 + 1 = 4, whichever end the rows are counted from.
        // For a border cell pStrength holds the shape code, not a strength.
        f.layout->ChangeStrength(1, 1);
        EXPECT_EQ(f.layout->pStrength[4], c.code);
    }
    // A layer of border kind closes its cell, and takes the code too.
    EditFixture f(3, 1);
    ASSERT_TRUE(f.layout);
    f.cells({{0, 1, 0}});
    // The right cell's panel is open, but its second layer is a border. The middle cell therefore
    // sees only W open, and places outside the board count as closed. The layer gets 1, the code
    // of a cell with no open neighbour.
    f.layout->multiPanelArray[2] = {{0, 1}, {0, 0}};
    f.layout->shapeBorderCells();
    EXPECT_EQ(f.layout->pStrength[1], 8) << "only W is open: E holds a border layer";
    EXPECT_EQ(f.layout->multiPanelArray[2].pStrength[1], 1) << "the border layer's own neighbours are all closed";
}

TEST(LayoutEditing, ResetsClearWhatTheyName) {
    EditFixture f(2, 2);
    ASSERT_TRUE(f.layout);
    BoardLayout& L = *f.layout;
    f.cells({{5, 6}, {7, 8}});
    L.multiPanelArray[0] = {{6}, {2}};
    // The layers, colour weights and edge panels are filled first, so that each reset has
    // something to clear.
    L.colorWeight.resize(4);
    L.subPanelTBArray.assign(9, 1);
    L.resetPieceOnly();
    EXPECT_EQ(L.pieceArray, (Ints{0, 0, 0, 0}));
    // Checked before the panels are reset, to show that clearing the pieces leaves the other
    // arrays alone.
    EXPECT_EQ(L.panelArray, (Ints{5, 6, 7, 8}));
    L.resetColorOnly();
    EXPECT_EQ(L.colorArray, (Ints{0, 0, 0, 0}));
    EXPECT_TRUE(L.colorWeight.empty());
    L.resetSubPanelOnly();
    EXPECT_EQ(L.subPanelTBArray, Ints(9, 0));
    // The strengths come out as long as the nine edge entries, each with the default of kind 0.
    EXPECT_EQ(L.spTBStrength, Ints(9, L.subPanelScripts[0]->defaultStrength));
    L.resetPanelOnly();
    EXPECT_EQ(L.panelArray, (Ints{0, 0, 0, 0}));
    EXPECT_EQ(L.pStrength, Ints(4, L.panelScripts[0]->defaultStrength));
    // Resetting the panels also drops every layer in the cell, not just the base kind.
    EXPECT_TRUE(L.multiPanelArray[0].panelArray.empty());
}

namespace {

// Stands in for the drawing target and keeps the calls in order: lines as their two ends, boxes as
// centre and size. Colours are not kept.
struct RecordedGuide : game::GuideDraw {
    std::vector<std::pair<engine::Vec3, engine::Vec3>> lines;
    std::vector<std::pair<engine::Vec3, engine::Vec3>> boxes;
    void line(engine::Vec3 a, engine::Vec3 b, engine::Color) override { lines.push_back({a, b}); }
    void wireBox(engine::Vec3 c, engine::Vec3 s, engine::Color) override { boxes.push_back({c, s}); }
};

} // namespace

TEST(GridOutline, CornersAndCellCentresOnSquareAndHexagonBoards) {
    EditFixture f(3, 2);
    ASSERT_TRUE(f.gm);
    f.gm->size = 1;
    f.gm->transform().setPosition({0, 0, 0});
    auto* grid = f.gm->gameObject()->addComponent<game::VisualizedGrid>();
    grid->gm = f.gm;
    grid->SetValues();
    const auto& k = grid->Corners;
    // Three by two cells of size 1 around the origin reach 1.5 to each side and 1 up and down.
    // Cell (0, 0) is the bottom left one, half a cell in from its corner, at (-1, -0.5); counted
    // from the top right, the first centre is (1, 0.5).
    EXPECT_EQ(k.TopL, (engine::Vec2{-1.5f, 1}));
    EXPECT_EQ(k.TopR, (engine::Vec2{1.5f, 1}));
    EXPECT_EQ(k.BottomL, (engine::Vec2{-1.5f, -1}));
    EXPECT_EQ(k.BottomR, (engine::Vec2{1.5f, -1}));
    EXPECT_EQ((*grid)(0, 0), (engine::Vec3{-1, -0.5f, 0}));
    EXPECT_EQ(k.CalculatePosFromTopRight(0, 0, 1), (engine::Vec3{1, 0.5f, 0}));

    // The corners are worked out again only every seventh drawing.
    f.gm->transform().setPosition({10, 0, 0});
    // The board now stands at x = 10, yet TopL.x stays at -1.5 because this call comes too soon
    // after the last calculation.
    grid->SetValues();
    EXPECT_EQ(grid->Corners.TopL.x, -1.5f);

    f.gm->showCorners = f.gm->showGrid = f.gm->showPaddedTile = true;
    f.gm->paddingPercentage = 10;
    RecordedGuide draw;
    // Pushes the counter well past the interval, so the next drawing works the corners out for the
    // board moved back to the origin.
    grid->internalTimer = 99;
    f.gm->transform().setPosition({0, 0, 0});
    grid->OnDrawGizmos(draw);
    EXPECT_EQ(draw.lines.size(), 8u) << "two marks at each corner";
    // Six cells with two boxes each. A cell's padded box follows directly after its own box, which
    // is why entries 0 and 1 can be compared; padding of 10 percent leaves 0.9 of the size.
    ASSERT_EQ(draw.boxes.size(), 12u) << "a cell box and a padded box per cell";
    EXPECT_NEAR(draw.boxes[1].second.x, draw.boxes[0].second.x * 0.9f, 1e-5) << "the padded box is 0.9 of the cell";

    // No SetValues call follows the switch: the cell positions read the board type when asked,
    // while the corners stay as they were.
    f.gm->boardType = game::BoardType::Hexagon;
    EXPECT_FLOAT_EQ(grid->ratio(), 0.865f);
    EXPECT_NEAR((*grid)(1, 0).y, (*grid)(0, 0).y - 0.5f, 1e-5) << "an odd column lies half a cell lower";
    EXPECT_NEAR((*grid)(1, 0).x, (-1.5f + 1.5f) * 0.865f, 1e-5) << "the whole x is scaled";
}
