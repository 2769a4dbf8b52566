// The end of a level waits for its board: whatever the outcome, the result is
// decided and shown on a board at rest.
#include "tests/board/PlaySupport.hpp"
#include "tests/level/LevelTestSupport.hpp"

using namespace level_tests;

namespace {

// The swap of (2, 1) and (3, 1) makes three blues, which meets the colour
// target; the striped pieces asked for beside it are never made. The long
// landing pause keeps the refill going well past the end's first second.
json lostWhileFalling() {
    json level = paintedLevel(7, kOneSwapBoard,
                              {{"isMaxMovesGame", true}, {"allowedMoves", 5}, {"isGetTypesGame", true}, {"typeEndsGame", true},
                               {"numToGet", {3, 0, 0}}, {"scoreToReach", 1}, {"isCollectSpecialHV", true}, {"SpecialHVNeed", 5}});
    level["gameManager"]["gravityDelayTime"] = 3;
    return level;
}

} // namespace

TEST_F(LevelTest, ALevelEndedByOneOfItsGoalsShowsItsResultOnABoardAtRest) {
    addFixtureLevel(lostWhileFalling());
    testing_support::UiInput input(h());
    ASSERT_NE(openAndStart(7), nullptr);
    swap(input, 2, 1, 1, 0);
    ASSERT_TRUE(stepUntil([&] { return wc()->isGameOver; }, 5)) << "the colour target ends the level";
    ASSERT_TRUE(stepUntil([&] { return shown(gum()->GameLosePanel) || shown(gum()->GameWinPanel); }, 60));
    EXPECT_TRUE(shown(gum()->GameLosePanel)) << "the striped pieces are still missing";
    EXPECT_EQ(board_tests::unsettled(gm()), "") << "the board's passes stop with the result";
    for (const game::Board* b : gm()->cells()) EXPECT_TRUE(b->isFilled()) << "refilled: " << b->x() << "," << b->y();
}
