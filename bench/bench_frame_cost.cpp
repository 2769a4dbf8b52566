// What a frame costs against the targets: a level standing still and at its
// busiest (a cascade every moment, effects, fly-ups, the full HUD) drawn in a
// window with SDL's software renderer (needs a display: run under Xvfb, see
// tools/measure-frames.sh) and on the software surface; the logic alone; a
// 30-move level played by valid swaps without drawing, as a multiple of real
// time; the start-up of the real program to its first frame. Each reports
// milliseconds, the share of a 16.7 ms frame and the peak resident memory.
//
// Targets: every window frame <= 1 ms (bench_moving_frames.cpp has the frames
// where much moves); logic <= 0.2 ms; play without drawing >= 300 times real
// time; start-up <= 250 ms of CPU; memory <= 80 MB in every mode.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.hpp"
#include "harness/UiInput.hpp"
#include "tests/board/PlaySupport.hpp"

extern char** environ;

namespace {

using bench_support::Drawing;
using bench_support::FrameCosts;
using bench_support::Level;
using bench_support::peakMegabytes;

// A level that reaches its result (the blasts win it) is built anew, untimed.
void levelFrames(benchmark::State& state, Drawing drawing, bool busy) {
    auto level = std::make_unique<Level>(5, drawing);
    if (!level->gm()) return state.SkipWithError("level 5 did not build");
    if (drawing == Drawing::Window && !level->windowed()) return state.SkipWithError("no display: run under xvfb-run");
    // Three seconds first: the first blasts' texts and pictures are made once.
    for (int i = 0; i < 180; ++i) {
        if (busy) level->keepBusy();
        level->h.step();
    }
    FrameCosts costs;
    int blasts = 0, rebuilt = 0;
    for (auto _ : state) {
        if (!level->gm() || level->gm()->gameState == game::GameState::GameOver) {
            state.PauseTiming();
            blasts += level->blasts;
            level.reset();
            level = std::make_unique<Level>(5, drawing);
            ++rebuilt;
            state.ResumeTiming();
        }
        if (busy) level->keepBusy();
        costs.step(level->h);
    }
    blasts += level->blasts;
    costs.report(state);
    if (busy) state.counters["blasts_per_s"] = blasts / (double(state.iterations()) / 60);
    state.counters["levels"] = rebuilt + 1;
}

void BM_FrameStillWindow(benchmark::State& s) { levelFrames(s, Drawing::Window, false); }
void BM_FrameBusiestWindow(benchmark::State& s) { levelFrames(s, Drawing::Window, true); }
void BM_FrameStillSurface(benchmark::State& s) { levelFrames(s, Drawing::Surface, false); }
void BM_FrameBusiestSurface(benchmark::State& s) { levelFrames(s, Drawing::Surface, true); }
void BM_FrameBusiestLogicNullList(benchmark::State& s) { levelFrames(s, Drawing::NullList, true); }
void BM_FrameBusiestLogicNoDraw(benchmark::State& s) { levelFrames(s, Drawing::None, true); }
BENCHMARK(BM_FrameStillWindow)->Apply(bench_support::frames);
BENCHMARK(BM_FrameBusiestWindow)->Apply(bench_support::frames);
BENCHMARK(BM_FrameStillSurface)->Apply(bench_support::frames);
BENCHMARK(BM_FrameBusiestSurface)->Apply(bench_support::frames);
BENCHMARK(BM_FrameBusiestLogicNullList)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameBusiestLogicNoDraw)->Unit(benchmark::kMicrosecond);

// Level 5 (30 moves) played to its end by valid swaps, 1/60 s frames, nothing drawn.
void BM_PlayThirtyMovesWithoutDrawing(benchmark::State& state) {
    double played = 0, spent = 0;
    int moves = 0;
    for (auto _ : state) {
        Level level(5, Drawing::None);
        if (!level.gm()) return state.SkipWithError("level 5 did not build");
        testing_support::UiInput input(level.h);
        // The input harness starts a null back end of its own, with its draw pass on.
        engine::Graphics::get().setDrawPassEnabled(false);
        const auto start = std::chrono::steady_clock::now();
        double t = 0;
        for (; t < 600 && level.gm()->gameState != game::GameState::GameOver; t += level.h.frameSeconds()) {
            game::GameManager* gm = level.gm();
            if (gm->gameState == game::GameState::GameActive && gm->canMove && gm->checkedPossibleMove && gm->pickedSuggestion) {
                game::Board* from = gm->pickedSuggestion;
                game::Board* to = nullptr;
                if (board_tests::findSwap(gm, from, to)) {
                    input.drag(board_tests::cellOnScreen(gm, from->x(), from->y()), board_tests::cellOnScreen(gm, to->x(), to->y()), 0.15);
                    t += 0.15;
                    continue;
                }
                gm->notifyBoardHasChanged();
            }
            level.h.step();
        }
        spent += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        played += t;
        moves += level.gm()->moves;
    }
    state.counters["x_real_time"] = spent > 0 ? played / spent : 0;
    state.counters["moves"] = double(moves) / double(state.iterations());
    state.counters["game_s"] = played / double(state.iterations());
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_PlayThirtyMovesWithoutDrawing)->Iterations(3)->Unit(benchmark::kMillisecond);

#ifdef GAME_APP_PATH
// The program itself, from its start to its first drawn frame of level 5 (and
// out again): CPU and peak memory of the child process, as the system counts them.
void BM_StartUpToFirstFrame(benchmark::State& state) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / ("bench_start_" + std::to_string(::getpid()));
    double cpu = 0, peak = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        const std::string dataArg = data.string();
        std::vector<const char*> argv = {GAME_APP_PATH, "--headless", "--level", "5", "--frames", "1", "--data-dir", dataArg.c_str(), nullptr};
        posix_spawn_file_actions_t io;
        posix_spawn_file_actions_init(&io);
        posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const int rc = posix_spawn(&pid, GAME_APP_PATH, &io, nullptr, const_cast<char* const*>(argv.data()), environ);
        posix_spawn_file_actions_destroy(&io);
        if (rc != 0) return state.SkipWithError("the game could not be started");
        int status = 0;
        rusage use{};
        wait4(pid, &status, 0, &use);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return state.SkipWithError("the game failed");
        cpu += use.ru_utime.tv_sec + use.ru_utime.tv_usec / 1e6 + use.ru_stime.tv_sec + use.ru_stime.tv_usec / 1e6;
        peak = std::max(peak, use.ru_maxrss / 1024.0);
    }
    std::filesystem::remove_all(data);
    state.counters["cpu_ms"] = cpu / double(state.iterations()) * 1000;
    state.counters["peak_MB"] = peak;
}
BENCHMARK(BM_StartUpToFirstFrame)->Iterations(3)->Unit(benchmark::kMillisecond);
#endif

} // namespace
