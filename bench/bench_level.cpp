// A level scene's frame while the board cascades: logic only and with the
// software surface drawing it, and the process's peak memory while a level
// runs.
#include <benchmark/benchmark.h>

#include "BenchSupport.hpp"

namespace {

using bench_support::Drawing;
using bench_support::Level;

double peakKilobytes() { return bench_support::peakMegabytes() * 1024; }

// Keeps the board cascading: once it has settled, a row is blown away.
void keepCascading(Level& level) {
    game::GameManager* g = level.gm();
    if (!g || !g->checkedPossibleMove) return;
    const int y = engine::Random::range(0, g->boardHeight);
    for (int x = 0; x < g->boardWidth; ++x) g->board(x, y)->forceDestroyBox();
}

void runCascadeFrames(benchmark::State& state, bool draw) {
    Level level(2, draw ? Drawing::Surface : Drawing::NullList);
    if (!level.gm()) {
        state.SkipWithError("level 2 did not build");
        return;
    }
    for (auto _ : state) {
        keepCascading(level);
        level.h.step();
    }
    state.counters["peak_kB"] = peakKilobytes();
}

void BM_LevelCascadeFrameLogic(benchmark::State& state) { runCascadeFrames(state, false); }
BENCHMARK(BM_LevelCascadeFrameLogic)->Unit(benchmark::kMicrosecond);

void BM_LevelCascadeFrameSoftwareDrawing(benchmark::State& state) { runCascadeFrames(state, true); }
BENCHMARK(BM_LevelCascadeFrameSoftwareDrawing)->Unit(benchmark::kMillisecond);

// Peak memory after a minute of game time in a level (one iteration).
void BM_LevelPeakMemory(benchmark::State& state) {
    for (auto _ : state) {
        Level level(2, Drawing::NullList);
        for (int i = 0; i < 60 * 60; ++i) {
            keepCascading(level);
            level.h.step();
        }
    }
    state.counters["peak_kB"] = peakKilobytes();
}
BENCHMARK(BM_LevelPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
