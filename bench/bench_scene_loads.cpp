// What a change of scene costs in a window with SDL's software renderer (needs
// a display: run under Xvfb): the map and level 5 loaded in turn, as the game
// goes from the map into a level and back. Each load is requested in a frame,
// as a button's handler would; the figures are that frame (the old scene goes
// and the new one is built at its end) and the three frames after it (the
// first draws everything new), each the mean over the loads, and the worst of
// any of them. The first visit of each scene, which also makes the pictures of
// every sprite set it shows for the first time, is reported on its own (cold_);
// the warm ones also each way (level_: into the level, map_: into the map).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "BenchSupport.hpp"
#include "app/GameBoot.hpp"
#include "platform/core/Engine.hpp"

namespace {

constexpr int kFrames = 4; // the frame of the request and three after it

struct LoadCosts {
    double sum[kFrames] = {}, worst = 0;
    long loads = 0;

    // One frame, timed (never inlined: callgrind --toggle-collect can count it alone).
    [[gnu::noinline]] void step(testing_support::Harness& h, int frame) {
        const double c0 = bench_support::processCpuMs();
        h.step();
        const double c = bench_support::processCpuMs() - c0;
        sum[frame] += c;
        worst = std::max(worst, c);
    }
    void load(testing_support::Harness& h, const std::string& scene) {
        h.engine().loadScene(scene);
        for (int f = 0; f < kFrames; ++f) step(h, f);
        ++loads;
    }
    void report(benchmark::State& state, const std::string& prefix) const {
        const double n = loads > 0 ? double(loads) : 1;
        const char* names[kFrames] = {"load_ms", "first_ms", "second_ms", "third_ms"};
        for (int f = 0; f < kFrames; ++f) state.counters[prefix + names[f]] = sum[f] / n;
        state.counters[prefix + "worst_ms"] = worst;
    }
};

void BM_SceneLoadsWindow(benchmark::State& state) {
    testing_support::TempDataFolder folder;
    testing_support::TempPrefs prefs{folder.path()};
    testing_support::RecordedAudio audio;
    testing_support::Harness h;
    testing_support::RenderSession gfx{h, engine::BackendKind::Window};
    if (engine::Graphics::get().kind() != engine::BackendKind::Window) return state.SkipWithError("no display: run under xvfb-run");
    game::registerGame(h.engine());
    h.engine().loadSceneNow("LevelScene");
    h.stepSeconds(2);
    LoadCosts cold, warm, intoLevel, intoMap;
    bool toLevel = true;
    for (auto _ : state) {
        const bool isCold = cold.loads < 2;
        LoadCosts& costs = isCold ? cold : toLevel ? intoLevel : intoMap;
        costs.load(h, toLevel ? std::string("5") : std::string("LevelScene"));
        state.PauseTiming();
        h.stepSeconds(1); // the new scene settles (untimed)
        state.ResumeTiming();
        toLevel = !toLevel;
    }
    cold.report(state, "cold_");
    // The warm loads together, and each way on its own.
    for (const LoadCosts* way : {&intoLevel, &intoMap}) {
        for (int f = 0; f < kFrames; ++f) warm.sum[f] += way->sum[f];
        warm.worst = std::max(warm.worst, way->worst);
        warm.loads += way->loads;
    }
    warm.report(state, "");
    intoLevel.report(state, "level_");
    intoMap.report(state, "map_");
    state.counters["peak_MB"] = bench_support::peakMegabytes();
}
// BENCH_LOADS=N: N loads (12 by default; two of them cold).
BENCHMARK(BM_SceneLoadsWindow)->Unit(benchmark::kMillisecond)->Apply([](benchmark::internal::Benchmark* b) {
    const char* n = std::getenv("BENCH_LOADS");
    b->Iterations(n ? std::max(3, std::atoi(n)) : 12);
});

} // namespace
