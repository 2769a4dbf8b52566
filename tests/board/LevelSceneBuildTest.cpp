// A level scene built from a file has the grid, cells, layers and walls the file says.
#include <gtest/gtest.h>

#include "board/Board.hpp"
#include "board/BoardPanel.hpp"
#include "board/GamePiece.hpp"
#include "board/PieceDefinition.hpp"
#include "board/SubBoardPanel.hpp"
#include "board/SubPanelDefinition.hpp"
#include "game_harness/KindNumbers.hpp"
#include "harness/VecChecks.hpp"
#include "tests/board/BoardTestSupport.hpp"

using namespace board_tests;
using game::Board;
using game::BoardDirection;
using game::GameManager;

namespace {

// Kind numbers are looked up by name, so the fixtures hold no literal numbers that would go stale
// if the kinds were reordered.
const int kJelly = testing_support::panelKind("JellyPanel"), kLock = testing_support::panelKind("LockedPanel"), kBlock = testing_support::panelKind("BlockPanel"),
          kWall = testing_support::wallKind("WallSubPanel");

using testing_support::expectNearXY;

// Turns cell pointers into coordinates in list order, so a comparison checks the order of
// neighbours as well as which they are. Each entry is dereferenced, so the list must hold no null.
std::vector<std::pair<int, int>> cellsOf(const std::vector<Board*>& list) {
    std::vector<std::pair<int, int>> out;
    for (Board* b : list) out.emplace_back(b->x(), b->y());
    return out;
}

// 3 x 2 square: jelly at (0, 1) strength 2, a lock layer over (1, 0), a
// blocker at (2, 1), a wall between (2, 0) and (2, 1).
nlohmann::json squareFixture() {
    auto level = blankLevel(3, 2);
    auto& L = level["layout"];
    L["panelArray"][cellIndex(level, 0, 1)] = kJelly;
    // Strength is a separate array at the same index as the kind. The 2 here gives the jelly two
    // hits before it is gone.
    L["pStrength"][cellIndex(level, 0, 1)] = 2;
    L["panelArray"][cellIndex(level, 2, 1)] = kBlock;
    L["pStrength"][cellIndex(level, 2, 1)] = 1;
    // The layer entry leaves this cell's own panelArray value alone, so the lock is added over the
    // basic panel. Both lists in the entry need the same length, one strength for each layer.
    L["multiPanelArray"][cellIndex(level, 1, 0)] = {{"panelArray", {kLock}}, {"pStrength", {1}}};
    // A top-bottom wall is stored as the lower edge of its cell, so the entry at (2, 1) is also
    // the top edge of (2, 0).
    L["subPanelTBArray"][wallIndex(level, 2, 1)] = kWall;
    L["spTBStrength"][wallIndex(level, 2, 1)] = 2;
    return level;
}

} // namespace

TEST(LevelSceneBuild, SquareGridPositionsNeighboursAndLayers) {
    testing_support::Harness h;
    GameManager* gm = buildFixture(h, squareFixture(), "square");
    // Stops the test here on a failed build, since everything below dereferences gm.
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->board.width(), 3);
    EXPECT_EQ(gm->board.height(), 2);
    // The grid is centred on the origin with cells 4 apart and y growing upwards: three columns
    // fall at x -4, 0 and 4, two rows at y -2 and 2.
    expectNearXY(gm->board(0, 0)->position, {-4, -2}, 1e-4f);
    expectNearXY(gm->board(2, 0)->position, {4, -2}, 1e-4f);
    expectNearXY(gm->board(1, 1)->position, {0, 2}, 1e-4f);

    // Neighbours beyond the board are left out rather than kept as null, so the corner cell lists
    // two and the middle of the bottom row three.
    EXPECT_EQ(cellsOf(gm->board(0, 0)->allNeighbourBoards), (std::vector<std::pair<int, int>>{{0, 1}, {1, 0}}));
    EXPECT_EQ(cellsOf(gm->board(1, 0)->allNeighbourBoards), (std::vector<std::pair<int, int>>{{1, 1}, {2, 0}, {0, 0}}));

    EXPECT_EQ(topKind(gm, 0, 0), "BasicPanel");
    EXPECT_EQ(topKind(gm, 0, 1), "JellyPanel");
    EXPECT_EQ(topKind(gm, 1, 0), "LockedPanel");
    EXPECT_EQ(gm->board(1, 0)->panel->pi.size(), 2u) << "the lock lies on the basic layer";
    EXPECT_EQ(topKind(gm, 2, 1), "BlockPanel");
    EXPECT_FALSE(gm->board(2, 1)->isFilled()) << "a blocker holds no piece";
    EXPECT_FALSE(gm->board(0, 1)->isFilled()) << "a jelly block holds no piece";
    EXPECT_TRUE(gm->board(1, 0)->isFilled()) << "a lock keeps its piece";
}

TEST(LevelSceneBuild, SkinsFollowDurabilityAndDepth) {
    testing_support::Harness h;
    GameManager* gm = buildFixture(h, squareFixture(), "skins");
    ASSERT_NE(gm, nullptr);
    Board* jelly = gm->board(0, 1);
    ASSERT_TRUE(jelly->panel->backPanel());
    EXPECT_EQ(jelly->panel->backPanel()->name(), "jelly_2");
    // Back and front skins lie at equal distances on opposite sides of z 0, and the default tile
    // lies 5 further out than the back skin.
    EXPECT_NEAR(jelly->panel->backPanel()->transform().localPosition().z, 5 + gm->size, 1e-4);
    Board* locked = gm->board(1, 0);
    ASSERT_TRUE(locked->panel->frontPanel());
    EXPECT_EQ(locked->panel->frontPanel()->name(), "lock");
    EXPECT_NEAR(locked->panel->frontPanel()->transform().localPosition().z, -(5 + gm->size), 1e-4);
    // Chequered tiles under the plain cells.
    ASSERT_TRUE(gm->board(0, 0)->panel->defaultPanel);
    // Both cells have an even x + y, so they get the same shade of the chequer.
    EXPECT_EQ(gm->board(0, 0)->panel->defaultPanel->name(), "tile_light");
    EXPECT_EQ(gm->board(1, 1)->panel->defaultPanel->name(), "tile_light");
    EXPECT_NEAR(gm->board(0, 0)->panel->defaultPanel->transform().localPosition().z, 10 + gm->size, 1e-4);

    // Jelly hit once shows skin 0; hit again it reverts to the basic kind.
    EXPECT_TRUE(jelly->panel->gotHit());
    EXPECT_EQ(jelly->panel->durability(), 1);
    EXPECT_EQ(jelly->panel->backPanel()->name(), "jelly_1");
    // The second hit takes durability from 1 to 0. It still counts as a hit, and the cell then
    // reports the basic kind instead of a jelly with no strength.
    EXPECT_TRUE(jelly->panel->gotHit());
    EXPECT_EQ(topKind(gm, 0, 1), "BasicPanel");
    EXPECT_EQ(jelly->panel->durability(), 0);
}

TEST(LevelSceneBuild, WallSitsOnItsEdgeAndBreaksAfterItsStrength) {
    testing_support::Harness h;
    GameManager* gm = buildFixture(h, squareFixture(), "walls");
    ASSERT_NE(gm, nullptr);
    game::SubBoardPanel* wall = gm->board(2, 0)->subPanelTop();
    ASSERT_EQ(wall, gm->board(2, 1)->subPanelBottom()) << "both cells share one edge";
    ASSERT_TRUE(wall->wallKind());
    EXPECT_EQ(wall->wallKind()->kindClass(), "WallSubPanel");
    EXPECT_EQ(wall->spt, game::SubPanelType::Horizontal);
    // The lower cell of a horizontal edge is the first master, the upper one the second.
    EXPECT_EQ(wall->masters[0], gm->board(2, 0));
    EXPECT_EQ(wall->masters[1], gm->board(2, 1));
    ASSERT_TRUE(wall->subPanel);
    EXPECT_EQ(wall->subPanel->name(), "wall_2");
    // Halfway between the centres of (2, 0) at y -2 and (2, 1) at y 2. The sprite is turned 90
    // degrees to lie along a horizontal edge.
    expectNearXY(wall->subPanel->transform().position(), {4, 0}, 1e-4f);
    EXPECT_NEAR(wall->subPanel->transform().eulerAngles().z, 90, 1e-3);
    EXPECT_FALSE(wall->allowsGravity());
    EXPECT_FALSE(wall->isMatchable());
    EXPECT_FALSE(wall->isSwitchable());
    EXPECT_TRUE(wall->isSolid());

    // Both flags are cleared first, so finding them true further down proves that hitting the wall
    // set them again on both sides.
    gm->board(2, 0)->isActive = gm->board(2, 1)->isActive = false;
    EXPECT_TRUE(wall->gotHit());
    EXPECT_EQ(wall->subPanel->name(), "wall_1");
    // Strength 2 is used up here: the edge loses its kind and stops blocking gravity, matches and
    // swaps.
    EXPECT_TRUE(wall->gotHit());
    EXPECT_EQ(wall->wallKind(), nullptr);
    EXPECT_TRUE(gm->board(2, 0)->isActive);
    EXPECT_TRUE(gm->board(2, 1)->isActive);
    EXPECT_TRUE(wall->allowsGravity() && wall->isMatchable() && wall->isSwitchable() && !wall->isSolid());
    EXPECT_FALSE(wall->gotHit()) << "an open edge takes no hit";
}

TEST(LevelSceneBuild, HexagonGeometryNeighboursAndSharedWalls) {
    testing_support::Harness h;
    // The last argument asks for the hexagonal board.
    auto level = blankLevel(3, 2, 1);
    // A wall on the top-right side of (0, 0), which is (1, 1)'s bottom-left side.
    level["layout"]["subPanelLRArray"][wallIndex(level, 1, 1)] = kWall;
    // On this board the left-right array holds the slanted sides too: the entry at (1, 1) is that
    // cell's bottom-left edge.
    level["layout"]["spLRStrength"][wallIndex(level, 1, 1)] = 1;
    GameManager* gm = buildFixture(h, level, "hex");
    ASSERT_NE(gm, nullptr);
    const float s = gm->size;
    // Columns are 0.865 of a cell apart, with the middle one of three at x 0.
    EXPECT_NEAR(gm->board(0, 0)->localPos.x, -0.865f * s, 1e-4);
    EXPECT_NEAR(gm->board(1, 0)->localPos.x, 0, 1e-4);
    EXPECT_NEAR(gm->board(2, 0)->localPos.x, 0.865f * s, 1e-4);
    EXPECT_NEAR(gm->board(0, 0)->localPos.y - gm->board(1, 0)->localPos.y, 0.5f * s, 1e-4) << "odd columns sit half a cell lower";

    // Column 1 sits half a cell lower, so (0, 0) touches both (1, 0) and (1, 1) on its right. The
    // lowered (1, 0) touches only the bottom cells of the columns beside it, as its lower sides
    // face off the board.
    EXPECT_EQ(cellsOf(gm->board(0, 0)->allNeighbourBoards), (std::vector<std::pair<int, int>>{{0, 1}, {1, 0}, {1, 1}}));
    EXPECT_EQ(cellsOf(gm->board(1, 0)->allNeighbourBoards), (std::vector<std::pair<int, int>>{{1, 1}, {2, 0}, {0, 0}}));
    // Hexagon cells meet sideways only across slanted edges, so the plain left link stays null
    // even though (0, 0) is a neighbour.
    EXPECT_EQ(gm->board(1, 0)->left, nullptr);

    Board* a = gm->board(0, 0);
    Board* b = gm->board(1, 1);
    ASSERT_EQ(a->subPanelTopRight(), b->subPanelBottomLeft());
    EXPECT_EQ(a->getSubPanelBetween(b), a->subPanelTopRight());
    EXPECT_EQ(a->subPanelTopRight()->spt, game::SubPanelType::TRBL);
    ASSERT_TRUE(a->subPanelTopRight()->wallKind());
    EXPECT_EQ(a->subPanelTopRight()->wallKind()->kindClass(), "WallSubPanel");
    EXPECT_EQ(gm->board(1, 0)->subPanelTopLeft(), gm->board(0, 0)->subPanelBottomRight());
    EXPECT_EQ(gm->board(1, 0)->subPanelTopLeft()->spt, game::SubPanelType::TLBR);
    // All six edges exist although this corner cell has three neighbours, so edges on the rim of
    // the board are present too.
    EXPECT_EQ(a->allSubPanels.size(), 6u);
    ASSERT_TRUE(gm->board(0, 0)->panel->defaultPanel);
    EXPECT_EQ(gm->board(0, 0)->panel->defaultPanel->name(), "tile_hex");
}

TEST(LevelSceneBuild, ShippedLevelsBuildAndFillEveryPlayableCell) {
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        // A new harness for each level keeps the log separate, so an error found below belongs to
        // the level named in the trace.
        testing_support::Harness h;
        registerShippedLevel(h, n);
        ASSERT_TRUE(h.engine().loadSceneNow(std::to_string(n)));
        h.step();
        GameManager* gm = game::RunningLevel::gm.get();
        ASSERT_NE(gm, nullptr);
        EXPECT_FALSE(h.log().contains(engine::LogLevel::Error, "level file"));
        EXPECT_EQ(gm->gameState, game::GameState::GamePending);
        for (int x = 0; x < gm->boardWidth; ++x)
            for (int y = 0; y < gm->boardHeight; ++y) {
                Board* b = gm->board(x, y);
                // Checked in both directions: a cell whose panel starts with a piece must have
                // one, and a cell such as a blocker must stay empty.
                EXPECT_EQ(b->isFilled(), b->pnd()->hasStartingPiece) << x << "," << y;
                if (b->isFilled()) {
                    // A filled cell needs the piece's object as well as its record.
                    EXPECT_TRUE(b->piece()->thisPiece) << x << "," << y;
                }
            }
    }
}
