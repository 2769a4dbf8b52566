// A level scene's frame while the board cascades: logic only and with the
// software surface drawing it, and the process's peak memory while a level
// runs.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

#include "board/Board.hpp"
#include "board/GameManager.hpp"
#include "board/QelUtils.hpp"
#include "content/scenes/LevelHud.hpp"
#include "content/scenes/LevelSceneBuilder.hpp"
#include "harness/Harness.hpp"
#include "harness/RecordedAudio.hpp"
#include "harness/RenderHarness.hpp"
#include "harness/TempPrefs.hpp"
#include "platform/core/Random.hpp"
#include "state/GameDataManager.hpp"

namespace {

// The process's peak resident memory in kB (VmHWM), 0 where it cannot be read.
double peakKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6));
    return 0;
}

// Level 2 running, with its intro done.
struct RunningLevel {
    testing_support::TempDataFolder folder;
    testing_support::TempPrefs prefs{folder.path()};
    testing_support::RecordedAudio audio;
    testing_support::Harness h;
    std::unique_ptr<testing_support::RenderSession> gfx;

    explicit RunningLevel(bool draw) {
        if (draw) gfx = std::make_unique<testing_support::RenderSession>(h);
        game::GameDataManager::ensure();
        content::registerLevelScenes(h.engine(), 1, 5);
        content::registerMapPlaceholderScene(h.engine());
        h.engine().loadSceneNow("2");
        h.stepSeconds(2);
    }
    game::GameManager* gm() { return game::QelUtils::gm.get(); }

    // Keeps the board cascading: once it has settled, a row is blown away.
    void keepCascading() {
        game::GameManager* g = gm();
        if (!g || !g->checkedPossibleMove) return;
        const int y = engine::Random::range(0, g->boardHeight);
        for (int x = 0; x < g->boardWidth; ++x) g->board(x, y)->forceDestroyBox();
    }
};

void runCascadeFrames(benchmark::State& state, bool draw) {
    RunningLevel level(draw);
    if (!level.gm()) {
        state.SkipWithError("level 2 did not build");
        return;
    }
    for (auto _ : state) {
        level.keepCascading();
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
        RunningLevel level(false);
        for (int i = 0; i < 60 * 60; ++i) {
            level.keepCascading();
            level.h.step();
        }
    }
    state.counters["peak_kB"] = peakKilobytes();
}
BENCHMARK(BM_LevelPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
