#pragma once
// What the frame benchmarks share: a shipped level run in the harness and
// drawn as asked, the process's CPU clock and peak memory, and the figures
// each frame benchmark reports.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "board/Board.hpp"
#include "board/GameManager.hpp"
#include "board/RunningLevel.hpp"
#include "content/scenes/LevelHud.hpp"
#include "content/scenes/LevelSceneBuilder.hpp"
#include "harness/Harness.hpp"
#include "harness/RecordedAudio.hpp"
#include "harness/RenderHarness.hpp"
#include "harness/TempPrefs.hpp"
#include "platform/core/Random.hpp"
#include "platform/render/Graphics.hpp"
#include "state/GameDataManager.hpp"

namespace bench_support {

constexpr double kFrameMs = 1000.0 / 60.0;

inline double peakMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;
    return 0;
}

// CPU of the whole process (SDL's threads and the window system's calls included).
inline double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

enum class Drawing { None, NullList, Surface, Window };

// Level `n` running (with its intro done, unless asked not to wait), drawn as asked.
struct Level {
    testing_support::TempDataFolder folder;
    testing_support::TempPrefs prefs{folder.path()};
    testing_support::RecordedAudio audio;
    testing_support::Harness h;
    std::unique_ptr<testing_support::RenderSession> gfx;

    Level(int n, Drawing drawing, bool waitForIntro = true) {
        if (drawing == Drawing::Surface) gfx = std::make_unique<testing_support::RenderSession>(h);
        if (drawing == Drawing::Window) gfx = std::make_unique<testing_support::RenderSession>(h, engine::BackendKind::Window);
        game::GameDataManager::ensure();
        content::registerLevelScenes(h.engine(), 1, 5);
        content::registerMapPlaceholderScene(h.engine());
        h.engine().loadSceneNow(std::to_string(n));
        if (drawing == Drawing::None) engine::Graphics::get().setDrawPassEnabled(false);
        if (!waitForIntro) return;
        for (int i = 0; i < 600 && gm() && gm()->gameState == game::GameState::GamePending; ++i) h.step();
        h.stepSeconds(1);
    }
    game::GameManager* gm() { return game::RunningLevel::gm.get(); }
    bool windowed() const { return engine::Graphics::get().kind() == engine::BackendKind::Window; }

    int blasts = 0;
    // Never lets the board rest: each time it settles, a row and a column go.
    void keepBusy() {
        game::GameManager* g = gm();
        if (!g || !g->checkedPossibleMove) return;
        ++blasts;
        const int y = engine::Random::range(0, g->boardHeight), x0 = engine::Random::range(0, g->boardWidth);
        for (int x = 0; x < g->boardWidth; ++x) g->board(x, y)->forceDestroyBox();
        for (int yy = 0; yy < g->boardHeight; ++yy)
            if (yy != y) g->board(x0, yy)->forceDestroyBox();
    }
};

// CPU of the calling thread alone.
inline double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The page faults the calling thread has taken so far: minor (a page first
// touched, memory the system hands out afresh) and major (read from disk).
struct PageFaults {
    long minor = 0, major = 0;
};
inline PageFaults threadPageFaults() {
    rusage use{};
    getrusage(RUSAGE_THREAD, &use);
    return {use.ru_minflt, use.ru_majflt};
}

// The CPU of each measured frame: the mean and the worst one. With
// BENCH_FRAME_LOG=FILE every frame's process and main-thread CPU and the main
// thread's minor and major page faults are appended to FILE ("frame
// process_ms thread_ms minor_faults major_faults"; run one case at a time), to
// tell which frames are heavy, whether another thread made them so and
// whether fresh memory did (a page first touched costs CPU that counting
// instructions does not show).
struct FrameCosts {
    double total = 0, worst = 0;
    long frames = 0;
    struct Cost {
        float process, thread;
        long minorFaults, majorFaults;
    };
    std::vector<Cost> log;

    FrameCosts() {
        if (std::getenv("BENCH_FRAME_LOG")) log.reserve(1 << 16);
    }

    // One frame of `h`, timed (never inlined: callgrind --toggle-collect can count its instructions alone).
    // The page faults are read only while logging, keeping the counted instructions as they were.
    [[gnu::noinline]] void step(testing_support::Harness& h) {
        const bool logging = log.capacity() > log.size();
        const PageFaults f0 = logging ? threadPageFaults() : PageFaults{};
        const double c0 = processCpuMs(), t0 = threadCpuMs();
        h.step();
        const double c = processCpuMs() - c0, t = threadCpuMs() - t0;
        total += c;
        worst = std::max(worst, c);
        ++frames;
        if (!logging) return;
        const PageFaults f = threadPageFaults();
        log.push_back({float(c), float(t), f.minor - f0.minor, f.major - f0.major});
    }
    void report(benchmark::State& state) const {
        const double per = frames > 0 ? total / double(frames) : 0;
        state.counters["ms"] = per;
        state.counters["worst_ms"] = worst;
        state.counters["frame_%"] = per / kFrameMs * 100;
        state.counters["peak_MB"] = peakMegabytes();
        if (const char* file = std::getenv("BENCH_FRAME_LOG")) {
            std::ofstream out(file, std::ios::app);
            for (size_t i = 0; i < log.size(); ++i)
                out << i << ' ' << log[i].process << ' ' << log[i].thread << ' ' << log[i].minorFaults << ' '
                    << log[i].majorFaults << '\n';
        }
    }
};

// BENCH_FRAMES=N runs a frame benchmark for exactly N frames (for callgrind,
// whose instruction counts do not depend on the machine's load).
inline void frames(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond);
    if (const char* n = std::getenv("BENCH_FRAMES")) b->Iterations(std::max(1, std::atoi(n)));
}

} // namespace bench_support
