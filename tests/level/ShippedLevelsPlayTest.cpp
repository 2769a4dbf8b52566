// Every shipped level played from its intro to its result by valid swaps, as
// a player would make them, over several seeds: the level always ends, and a
// level whose shown targets are all complete is never lost.
#include "tests/level/LevelTestSupport.hpp"
#include "game_harness/Tutorials.hpp"

#include "platform/core/Random.hpp"
#include "tests/board/PlaySupport.hpp"

using namespace level_tests;

namespace {

struct Outcome {
    bool ended = false, won = false, offered = false, targetsDone = false;
    int moves = 0, movesLeft = 0;
    std::string targets;
};

class ShippedLevelPlay : public LevelTest, public ::testing::WithParamInterface<int> {
protected:
    // Every target row the HUD shows is complete (the colour counts of the
    // shipped levels' only target kind).
    bool shownTargetsComplete(std::string& summary) {
        bool all = true;
        summary.clear();
        for (const auto& row : gum()->typeList) {
            const int kind = row[0], index = row[1];
            const int got = kind == 1 ? gm()->matchCount[size_t(index)] : 0;
            const int need = kind == 1 ? wc()->numToGet[size_t(index)] : 1;
            all = all && kind == 1 && got >= need;
            summary += std::to_string(got) + "/" + std::to_string(need) + " ";
        }
        return all;
    }

    Outcome play(int level, double limitSeconds) {
        Outcome o;
        testing_support::UiInput input(h());
        testing_support::skipTutorials(); // the taught swaps are played by the tutorial's own tests
        if (!openAndStart(level)) return o;
        for (double t = 0; t < limitSeconds; t += h().frameSeconds()) {
            if (gm()->gameState == game::GameState::GameOver || shown(gum()->buyMorePanel) || shown(gum()->monsterwon) ||
                shown(gum()->timeboontrigger)) {
                o.ended = true;
                break;
            }
            if (gm()->gameState == game::GameState::GameActive && gm()->canMove && gm()->checkedPossibleMove &&
                gm()->pickedSuggestion) {
                game::Board* from = gm()->pickedSuggestion;
                game::Board* to = nullptr;
                if (board_tests::findSwap(gm(), from, to)) {
                    input.drag(cellOnScreen(from->x(), from->y()), cellOnScreen(to->x(), to->y()), 0.15);
                    h().stepSeconds(0.3);
                    continue;
                }
                gm()->notifyBoardHasChanged(); // a hint this bot cannot read: look again
            }
            h().step();
        }
        o.offered = shown(gum()->buyMorePanel) || shown(gum()->monsterwon) || shown(gum()->timeboontrigger);
        o.won = gm()->gameState == game::GameState::GameOver && wc()->isPlayerWon();
        o.moves = gm()->moves;
        o.movesLeft = wc()->allowedMoves - gm()->moves;
        o.targetsDone = shownTargetsComplete(o.targets);
        return o;
    }
};

} // namespace

TEST_P(ShippedLevelPlay, EndsAndIsNeverLostWithEveryShownTargetComplete) {
    const int level = GetParam();
    h().setFrameSeconds(0.05); // coarse frames: the board's own waits are longer
    int wins = 0;
    for (uint32_t seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE("level " + std::to_string(level) + ", seed " + std::to_string(seed));
        engine::Random::seed(seed * 7919u + uint32_t(level));
        const Outcome o = play(level, 400);
        ASSERT_TRUE(o.ended) << "the level never reached a result; targets " << o.targets;
        if (!o.won) {
            EXPECT_FALSE(o.targetsDone) << "lost with every shown target complete (" << o.targets << "), " << o.moves
                                        << " moves made" << (o.offered ? ", offered a continue" : "");
        }
        if (o.won) {
            EXPECT_TRUE(o.targetsDone) << "won without the shown targets: " << o.targets;
            ++wins;
        }
        h().engine().loadSceneNow("LevelScene");
        h().step();
    }
    RecordProperty("wins", wins);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelPlay, ::testing::Values(1, 2, 3, 4, 5));
