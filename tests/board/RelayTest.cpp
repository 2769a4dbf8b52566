// The relay's fan-out order and its taps.
#include <gtest/gtest.h>

#include "board/BoardPanel.hpp"
#include "board/BoardRelay.hpp"
#include "board/SubBoardPanel.hpp"
#include "game_harness/KindNumbers.hpp"
#include "kinds/panels/BasicPanel.hpp"
#include "kinds/walls/WallSubPanel.hpp"
#include "state/Commondata.hpp"
#include "tests/board/PlaySupport.hpp"

using namespace board_tests;
using game::GameManager;

namespace {

// Borrowed pointer to the running test's list. The listeners write nothing while it is null, and a
// test has to set it back to null before its vector goes out of scope, or a later call would write
// into a dead vector.
std::vector<std::string>* gHeard = nullptr;

// Each callback finds its cell through the panel's master and adds one line such as "panel 0,1".
// The order of the list is therefore the order of the calls, and the text tells a move from a
// click.
class ListeningPanel : public game::BasicPanel {
public:
    void onPlayerMove(game::BoardPanel* bp) override { note("panel", bp->master); }
    void onBoardStabilize(game::BoardPanel* bp) override { note("panel", bp->master); }
    void onPanelClicked(game::BoardPanel* bp) override { note("panel click", bp->master); }
    static void note(const std::string& who, const game::Board* b) {
        if (gHeard) gHeard->push_back(who + " " + std::to_string(b->x()) + "," + std::to_string(b->y()));
    }
};

class ListeningPiece : public game::PieceDefinition {
public:
    // Always false, so this kind never claims a match and can stand on the board purely as a
    // listener.
    bool matchConditions(int, int, std::vector<game::Board*>&, std::vector<game::Board*>&, std::vector<game::Board*>&,
                         std::vector<game::Board*>&) override {
        return false;
    }
    void onPlayerMove(game::Board* b) override { ListeningPanel::note("piece", b); }
    void onBoardStabilize(game::Board* b) override { ListeningPanel::note("piece", b); }
    void onPieceClicked(game::GamePiece* gp) override { ListeningPanel::note("piece click", gp->master); }
};

// Notes no coordinates, so a wall that was called twice would show up as a second "wall" entry.
class ListeningWall : public game::WallSubPanel {
public:
    void onPlayerMove(game::SubBoardPanel*) override {
        if (gHeard) gHeard->push_back("wall");
    }
};

} // namespace

TEST(Relay, MoveGoesToFilledPiecesAndEveryPanelCellByCellThenToWallsThenHooks) {
    testing_support::Harness h;
    GameManager* gm = buildFixture(h, paintedLevel({"012", "234"}), "relay"); // the third column stays silent
    ASSERT_NE(gm, nullptr);
    std::vector<std::string> heard;
    gHeard = &heard;
    auto* panel = gm->panelManager->addComponent<ListeningPanel>();
    auto* piece = gm->pieceManager->addComponent<ListeningPiece>();
    auto* wall = gm->subPanelManager->addComponent<ListeningWall>();
    // Only columns 0 and 1 get the listeners. Both callbacks of a cell end up in the same list,
    // which lets the test check their order within the cell as well as between cells.
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 2; ++y) {
            gm->board(x, y)->panel->setType(panel, 0);
            gm->board(x, y)->piece()->pd = piece;
        }
    gm->board(1, 0)->piece()->pd = nullptr; // an empty cell: its panel still hears
    gm->subPanelH(1, 1, 0)->setType(wall, 1);
    game::BoardRelay::dlgOnPlayerMove.push_back([&] { heard.push_back("hook"); });

    game::BoardRelay::onPlayerMove();
    // Cells go column by column, with y running inside x, and a piece comes before the panel of
    // its own cell. Cell 1,0 has no piece definition and adds only its panel. That makes three
    // pieces and four panels, followed by the wall and then the hook.
    EXPECT_EQ(heard, (std::vector<std::string>{"piece 0,0", "panel 0,0", "piece 0,1", "panel 0,1", "panel 1,0", "piece 1,1",
                                               "panel 1,1", "wall", "hook"}));

    // Drops the move entries, so the next comparison covers the clicks alone.
    heard.clear();
    game::BoardRelay::onPieceClick(0, 1);
    game::BoardRelay::onPieceClick(1, 0); // the cell's piece is gone: only its panel hears
    EXPECT_EQ(heard, (std::vector<std::string>{"piece click 0,1", "panel click 0,1", "panel click 1,0"}));
    gHeard = nullptr;
}

TEST(Relay, ATapOnTheObjectOfADestroyedPieceDoesNothing) {
    testing_support::Harness h;
    testing_support::UiInput input(h);
    GameManager* gm = startLevel(h, paintedLevel({"012", "340", "123"}), "tap_gone");
    ASSERT_NE(gm, nullptr);
    int clicks = 0;
    game::BoardRelay::dlgOnPieceClick.push_back([&](int, int) { ++clicks; });
    gm->board(1, 1)->piece()->destroy(); // its object stays on screen for the removal hold
    // The tap lands where the destroyed piece's object is still shown, so it is the piece's state
    // and not a missing object that has to stop it.
    input.tap(cellOnScreen(gm, 1, 1));
    EXPECT_EQ(clicks, 0);
    // Besides the hook staying silent, no column may be left recorded as the tapped one.
    EXPECT_EQ(game::Commondata::PieceX, -1);
}

// A cell that holds only a panel (here a jelly block, which takes no piece)
// hears a tap on it; a cell with a piece hears it through the piece.
TEST(Relay, ATapOnACellThatHoldsOnlyAPanelReachesTheRelay) {
    testing_support::Harness h;
    testing_support::UiInput input(h);
    auto level = paintedLevel({"012", "340", "123"});
    const int kJelly = testing_support::panelKind("JellyPanel");
    // The kind and its strength sit in two parallel arrays, so both are written at the same cell
    // index.
    level["layout"]["panelArray"][cellIndex(level, 2, 2)] = kJelly;
    level["layout"]["pStrength"][cellIndex(level, 2, 2)] = 1;
    GameManager* gm = startLevel(h, level, "tap_panel");
    ASSERT_NE(gm, nullptr);
    // Guards the setup: with a piece in the cell, the tap would arrive through that piece and the
    // panel-only path would go untested.
    ASSERT_FALSE(gm->board(2, 2)->isFilled());
    std::vector<std::pair<int, int>> panelTaps;
    game::BoardRelay::dlgOnPanelClick.push_back([&](int x, int y) { panelTaps.push_back({x, y}); });
    input.tap(cellOnScreen(gm, 2, 2));
    input.tap(cellOnScreen(gm, 0, 0));
    // Comparing the whole list also checks that each tap is reported exactly once and in the order
    // it was made.
    EXPECT_EQ(panelTaps, (std::vector<std::pair<int, int>>{{2, 2}, {0, 0}}));
}
