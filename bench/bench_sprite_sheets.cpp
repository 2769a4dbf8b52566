// Start-up cost of the art: every shipped sprite set made into textures on the
// software surface, read from the build's packed sheets, and rasterised from
// its SVG files as the game did before the sheets (and still does when a sheet
// is missing or stale). BM_StartUpToFirstFrame measures the whole program.
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "harness/Harness.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/render/SpriteSheetIndex.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

void loadEverySet(benchmark::State& state, bool fromSheets) {
    testing_support::Harness h;
    Log::setEcho(false);
    double cpu = 0;
    int sprites = 0;
    for (auto _ : state) {
        GraphicsOptions o;
        if (!fromSheets) o.sheetDir.clear();
        Graphics& g = Graphics::init(h.engine(), BackendKind::Software, o);
        const double c0 = cpuMs();
        sprites = 0;
        for (const auto& e : fs::directory_iterator(g.sprites().artDir()))
            if (e.is_directory()) sprites += int(g.sprites().names(e.path().filename().string()).size());
        cpu += cpuMs() - c0;
    }
    Graphics::shutdown();
    Log::setEcho(true);
    if (fromSheets && h.log().contains("The sprite sheet of the set")) state.SkipWithError("a sheet is missing or stale");
    state.counters["cpu_ms"] = cpu / double(state.iterations());
    state.counters["sprites"] = sprites;
}

void BM_StartUpArtFromSheets(benchmark::State& s) { loadEverySet(s, true); }
void BM_StartUpArtRasterised(benchmark::State& s) { loadEverySet(s, false); }
BENCHMARK(BM_StartUpArtFromSheets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpArtRasterised)->Unit(benchmark::kMillisecond);

} // namespace
