// Swaps by drag and by two taps, the swap back of a bad swap, and the gates
// in front of a swap.
#include <gtest/gtest.h>

#include "board/BoardRelay.hpp"
#include "board/SubBoardPanel.hpp"
#include "game_harness/KindNumbers.hpp"
#include "game_harness/ScriptedInput.hpp"
#include "harness/RenderHarness.hpp"
#include "state/Commondata.hpp"
#include "tests/board/PlaySupport.hpp"
#include "tutorial/GuideTypeData.hpp"
#include "tutorial/Guidedata.hpp"

using namespace board_tests;
using game::Commondata;
using game::GameManager;

namespace {

// (1, 1) onto (0, 1) makes the column 2-2-2 at x = 0; (1, 0) and (2, 0)
// swapped make nothing.
const std::vector<std::string> kBoard = {
    "2013",
    "4243",
    "2314",
};

bool markerAt(GameManager* gm, int x, int y) {
    if (!gm->tapMarker || !gm->tapMarker->activeSelf()) return false;
    const engine::Vec3 p = gm->tapMarker->transform().position();
    return std::abs(p.x - gm->board(x, y)->position.x) < 1e-4 && std::abs(p.y - gm->board(x, y)->position.y) < 1e-4;
}

} // namespace

TEST(Swap, BadSwapGlidesBackIsNoMoveAndBlocksASecondSwapUntilBack) {
    testing_support::Harness h;
    testing_support::UiInput input(h);
    GameManager* gm = startLevel(h, paintedLevel(kBoard), "bad_swap");
    ASSERT_NE(gm, nullptr);
    const auto before = picture(gm);
    const engine::Vec3 from = pieceObjectAt(gm, 1, 0), to = pieceObjectAt(gm, 2, 0);

    input.press(cellOnScreen(gm, 1, 0));
    input.moveTo(cellOnScreen(gm, 2, 0));
    EXPECT_EQ(colourAt(gm, 1, 0), before[2][2] - '0') << "exchanged while the pieces glide over";
    for (int i = 0; i < 60 && gm->canMove; ++i) h.step();
    ASSERT_FALSE(gm->canMove) << "no run: the pieces glide back, and input is refused meanwhile";
    EXPECT_EQ(picture(gm), before);
    gm->draggedFromHere({1, 1}, {0, 1}); // a good swap, but too early
    input.release(cellOnScreen(gm, 2, 0));
    h.stepSeconds(gm->gemSwitchSpeed + 0.05);
    EXPECT_TRUE(gm->canMove);
    EXPECT_EQ(picture(gm), before) << "swapped back, and the early swap was refused";
    EXPECT_EQ(gm->moves, 0);
    EXPECT_NEAR(pieceObjectAt(gm, 1, 0).x, from.x, 1e-4);
    EXPECT_NEAR(pieceObjectAt(gm, 2, 0).x, to.x, 1e-4);

    h.stepSeconds(0.4);
    input.drag(cellOnScreen(gm, 1, 1), cellOnScreen(gm, 0, 1), 0.05);
    h.stepSeconds(0.5);
    EXPECT_EQ(gm->moves, 1) << "once back, a good swap is taken";
}

TEST(Swap, TwoTapsOnNeighboursSwapTapsApartMoveTheMarkerAndATwiceTappedPieceStaysSelected) {
    testing_support::Harness h;
    testing_support::UiInput input(h);
    GameManager* gm = startLevel(h, paintedLevel(kBoard), "taps");
    ASSERT_NE(gm, nullptr);
    std::vector<std::pair<int, int>> clicks;
    game::BoardRelay::dlgOnPieceClick.push_back([&](int x, int y) { clicks.emplace_back(x, y); });

    input.tap(cellOnScreen(gm, 3, 2));
    EXPECT_EQ(Commondata::PieceX, 3);
    EXPECT_EQ(Commondata::PieceY, 2);
    EXPECT_TRUE(markerAt(gm, 3, 2));

    input.tap(cellOnScreen(gm, 2, 1)); // a diagonal neighbour: no swap
    EXPECT_EQ(Commondata::PieceX, 2);
    EXPECT_EQ(Commondata::PieceY, 1);
    EXPECT_TRUE(markerAt(gm, 2, 1)) << "the marker moves to the new first tap";

    input.tap(cellOnScreen(gm, 2, 1));
    EXPECT_EQ(Commondata::PieceX, 2) << "the same piece tapped again stays selected";
    EXPECT_EQ(Commondata::PieceY, 1);
    EXPECT_TRUE(markerAt(gm, 2, 1));
    EXPECT_EQ(clicks, (std::vector<std::pair<int, int>>{{3, 2}, {2, 1}, {2, 1}}));
    EXPECT_EQ(gm->moves, 0);

    input.tap(cellOnScreen(gm, 0, 1));
    input.tap(cellOnScreen(gm, 1, 1)); // its neighbour: they swap
    EXPECT_EQ(Commondata::PieceX, -1);
    EXPECT_FALSE(gm->tapMarker->activeSelf()) << "the marker goes with the swap";
    h.stepSeconds(0.45); // the swap, then the next match pass
    EXPECT_EQ(gm->moves, 1);
    EXPECT_FALSE(gm->board(0, 0)->isFilled()) << "the run 2-2-2 went";
}

TEST(Swap, DragOntoAPieceThatIsNoNeighbourOrBackOntoItselfDoesNothing) {
    testing_support::Harness h;
    testing_support::UiInput input(h);
    GameManager* gm = startLevel(h, paintedLevel(kBoard), "far_drag");
    ASSERT_NE(gm, nullptr);
    const auto before = picture(gm);
    input.press(cellOnScreen(gm, 0, 0));
    input.moveTo(cellOnScreen(gm, 2, 2)); // not a neighbour: the press has had its attempt
    input.moveTo(cellOnScreen(gm, 1, 0)); // a neighbour, too late
    EXPECT_EQ(picture(gm), before);
    input.release(cellOnScreen(gm, 1, 0));
    input.press(cellOnScreen(gm, 3, 0));
    input.moveTo(cellOnScreen(gm, 3, 0));
    input.release(cellOnScreen(gm, 3, 0));
    h.stepSeconds(0.6);
    EXPECT_EQ(gm->moves, 0);
    EXPECT_EQ(picture(gm), before);
}

TEST(Swap, GatesRefuseQuietly) {
    struct Case {
        const char* name;
        std::function<void(GameManager*)> arrange;
    };
    const Case cases[] = {
        {"board not settled with moveOnlyAfterSettle",
         [](GameManager* gm) {
             gm->moveOnlyAfterSettle = true;
             gm->checkedPossibleMove = false;
         }},
        {"canMove off", [](GameManager* gm) { gm->canMove = false; }},
        {"a cell still falling", [](GameManager* gm) { gm->board(0, 1)->isFalling = true; }},
        {"a locked piece",
         [](GameManager* gm) { gm->board(0, 1)->piece()->thisPiece->getComponent<game::PieceTracker>()->setEnabled(false); }},
        {"a wall that cannot be swapped across",
         [](GameManager* gm) { gm->subPanelH(1, 1, 0)->setType(gm->subPanelTypes[size_t(testing_support::wallKind("WallSubPanel"))], 1); }},
        {"paused", [](GameManager*) { Commondata::pause = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::Harness h;
        testing_support::UiInput input(h);
        GameManager* gm = startLevel(h, paintedLevel(kBoard), "gates");
        ASSERT_NE(gm, nullptr);
        c.arrange(gm);
        const auto before = picture(gm);
        input.drag(cellOnScreen(gm, 1, 1), cellOnScreen(gm, 0, 1), 0.05);
        h.stepSeconds(0.15);
        EXPECT_EQ(picture(gm), before);
        EXPECT_EQ(gm->moves, 0);
        Commondata::pause = false;
    }
}

TEST(Swap, TutorialStepTakesOnlyItsPairAndHearsOfItOnlyOnceTheSwapStarts) {
    // Find a tutorial step with a swap to borrow its exchange pair.
    int level = -1, step = -1;
    for (int l = 0; l < game::GuideTypeData::kLevels && level < 0; ++l)
        for (int s = 0; s < game::GuideTypeData::kSteps; ++s)
            if (game::GuideTypeData::guidegamelnewplay_exchangepoint[size_t(l)][size_t(s)][0][0] >= 0) {
                level = l, step = s;
                break;
            }
    ASSERT_GE(level, 0);
    const auto& pair = game::GuideTypeData::guidegamelnewplay_exchangepoint[size_t(level)][size_t(step)];
    const game::CellRef e0{pair[0][0], pair[0][1]}, e1{pair[1][0], pair[1][1]};

    testing_support::Harness h;
    auto board = blankLevel(9, 9);
    board["gameManager"]["eliminatePreStartMatch"] = true;
    GameManager* gm = startLevel(h, board, "tutorial");
    ASSERT_NE(gm, nullptr);
    ASSERT_TRUE(settle(h, gm));
    game::Guidedata::guide_state = true;
    game::Guidedata::current_level = level;
    game::Guidedata::current_guide_level = step;

    // Another pair is refused and the step keeps waiting.
    const game::CellRef other{e0[0] == 0 ? 1 : e0[0] - 1, e0[1]};
    gm->draggedFromHere(e0, other);
    EXPECT_FALSE(game::Guidedata::guide_state_wait);
    // Its own pair, while the step waits for something else: refused.
    game::Guidedata::guide_state_waiting = true;
    gm->draggedFromHere(e1, e0);
    EXPECT_FALSE(game::Guidedata::guide_state_wait);
    game::Guidedata::guide_state_waiting = false;
    // The pair, but a cell is busy: the board refuses, the step still waits.
    gm->board(e0[0], e0[1])->isFalling = true;
    gm->draggedFromHere(e1, e0);
    EXPECT_FALSE(game::Guidedata::guide_state_wait) << "a refused swap is not the taught swap";
    gm->board(e0[0], e0[1])->isFalling = false;
    // In either order, the pair swaps; whether the step is done is known only
    // once the swap stands (below).
    gm->draggedFromHere(e1, e0);
    EXPECT_TRUE(gm->board(e0[0], e0[1])->isFalling) << "the swap is under way";
}

// The taught swap of level 1's first step: one that makes no run glides back
// and leaves the step waiting; the same swap making its run ends the step.
TEST(Swap, ATaughtSwapThatGlidesBackLeavesTheStepWaiting) {
    testing_support::Harness h;
    GameManager* gm = startShippedLevel(h, 1);
    ASSERT_NE(gm, nullptr);
    ASSERT_TRUE(settle(h, gm));
    game::Guidedata::guide_state = true;
    game::Guidedata::guide_state_waiting = false;
    game::Guidedata::guide_state_wait = false;
    game::Guidedata::current_level = 0;
    game::Guidedata::current_guide_level = 0;
    const auto& pair = game::GuideTypeData::guidegamelnewplay_exchangepoint[0][0];
    const game::CellRef e0{pair[0][0], pair[0][1]}, e1{pair[1][0], pair[1][1]};
    // Take the colour of the piece that is taught to move away, so the swap makes no run.
    const std::shared_ptr<game::GamePiece> mover = gm->board(e0[0], e0[1])->piece();
    const int colour = mover->slotNum;
    mover->slotNum = (colour + 1) % gm->NumOfActiveType == gm->board(e1[0], e1[1])->piece()->slotNum ? (colour + 2) % gm->NumOfActiveType
                                                                                                    : (colour + 1) % gm->NumOfActiveType;
    gm->draggedFromHere(e0, e1);
    h.stepSeconds(gm->gemSwitchSpeed + 0.05);
    EXPECT_FALSE(game::Guidedata::guide_state_wait) << "the swap glides back: the step still waits";
    h.stepSeconds(gm->gemSwitchSpeed + 0.5);
    EXPECT_EQ(gm->moves, 0);
    EXPECT_FALSE(game::Guidedata::guide_state_wait);
    ASSERT_EQ(gm->board(e0[0], e0[1])->piece(), mover) << "back in its cell";
    mover->slotNum = colour;
    gm->draggedFromHere(e0, e1);
    h.stepSeconds(gm->gemSwitchSpeed + 0.05);
    EXPECT_TRUE(game::Guidedata::guide_state_wait) << "the taught swap stands";
    EXPECT_EQ(gm->moves, 1);
    game::Guidedata::guide_state = false;
}

TEST(Swap, AFirstTapDoesNotCarryOverIntoTheNextLevel) {
    testing_support::Harness h;
    testing_support::UiInput input(h);
    GameManager* gm = startLevel(h, paintedLevel(kBoard), "tap_before");
    ASSERT_NE(gm, nullptr);
    input.tap(cellOnScreen(gm, 0, 1));
    ASSERT_EQ(Commondata::PieceX, 0);
    gm = startLevel(h, paintedLevel(kBoard), "tap_after");
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(Commondata::PieceX, -1);
    input.tap(cellOnScreen(gm, 1, 1)); // next to the old first tap
    h.stepSeconds(0.5);
    EXPECT_EQ(gm->moves, 0);
    EXPECT_EQ(Commondata::PieceX, 1) << "it is the new level's first tap";
}

namespace {

// Pixels of the tap marker's gold frame drawn on the band along the edges of
// a cell (the candy inside never reaches them).
int goldFramePixels(testing_support::RenderSession& gfx, GameManager* gm, int x, int y) {
    const engine::Vec2 c = cellOnScreen(gm, x, y);
    const engine::Vec2 right = cellOnScreen(gm, x + 1 < gm->boardWidth ? x + 1 : x - 1, y);
    const float half = std::abs(right.x - c.x) / 2;
    int gold = 0;
    for (float d = -half; d <= half; d += 1)
        for (float edge = half - 4; edge <= half; edge += 1)
            for (const engine::Vec2 p : {engine::Vec2{c.x + d, c.y + edge}, engine::Vec2{c.x + d, c.y - edge},
                                         engine::Vec2{c.x + edge, c.y + d}, engine::Vec2{c.x - edge, c.y + d}})
                if (testing_support::RenderSession::isNear(gfx.pixel(p.x, p.y), 0xFFD21AFF, 40)) ++gold;
    return gold;
}

// A neighbour of (x, y) in its row or column, other than `not_`; one the
// piece at (x, y) makes a move with when there is one.
std::pair<int, int> rowOrColumnNeighbour(GameManager* gm, int x, int y, std::pair<int, int> not_) {
    std::pair<int, int> any{-1, -1};
    for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        const int nx = x + dx, ny = y + dy;
        if (nx < 0 || ny < 0 || nx >= gm->boardWidth || ny >= gm->boardHeight || std::pair{nx, ny} == not_) continue;
        game::Board* n = gm->board(nx, ny);
        if (!n->isFilled()) continue;
        const auto partners = swapPartners(gm, gm->board(x, y)), back = swapPartners(gm, n);
        if (std::find(partners.begin(), partners.end(), n) != partners.end() ||
            std::find(back.begin(), back.end(), gm->board(x, y)) != back.end())
            return {nx, ny};
        if (any.first < 0) any = {nx, ny};
    }
    return any;
}

} // namespace

// Level 1 as a player meets it: a drag swaps, the piece the pointer let go
// of is no first tap, so a single tap beside it swaps nothing; two taps still swap.
TEST(Swap, ADragLeavesNoSelectionSoASingleTapAfterItSwapsNothing) {
    testing_support::Harness h;
    testing_support::RenderSession gfx(h);
    testing_support::ScriptedInput input(h);
    GameManager* gm = startShippedLevel(h, 1);
    ASSERT_NE(gm, nullptr);
    ASSERT_TRUE(settle(h, gm));

    // A swap in a row or a column that only the partner's piece completes a
    // run for: the pressed piece glides under the pointer and stays there.
    game::Board *from = nullptr, *to = nullptr;
    for (int x = 0; x < gm->boardWidth && !to; ++x)
        for (int y = 0; y < gm->boardHeight && !to; ++y)
            for (game::Board* p : swapPartners(gm, gm->board(x, y))) {
                const auto back = swapPartners(gm, p);
                if ((p->x() == x || p->y() == y) && std::find(back.begin(), back.end(), gm->board(x, y)) == back.end()) {
                    from = p, to = gm->board(x, y);
                    break;
                }
            }
    ASSERT_TRUE(to) << "level 1 offers a swap";
    const int tx = to->x(), ty = to->y();
    const std::string before = movesShown(gm);
    input.play(testing_support::dragLines(0, cellOnScreen(gm, from->x(), from->y()), cellOnScreen(gm, tx, ty)));
    h.stepSeconds(gm->gemSwitchSpeed + 0.1);
    ASSERT_TRUE(settle(h, gm, 30));
    const std::string afterDrag = movesShown(gm);
    ASSERT_NE(afterDrag, before) << "the drag was a move";
    EXPECT_LT(goldFramePixels(gfx, gm, tx, ty), 4) << "no selection frame stays where the pointer let go";

    const auto [nx, ny] = rowOrColumnNeighbour(gm, tx, ty, {from->x(), from->y()});
    ASSERT_GE(nx, 0);
    input.play(testing_support::tapLine(0, cellOnScreen(gm, nx, ny)));
    h.stepSeconds(1.0);
    EXPECT_EQ(movesShown(gm), afterDrag) << "one tap after a drag selects, it does not swap";
    h.step();
    EXPECT_GT(goldFramePixels(gfx, gm, nx, ny), 20) << "the tapped piece is drawn selected";

    // Two taps on a swap still swap.
    ASSERT_TRUE(settle(h, gm, 30));
    game::Board *a = nullptr, *b = nullptr;
    for (int x = 0; x < gm->boardWidth && !b; ++x)
        for (int y = 0; y < gm->boardHeight && !b; ++y)
            for (game::Board* p : swapPartners(gm, gm->board(x, y)))
                if ((p->x() == x || p->y() == y) && std::abs(p->x() - nx) + std::abs(p->y() - ny) > 1) {
                    a = gm->board(x, y), b = p;
                    break;
                }
    ASSERT_TRUE(b);
    input.play(testing_support::tapLine(0, cellOnScreen(gm, b->x(), b->y())) +
               testing_support::tapLine(0.3, cellOnScreen(gm, a->x(), a->y())));
    h.stepSeconds(gm->gemSwitchSpeed + 0.5);
    EXPECT_NE(movesShown(gm), afterDrag) << "a tap pair swaps";
}
