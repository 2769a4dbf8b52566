// A board always comes to rest: cells that nothing can refill straight from
// above are fed from the sides, and the settled test counts only the cells
// that the refill will really fill. Whatever a level lays out, the board
// settles (or reshuffles) after every cascade.
#include <gtest/gtest.h>

#include "board/PieceDefinition.hpp"
#include "game_harness/KindNumbers.hpp"
#include "kinds/pieces/BoardFreeze.hpp"
#include "platform/core/Random.hpp"
#include "tests/board/PlaySupport.hpp"

using namespace board_tests;
using game::GameManager;

namespace {

const int kWall = testing_support::wallKind("WallSubPanel"), kLollipop = testing_support::pieceKind("LollipopPiece");

void closeTopEdgeAbove(nlohmann::json& level, int x) {
    const int h = level["gameManager"]["boardHeight"];
    level["layout"]["subPanelTBArray"][wallIndex(level, x, h)] = kWall;
    level["layout"]["spTBStrength"][wallIndex(level, x, h)] = 1;
}

int emptyCells(GameManager* gm) {
    int n = 0;
    for (int x = 0; x < gm->boardWidth; ++x)
        for (int y = 0; y < gm->boardHeight; ++y) n += gm->board(x, y)->isFilled() ? 0 : 1;
    return n;
}

} // namespace

TEST(SettleAlways, AColumnUnderAClosedTopEdgeIsFedFromTheSides) {
    testing_support::Harness h;
    // Column 1 holds a run of three at the bottom: after it goes, the two
    // pieces above fall and three cells under the closed edge are empty.
    auto level = paintedLevel({"243", "324", "412", "213", "314"});
    closeTopEdgeAbove(level, 1);
    GameManager* gm = startLevel(h, level, "closed_top_column");
    ASSERT_NE(gm, nullptr);
    ASSERT_TRUE(settle(h, gm, 15)) << "the board came to rest";
    EXPECT_FALSE(gm->board(1, 4)->isFilled()) << "the edge cell behind the closed edge gets nothing";
    for (int y = 0; y < 4; ++y) EXPECT_TRUE(gm->board(1, y)->isFilled()) << "cell 1," << y << " was fed from the side";
    EXPECT_EQ(emptyCells(gm), 1);
}

TEST(SettleAlways, ACellUnderAPieceThatMayNotFallIsFedFromTheSides) {
    testing_support::Harness h;
    auto level = paintedLevel({"243", "324", "111", "432"});
    level["kinds"]["pieces"]["LollipopPiece"] = {{"allowGravity", false}};
    level["layout"]["pieceArray"][cellIndex(level, 1, 3)] = kLollipop;
    GameManager* gm = startLevel(h, level, "fixed_piece");
    ASSERT_NE(gm, nullptr);
    ASSERT_TRUE(settle(h, gm, 15)) << "the board came to rest";
    ASSERT_TRUE(gm->board(1, 3)->isFilled());
    EXPECT_EQ(gm->board(1, 3)->pd()->kindClass(), "LollipopPiece") << "the fixed piece stayed";
    EXPECT_EQ(emptyCells(gm), 0) << "the cells under it were fed from the sides";
}

// A colour bomb's clearing (or a striped sweep) holds every cell, the empty
// ones too, and lets them all go at its end. A hole whose refill was under way
// when the hold began gets no piece meanwhile, and the gravity pass finds
// nothing it may fill and goes idle: the release must wake it.
TEST(SettleAlways, HolesHeldByAClearingAreRefilledWhenItLetsGo) {
    testing_support::Harness h;
    auto level = paintedLevel({"11211", "23123", "31231", "12412", "23123"});
    GameManager* gm = startLevel(h, level, "held_holes");
    ASSERT_NE(gm, nullptr);
    ASSERT_TRUE(settle(h, gm, 15));
    gm->destroyInTime(gm->board(2, 1), 0.f, 10);
    // The piece has just gone when the hold begins: no refill is under way.
    game::Board* hole = gm->board(2, 1);
    ASSERT_TRUE(PlayClock(h).waitFor([&] { return hole->replacementNeeded(); }, 2));
    game::special::setAllFalling(gm, true);
    h.stepSeconds(1.2);
    ASSERT_FALSE(hole->isFilled()) << "nothing falls into a held cell";
    game::special::setAllFalling(gm, false);
    gm->checkedPossibleMove = false;
    EXPECT_TRUE(settle(h, gm, 15)) << "the board came to rest:\n" << unsettled(gm);
    EXPECT_EQ(emptyCells(gm), 0) << "the held hole was refilled";
}

// Random layouts of closed edges, walls, blockers, holes and fixed pieces,
// with blocks of cells blown away: every time, the board comes to rest.
TEST(SettleAlways, EveryLayoutComesToRestAfterEveryCascade) {
    for (int seed = 1; seed <= 12; ++seed) {
        testing_support::Harness h;
        engine::Random::seed(uint32_t(seed));
        const int w = 5 + seed % 3, hh = 5 + (seed / 3) % 3;
        auto level = blankLevel(w, hh);
        level["gameManager"]["size"] = 0.52;
        level["gameManager"]["NumOfActiveType"] = 4;
        level["kinds"]["pieces"]["LollipopPiece"] = {{"allowGravity", false}};
        auto roll = [](int n) { return engine::Random::range(0, n); };
        for (int x = 0; x <= w; ++x)
            for (int y = 0; y <= hh; ++y) {
                if (roll(6) == 0) level["layout"]["subPanelTBArray"][wallIndex(level, x, y)] = kWall;
                if (roll(8) == 0) level["layout"]["subPanelLRArray"][wallIndex(level, x, y)] = kWall;
            }
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < hh; ++y) {
                const size_t i = cellIndex(level, x, y);
                const int r = roll(14);
                if (r == 0) level["layout"]["panelArray"][i] = testing_support::panelKind("BlockPanel");
                else if (r == 1) level["layout"]["panelArray"][i] = testing_support::panelKind("EmptyPanel");
                else if (r == 2) level["layout"]["panelArray"][i] = testing_support::panelKind("EmptyNoFallingPanel");
                else if (r == 3) level["layout"]["pieceArray"][i] = kLollipop;
                if (r <= 2) level["layout"]["pStrength"][i] = 1;
            }
        GameManager* gm = startLevel(h, level, "random_layout_" + std::to_string(seed));
        ASSERT_NE(gm, nullptr) << "seed " << seed;
        ASSERT_TRUE(settle(h, gm, 30)) << "seed " << seed << ": the start layout never came to rest";
        for (int blast = 0; blast < 3; ++blast) {
            const int cx = roll(w), cy = roll(hh);
            for (int x = cx - 1; x <= cx + 1; ++x)
                for (int y = cy - 1; y <= cy + 1; ++y)
                    if (game::Board* b = gm->board(x, y); b && b->isFilled() && b->pd()->kindClass() == "NormalPiece")
                        gm->destroyInTime(b, 0.f, 10);
            gm->checkedPossibleMove = false;
            h.stepSeconds(0.5);
            EXPECT_TRUE(settle(h, gm, 30)) << "seed " << seed << ", blast " << blast << " at " << cx << "," << cy
                                           << ": the board never came to rest";
        }
    }
}
