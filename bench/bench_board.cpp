// Cost of the board: one full match pass and one move search on a 9 x 9
// board, and a headless level run of 200 valid swaps (time per swap).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "board/Board.hpp"
#include "board/GameManager.hpp"
#include "board/GamePiece.hpp"
#include "board/PieceDefinition.hpp"
#include "board/RunningLevel.hpp"
#include "content/scenes/LevelSceneBuilder.hpp"
#include "harness/Harness.hpp"
#include "level/WinningConditions.hpp"

namespace {

// Level 1 (9 x 9, no run at the start), started, with the goal checks off so
// the level never ends, and settled.
game::GameManager* playLevelOne(testing_support::Harness& h) {
    h.engine().registerScene("1", 3, [] { content::buildLevelScene(content::levelFilePath(1), 1); });
    h.engine().loadSceneNow("1");
    h.step();
    game::GameManager* gm = game::RunningLevel::gm.get();
    if (!gm) return nullptr;
    // The stop comes after the start; in the other order, routines begun by the start would be
    // left running.
    game::WinningConditions::running->startThisGame();
    game::WinningConditions::running->stopAllRoutines();
    // Counting from 1 leaves the type at index 0 with its createdByMatch setting.
    for (size_t k = 1; k < gm->pieceTypes.size(); ++k) gm->pieceTypes[k]->createdByMatch = false;
    // Waits at most 600 frames; if they run out, the manager is returned with checkedPossibleMove
    // still false.
    for (int i = 0; i < 600 && !gm->checkedPossibleMove; ++i) h.step();
    return gm;
}

void BM_MatchPass9x9(benchmark::State& state) {
    testing_support::Harness h;
    game::GameManager* gm = playLevelOne(h);
    if (!gm) return state.SkipWithError("level 1 did not build");
    for (auto _ : state) {
        // Every cell is made active again so that each pass starts from the same flags. This loop
        // is inside the timed part, so its 81 writes count in the result.
        for (int x = 0; x < gm->boardWidth; ++x)
            for (int y = 0; y < gm->boardHeight; ++y) gm->board(x, y)->isActive = true;
        gm->boardChecker();
    }
}
BENCHMARK(BM_MatchPass9x9);

void BM_HintSearch9x9(benchmark::State& state) {
    testing_support::Harness h;
    game::GameManager* gm = playLevelOne(h);
    if (!gm) return state.SkipWithError("level 1 did not build");
    for (auto _ : state) {
        // Both flags are cleared each round, so the search does not start with the last round's
        // marks of being done or under way.
        gm->checkedPossibleMove = false;
        gm->isCheckingPossibleMoves = false;
        gm->detectPossibleMoves();
        benchmark::DoNotOptimize(gm->pickedSuggestion);
    }
}
BENCHMARK(BM_HintSearch9x9);

// The swap that moves the hinted piece into a neighbour where it completes a run.
game::Board* partnerOf(game::GameManager* gm, game::Board* from) {
    using game::Check;
    const std::pair<game::Board*, Check> tries[] = {
        {from->top, Check::UP}, {from->bottom, Check::DOWN}, {from->left, Check::LEFT}, {from->right, Check::RIGHT}};
    // A null neighbour is skipped, and the first fit in the order top, bottom, left, right wins.
    for (const auto& [cell, dir] : tries)
        if (cell && gm->checkThisPosition(cell, from->piece()->slotNum, dir)) return cell;
    return nullptr;
}

void BM_LevelRun200Swaps(benchmark::State& state) {
    for (auto _ : state) {
        testing_support::Harness h(4242);
        h.setFrameSeconds(1.0 / 30.0);
        game::GameManager* gm = playLevelOne(h);
        if (!gm) return state.SkipWithError("level 1 did not build");
        int swaps = 0;
        // The clock starts once the level is built and settled, so ms_per_swap leaves that out,
        // though the benchmark's own time includes it.
        const auto start = std::chrono::steady_clock::now();
        // guard also counts waiting frames and hints without a partner, so a run may end with
        // fewer than 200 swaps; the figures below use the number reached.
        for (int guard = 0; swaps < 200 && guard < 2000; ++guard) {
            if (gm->isCheckingPossibleMoves || !gm->checkedPossibleMove || !gm->pickedSuggestion) {
                h.step();
                continue;
            }
            game::Board* to = partnerOf(gm, gm->pickedSuggestion);
            if (!to) {
                gm->notifyBoardHasChanged();
                continue;
            }
            gm->draggedFromHere(gm->pickedSuggestion->arrayRef, to->arrayRef);
            ++swaps;
            // Waits up to 600 frames (20 s at 1/30 s) and ends early once a new search is under
            // way. A set checkedPossibleMove may still date from before the swap, so it ends the
            // wait only from the twelfth step (i = 11) on.
            for (int i = 0; i < 30 * 20 && (gm->checkedPossibleMove || !gm->isCheckingPossibleMoves); ++i) {
                h.step();
                if (gm->checkedPossibleMove && i > 10) break;
            }
        }
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.counters["swaps"] = swaps;
        state.counters["ms_per_swap"] = swaps ? ms / swaps : 0;
    }
}
BENCHMARK(BM_LevelRun200Swaps)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
