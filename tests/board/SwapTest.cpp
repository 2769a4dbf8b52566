// Swaps by drag and by two taps, the swap back of a bad swap, and the gates
// in front of a swap.
#include <gtest/gtest.h>

#include "board/QelRelay.hpp"
#include "board/SubBoardPanel.hpp"
#include "game_harness/KindNumbers.hpp"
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
    if (!gm->DianjiTishikuang || !gm->DianjiTishikuang->activeSelf()) return false;
    const engine::Vec3 p = gm->DianjiTishikuang->transform().position();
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
    game::QelRelay::dlgOnPieceClick.push_back([&](int x, int y) { clicks.emplace_back(x, y); });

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
    EXPECT_FALSE(gm->DianjiTishikuang->activeSelf()) << "the marker goes with the swap";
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
