// A long session in one process: the map and a level in turn, as a player
// goes from the map into a level and back, then to the menu and into the map
// again, a hundred times over ten levels of different boards (1, 11, ... 91,
// each ten times), drawn on the software surface. What must not grow from the first rounds to the last: the heap in
// use, the live scene objects and the CPU of a map frame. Reported: the heap
// and the objects after the first ten rounds (every level seen once: the
// caches kept per level and per picture size have filled) and after the
// last, the heap's growth per round in between, and the mean CPU of a map
// frame in rounds 2 to 10 and in the last ten. Target: no growth (a KB a round at
// most, the allocator's own bookkeeping), a map frame as cheap at the end as
// early. A first visit of a level keeps about 50 KB (pictures at its cell
// size and the like), up to the hundred levels.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <string>

#include "BenchSupport.hpp"
#include "app/GameBoot.hpp"
#include "platform/core/Engine.hpp"
#include "state/Commondata.hpp"

namespace {

constexpr int kRounds = 100, kWarmRounds = 10, kMapFrames = 60;

double heapMegabytes() { return double(mallinfo2().uordblks) / (1024.0 * 1024.0); }

struct Sample {
    double heapMB = 0, objects = 0;
};

void BM_LongSessionMapAndLevels(benchmark::State& state) {
    Sample warm, last;
    bench_support::FrameCosts earlyMap, lateMap;
    for (auto _ : state) {
        testing_support::TempDataFolder folder;
        testing_support::TempPrefs prefs{folder.path()};
        testing_support::RecordedAudio audio;
        testing_support::Harness h;
        testing_support::RenderSession gfx(h);
        game::registerGame(h.engine());
        // Guides count as seen, so that no level waits on a taught swap.
        game::GameDataManager::ensure()->ChangeGuideLevelgameL(game::Commondata::GameTotalLevelNumber);
        h.engine().loadSceneNow("LevelScene");
        h.stepSeconds(2);
        for (int round = 1; round <= kRounds; ++round) {
            h.engine().loadSceneNow(std::to_string((round - 1) % kWarmRounds * 10 + 1));
            h.stepSeconds(2);
            h.engine().loadSceneNow("LevelScene");
            h.stepSeconds(1);
            // Back to the menu (through the loading scene) and into the map again.
            h.engine().loadSceneNow("LoadScene");
            for (int f = 0; f < 300 && h.engine().activeScene().name != "MenuScene"; ++f) h.step();
            h.stepSeconds(0.5);
            h.engine().loadSceneNow("LevelScene");
            h.stepSeconds(1);
            // A map frame's cost over the rounds after the first (cold) one up to
            // the tenth, and over the last ten.
            bench_support::FrameCosts& map = round <= kWarmRounds ? earlyMap : lateMap;
            if (round > 1 && (round <= kWarmRounds || round > kRounds - kWarmRounds))
                for (int f = 0; f < kMapFrames; ++f) map.step(h);
            // The harness keeps every log line; the game itself keeps none.
            h.log().clear();
            if (round == kWarmRounds || round == kRounds) {
                Sample& s = round == kWarmRounds ? warm : last;
                s.heapMB = heapMegabytes();
                s.objects = h.engine().objectCount();
            }
        }
    }
    state.counters["heap_MB_warm"] = warm.heapMB;
    state.counters["heap_MB_last"] = last.heapMB;
    state.counters["heap_growth_KB_per_round"] = (last.heapMB - warm.heapMB) * 1024.0 / (kRounds - kWarmRounds);
    state.counters["objects_warm"] = warm.objects;
    state.counters["objects_last"] = last.objects;
    state.counters["map_frame_ms_early"] = earlyMap.frames ? earlyMap.total / double(earlyMap.frames) : 0;
    state.counters["map_frame_ms_late"] = lateMap.frames ? lateMap.total / double(lateMap.frames) : 0;
    state.counters["peak_MB"] = bench_support::peakMegabytes();
}
BENCHMARK(BM_LongSessionMapAndLevels)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
