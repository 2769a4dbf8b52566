// Peak resident memory: of one process that plays level after level (all
// 100 levels in turn, a few valid swaps each), drawn on the software surface
// (the headless mode) or in a window (needs a display: run under Xvfb); and
// of the menu with both promotion pages filled from a local server (a long
// list of large icons on the more-apps page, the cross-promotion window with
// its picture on the second launch). Target: at most 80 MB.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>

#include "BenchSupport.hpp"
#include "app/GameBoot.hpp"
#include "harness/LocalHttpServer.hpp"
#include "platform/core/Clock.hpp"
#include "platform/io/ImageCodec.hpp"
#include "platform/io/WebCurlClient.hpp"
#include "platform/services/FakeStoreLinks.hpp"
#include "platform/services/Services.hpp"
#include "platform/ui/Button.hpp"
#include "state/Commondata.hpp"
#include "tests/board/PlaySupport.hpp"

namespace {

using bench_support::Drawing;

constexpr int kSwapsPerLevel = 2;

// All levels run in turn under one harness, so whatever one level leaves behind is still held when
// the next loads. The peak is read once, after the last level. A process's peak never falls, so
// the figure also takes in benchmarks run earlier in the same process; filter to one to read its
// own.
void hundredLevels(benchmark::State& state, Drawing drawing) {
    int played = 0, swaps = 0;
    for (auto _ : state) {
        testing_support::TempDataFolder folder;
        testing_support::TempPrefs prefs{folder.path()};
        testing_support::RecordedAudio audio;
        testing_support::Harness h;
        testing_support::RenderSession gfx(h, drawing == Drawing::Window ? engine::BackendKind::Window : engine::BackendKind::Software);
        // Without a display the backend can differ from the one asked for, and the figures would
        // then describe the wrong one.
        if (drawing == Drawing::Window && engine::Graphics::get().kind() != engine::BackendKind::Window)
            return state.SkipWithError("no display: run under xvfb-run");
        const int levels = game::Commondata::GameTotalLevelNumber;
        // Guides count as seen: every swap is the player's own.
        game::GameDataManager::ensure()->ChangeGuideLevelgameL(levels);
        content::registerLevelScenes(h.engine(), 1, levels);
        content::registerMapPlaceholderScene(h.engine());
        for (int n = 1; n <= levels; ++n) {
            h.engine().loadSceneNow(std::to_string(n));
            h.step();
            // A level without a manager is passed over and not counted, so a "levels" counter
            // below the number of levels shows that some did not build.
            game::GameManager* gm = game::RunningLevel::gm.get();
            if (!gm) continue;
            ++played;
            for (int i = 0; i < 600 && gm->gameState == game::GameState::GamePending; ++i) h.step();
            // Two limits: the swaps wanted, and 1800 frames, so a board that never offers a swap
            // cannot hold up the run.
            for (int made = 0, frames = 0; made < kSwapsPerLevel && frames < 60 * 30; ++frames) {
                // Fetched again each frame, since the step before may have ended the level or
                // replaced its manager.
                gm = game::RunningLevel::gm.get();
                if (!gm || gm->gameState != game::GameState::GameActive) break;
                game::Board* to = nullptr;
                // A swap is made only once the board takes moves, its check for possible moves is
                // done and a piece is suggested; findSwap then supplies the neighbour in `to`.
                if (gm->canMove && gm->checkedPossibleMove && gm->pickedSuggestion && board_tests::findSwap(gm, gm->pickedSuggestion, to)) {
                    gm->draggedFromHere(gm->pickedSuggestion->arrayRef, to->arrayRef);
                    ++made, ++swaps;
                }
                h.step();
            }
            h.stepSeconds(1);
        }
    }
    state.counters["levels"] = played;
    state.counters["swaps"] = swaps;
    state.counters["peak_MB"] = bench_support::peakMegabytes();
}

void BM_PeakMemoryHundredLevelsSurface(benchmark::State& s) { hundredLevels(s, Drawing::Surface); }
void BM_PeakMemoryHundredLevelsWindow(benchmark::State& s) { hundredLevels(s, Drawing::Window); }
BENCHMARK(BM_PeakMemoryHundredLevelsSurface)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakMemoryHundredLevelsWindow)->Iterations(1)->Unit(benchmark::kMillisecond);

constexpr int kPromotedGames = 40;

// Builds the list as JSON, with the separator put before each entry but the first. Entry 0 is
// {"name": "Game 0", "pkg": "com.example.game0", "icon": "game0"}; its icon name matches the
// picture served at /image/game0.
std::string promotionList() {
    std::string games;
    for (int i = 0; i < kPromotedGames; ++i)
        games += std::string(i ? ", " : "") + R"({"name": "Game )" + std::to_string(i) + R"(", "pkg": "com.example.game)" +
                 std::to_string(i) + R"(", "icon": "game)" + std::to_string(i) + R"("})";
    return R"({"Version": 1, "games": [)" + games + "]}";
}

// Frames with a little real time for the server's answers.
void stepWhileDownloading(testing_support::Harness& h, int frames) {
    // The downloads run in real time while steps run as fast as they can, so each frame sleeps
    // first: 300 frames give the server at least 0.6 seconds.
    for (int i = 0; i < frames; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        h.step();
    }
}

void BM_PeakMemoryPromotionPages(benchmark::State& state) {
    for (auto _ : state) {
        testing_support::TempDataFolder folder;
        testing_support::TempPrefs prefs{folder.path()};
        testing_support::RecordedAudio audio;
        svc_test::LocalHttpServer server;
        const std::string list = promotionList();
        server.set("/adsMore.json", {200, list, "application/json"});
        server.set("/adsFull.json", {200, list, "application/json"});
        for (int i = 0; i < kPromotedGames; ++i) {
            // The colour step differs per game, so no two pictures are alike; it ends in 00, which
            // leaves the low byte at FF.
            const auto png = engine::ImageCodec::encodePng(engine::Image(512, 512, 0x204080FFu + uint32_t(i) * 0x01030500u));
            server.set("/image/game" + std::to_string(i), {200, std::string(png.begin(), png.end()), "image/png"});
        }
        engine::Clock::setFixed(1798286400, 3600);
        // The first launch downloads both lists; the second shows the cross-promotion window.
        for (int launch = 0; launch < 2; ++launch) {
            // The folder and prefs outlive the launch loop, while the harness is made anew, so the
            // second launch starts from what the first one saved, an hour later.
            if (launch) prefs.restart(), engine::Clock::advance(3600);
            testing_support::Harness h;
            testing_support::RenderSession gfx(h);
            game::registerGame(h.engine());
            engine::ServiceSettings settings = engine::ServiceSettings::shipped();
            // Set before LoadScene is loaded, so that its first requests already go to the local
            // server.
            settings.moreAppsListUrl = server.url("/adsMore.json");
            settings.crossPromoListUrl = server.url("/adsFull.json");
            settings.imageHost = server.url("");
            engine::Services::setSettings(settings);
            engine::Services::setWeb(std::make_shared<engine::WebCurlClient>());
            engine::Services::setStore(std::make_shared<engine::FakeStoreLinks>());
            h.engine().loadSceneNow("LoadScene");
            for (int i = 0; i < 600 && h.engine().activeScene().name != "MenuScene"; ++i) stepWhileDownloading(h, 1);
            stepWhileDownloading(h, 300);
            if (engine::SceneObject* more = h.engine().find("UI Root/Title/More"))
                if (auto* button = more->getComponent<engine::Button>()) button->click();
            stepWhileDownloading(h, 120);
            // The services are global: they are reset while this launch's harness and the server
            // still exist.
            engine::Services::reset();
        }
        // The fixed clock would otherwise carry over into benchmarks run later in this process.
        engine::Clock::useRealClock();
        // Read here because the server ends with the iteration; it counts the requests of both
        // launches.
        state.counters["requests"] = double(server.requested().size());
    }
    state.counters["peak_MB"] = bench_support::peakMegabytes();
}
BENCHMARK(BM_PeakMemoryPromotionPages)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
