// What the frames cost where much moves at once, in a window with SDL's
// software renderer (needs a display: run under Xvfb): the level intro (the
// whole board slides in), a colour bomb swapped with a colour bomb (the whole
// board cleared and refilled), the map come back to from a level, the level
// map scrolling, the 3D map's camera
// sliding, the map's play panel coming up, the shop opened first on a map
// just come up, and the win dialog sliding in and
// lighting its stars. Each reports
// the mean and the worst frame's CPU in milliseconds, the mean's share of a 16.7 ms frame and the peak
// resident memory. Target: every frame <= 1 ms.
//
// The two frames after a scene is loaded are not counted: a scene's first
// frame makes its pictures and texts and draws the whole window.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

#include "BenchSupport.hpp"
#include "app/GameBoot.hpp"
#include "content/scenes/FrontScenes.hpp"
#include "game_harness/KindNumbers.hpp"
#include "level/GameUIManager.hpp"
#include "map/MapMoveEvent.hpp"
#include "map/PanelPlay.hpp"
#include "platform/core/Engine.hpp"
#include "platform/ui/Button.hpp"

namespace {

using bench_support::Drawing;
using bench_support::FrameCosts;
using bench_support::Level;

bool pending(Level& level) { return !level.gm() || level.gm()->gameState == game::GameState::GamePending; }

void reload(Level& level) {
    level.h.engine().loadSceneNow("5");
    level.h.step(2);
}

void startAgain(Level& level) {
    reload(level);
    for (int i = 0; i < 600 && pending(level); ++i) level.h.step();
    level.h.stepSeconds(1);
}

bool settled(Level& level) {
    game::GameManager* gm = level.gm();
    return gm && gm->gameState == game::GameState::GameActive && gm->canMove && gm->checkedPossibleMove;
}

bool over(Level& level) {
    return !level.gm() || level.gm()->gameState == game::GameState::GameOver ||
           level.gm()->gameState == game::GameState::GameFinalizing;
}

// Two colour bombs side by side in the middle of the board, swapped.
bool swapTwoColourBombs(Level& level) {
    game::GameManager* gm = level.gm();
    game::PieceDefinition* five = gm->pieceTypes[size_t(testing_support::pieceKind("SpecialFive"))];
    game::Board* a = gm->board(gm->boardWidth / 2, gm->boardHeight / 2);
    for (game::Board* b : a->allNeighbourBoards) {
        if (!b || !b->isFilled() || !a->isFilled()) continue;
        a->reset(five, 0);
        b->reset(five, 0);
        gm->draggedFromHere(a->arrayRef, b->arrayRef);
        return true;
    }
    return false;
}

std::unique_ptr<Level> windowLevel(benchmark::State& state, bool waitForIntro) {
    auto level = std::make_unique<Level>(5, Drawing::Window, waitForIntro);
    if (!level->gm()) state.SkipWithError("level 5 did not build");
    else if (!level->windowed()) state.SkipWithError("no display: run under xvfb-run");
    else return level;
    return nullptr;
}

// Timed frames of `level`; before a frame on which `due` holds, `between` runs untimed.
template <class Due, class Between>
void framesWithBreaks(benchmark::State& state, Level& level, Due due, Between between) {
    FrameCosts costs;
    for (auto _ : state) {
        if (due()) {
            state.PauseTiming();
            between();
            state.ResumeTiming();
        }
        costs.step(level.h);
    }
    costs.report(state);
}

// The board slides in from above; the level is loaded again once it has arrived.
void BM_FrameIntroWindow(benchmark::State& state) {
    auto level = windowLevel(state, false);
    if (!level) return;
    level->h.step(2);
    int intros = 1;
    framesWithBreaks(state, *level, [&] { return !pending(*level); }, [&] { reload(*level), ++intros; });
    state.counters["intros"] = intros;
}
BENCHMARK(BM_FrameIntroWindow)->Apply(bench_support::frames);

// From the swap until the board has settled again; then the next pair.
void BM_FrameDoubleColourBombWindow(benchmark::State& state) {
    auto level = windowLevel(state, true);
    if (!level) return;
    int swaps = 0;
    framesWithBreaks(state, *level, [&] { return over(*level) || settled(*level); }, [&] {
        if (over(*level)) startAgain(*level);
        if (swapTwoColourBombs(*level)) ++swaps;
    });
    state.counters["swaps"] = swaps;
}
BENCHMARK(BM_FrameDoubleColourBombWindow)->Apply(bench_support::frames);

// The win dialog's first three seconds: it slides in, then its stars light.
// The level is won (untimed) by pairs of colour bombs.
void BM_FrameResultDialogWindow(benchmark::State& state) {
    auto level = windowLevel(state, true);
    if (!level) return;
    auto dialogShown = [&] {
        game::GameUIManager* gum = level->gm() ? level->gm()->gum.get() : nullptr;
        return gum && gum->GameWinPanel && gum->GameWinPanel->activeInHierarchy();
    };
    FrameCosts costs;
    int dialogs = 0, frames = 180;
    for (auto _ : state) {
        if (frames >= 180) {
            state.PauseTiming();
            startAgain(*level);
            for (int i = 0; i < 60 * 120 && !dialogShown(); ++i) {
                if (settled(*level)) swapTwoColourBombs(*level);
                level->h.step();
            }
            if (!dialogShown()) return state.SkipWithError("the level was not won");
            ++dialogs;
            frames = 0;
            state.ResumeTiming();
        }
        costs.step(level->h);
        ++frames;
    }
    costs.report(state);
    state.counters["dialogs"] = dialogs;
}
BENCHMARK(BM_FrameResultDialogWindow)->Apply(bench_support::frames);

// The map scene in a window, with its own data folder.
struct MapWindow {
    testing_support::TempDataFolder folder;
    testing_support::TempPrefs prefs{folder.path()};
    testing_support::RecordedAudio audio;
    testing_support::Harness h;
    testing_support::RenderSession gfx{h, engine::BackendKind::Window};

    // The map, for a player with `levels` open, after `settle` seconds.
    bool open(benchmark::State& state, content::MapView view = content::MapView::TwoD, int levels = 1, double settle = 2) {
        if (engine::Graphics::get().kind() != engine::BackendKind::Window) {
            state.SkipWithError("no display: run under xvfb-run");
            return false;
        }
        game::registerGame(h.engine());
        if (levels > 1) game::GameDataManager::ensure()->setLevelNum(levels);
        h.engine().registerScene("LevelScene", 2, [view] { content::buildMapScene(view); });
        h.engine().loadSceneNow("LevelScene");
        h.stepSeconds(settle);
        return true;
    }
};

// The map standing from its load on (after its two load frames), for a
// player with 40 levels open: the frames where it loads sprite sets, makes
// its play panel's texts and reads its levels' goals ahead, then idle ones.
void BM_FrameMapStandingWindow(benchmark::State& state) {
    MapWindow w;
    if (!w.open(state, content::MapView::TwoD, 40, 0)) return;
    w.h.step(2);
    FrameCosts costs;
    for (auto _ : state) costs.step(w.h);
    costs.report(state);
}
BENCHMARK(BM_FrameMapStandingWindow)->Apply(bench_support::frames);

// The map come back to from a level, as a player does after each one: its
// first second from the first frame that draws it (the frame whose end
// builds it is left out, as a load), for a player with 40 levels open. The
// first visit (three seconds, as a player picking a level) is not counted;
// between visits, level 5 runs for two seconds (untimed).
void BM_FrameMapReturnWindow(benchmark::State& state) {
    MapWindow w;
    if (!w.open(state, content::MapView::TwoD, 40, 3)) return;
    testing_support::Harness& h = w.h;
    FrameCosts costs;
    int visits = 0, frames = 60;
    for (auto _ : state) {
        if (frames >= 60) {
            state.PauseTiming();
            h.engine().loadSceneNow("5");
            h.stepSeconds(2);
            h.engine().loadScene("LevelScene");
            h.step(); // the request's frame: the level goes, the map is built
            if (!h.engine().find("UI Root/Map/Levels")) return state.SkipWithError("the map did not build");
            ++visits;
            frames = 0;
            state.ResumeTiming();
        }
        costs.step(h);
        ++frames;
    }
    costs.report(state);
    state.counters["visits"] = visits;
}
BENCHMARK(BM_FrameMapReturnWindow)->Apply(bench_support::frames);

// The map scrolled at a steady 6 units a frame, back and forth over its length.
void BM_FrameMapScrollWindow(benchmark::State& state) {
    MapWindow w;
    if (!w.open(state)) return;
    testing_support::Harness& h = w.h;
    engine::SceneObject* levels = h.engine().find("UI Root/Map/Levels");
    auto* map = levels ? levels->getComponent<game::MapMoveEvent>() : nullptr;
    if (!map) return state.SkipWithError("the map did not build");
    FrameCosts costs;
    float step = -6;
    for (auto _ : state) {
        float y = map->height() + step;
        if (y < map->min_y || y > map->max_y) {
            step = -step;
            y = map->height() + step;
        }
        map->setHeight(y);
        costs.step(h);
    }
    costs.report(state);
}
BENCHMARK(BM_FrameMapScrollWindow)->Apply(bench_support::frames);

// The play panel, which a player opens before every level, from the tap on
// level 1's button: the button's pop, then the veil, the panel growing to its
// size and its bar sliding in from below, then the panel standing. Two
// seconds from each tap; closed (untimed) and opened again.
void BM_FramePlayPanelWindow(benchmark::State& state) {
    MapWindow w;
    if (!w.open(state)) return;
    testing_support::Harness& h = w.h;
    engine::SceneObject* root = h.engine().find("UI Root");
    engine::SceneObject* button = h.engine().find("UI Root/Map/Levels/1");
    engine::SceneObject* panel = root ? root->findChild("PanelPlay") : nullptr;
    auto* play = panel ? panel->getComponent<game::PanelPlay>() : nullptr;
    if (!play || !button) return state.SkipWithError("the map has no play panel or no level button");
    FrameCosts costs;
    int opens = 0, frames = 120;
    // Each tap must show the panel within its two seconds; the last tap may
    // have had too few frames to show it yet.
    bool shown = true;
    for (auto _ : state) {
        if (frames >= 120) {
            if (!shown) return state.SkipWithError("the play panel did not open");
            shown = false;
            state.PauseTiming();
            if (panel->activeSelf()) {
                play->CLoseLayer();
                h.stepSeconds(1);
            }
            button->sendMessage("openPlayPanel", {}, false);
            ++opens;
            frames = 0;
            state.ResumeTiming();
        }
        costs.step(h);
        ++frames;
        shown = shown || panel->activeSelf();
    }
    if (!shown && frames >= 60) return state.SkipWithError("the play panel did not open");
    costs.report(state);
    state.counters["opens"] = opens;
}
BENCHMARK(BM_FramePlayPanelWindow)->Apply(bench_support::frames);

// What a frame's input phase runs once, set between frames: a tap is taken
// inside a timed frame, as the game takes a player's.
std::shared_ptr<std::function<void()>> tapInTheNextFrame(engine::Engine& e) {
    auto tap = std::make_shared<std::function<void()>>();
    e.addPhaseHook(engine::FramePhase::Input, [tap] {
        if (!*tap) return;
        auto now = std::move(*tap);
        *tap = nullptr;
        now();
    });
    return tap;
}

// The bottom bar's wheel, star milestones, missions and shop, each opened by
// its button and shown for 1.5 seconds, closed (untimed) and the next one
// opened; the first open of each is the frame its button's tap is taken in.
void BM_FrameBarPanelsWindow(benchmark::State& state) {
    MapWindow w;
    if (!w.open(state)) return;
    testing_support::Harness& h = w.h;
    engine::Engine& e = h.engine();
    const char* const buttons[] = {"UI Root/BottomBar/Spin", "UI Root/BottomBar/Snow", "UI Root/BottomBar/Cookie", "UI Root/BottomBar/Shop"};
    const char* const panels[] = {"PanelLucky", "PanelSnowMission", "PanelCookie", "PanelShop"};
    constexpr int kPanels = 4;
    auto tap = tapInTheNextFrame(e);
    FrameCosts costs;
    int opens = 0, frames = 90;
    engine::Ref<engine::SceneObject> open;
    for (auto _ : state) {
        if (frames >= 90) {
            state.PauseTiming();
            if (open) {
                if (!open->sendMessage("CLoseLayer", {}, false) && !open->sendMessage("ShopHide", {}, false)) open->setActive(false);
                h.stepSeconds(1);
            }
            engine::SceneObject* b = e.find(buttons[opens % kPanels]);
            auto* button = b ? b->getComponent<engine::Button>() : nullptr;
            if (!button) return state.SkipWithError("the map's bottom bar has no such button");
            *tap = [button] { button->onClick().fire(); };
            open = nullptr;
            frames = 0;
            state.ResumeTiming();
        }
        costs.step(h);
        if (frames++ == 0) {
            engine::SceneObject* root = e.find("UI Root");
            open = root ? root->findChild(panels[opens % kPanels]) : nullptr;
            if (!open || !open->activeInHierarchy()) return state.SkipWithError("the button opened no panel");
            ++opens;
        }
    }
    costs.report(state);
    state.counters["opens"] = opens;
}
BENCHMARK(BM_FrameBarPanelsWindow)->Apply(bench_support::frames);

// The shop opened first, by its button, on a map come up a second before
// (its work ahead has not reached the shop): its first 1.5 seconds from the
// frame the tap is taken in; then the map is loaded again (untimed) for the next.
void BM_FrameShopFirstOpenWindow(benchmark::State& state) {
    MapWindow w;
    if (!w.open(state, content::MapView::TwoD, 40, 1)) return;
    testing_support::Harness& h = w.h;
    engine::Engine& e = h.engine();
    auto tap = tapInTheNextFrame(e);
    FrameCosts costs;
    int opens = 0, frames = 90;
    for (auto _ : state) {
        if (frames >= 90) {
            state.PauseTiming();
            if (opens > 0) {
                e.loadSceneNow("LevelScene");
                h.stepSeconds(1);
            }
            engine::SceneObject* b = e.find("UI Root/BottomBar/Shop");
            auto* button = b ? b->getComponent<engine::Button>() : nullptr;
            if (!button) return state.SkipWithError("the map's bottom bar has no shop button");
            *tap = [button] { button->onClick().fire(); };
            frames = 0;
            state.ResumeTiming();
        }
        costs.step(h);
        if (frames++ == 0) {
            engine::SceneObject* root = e.find("UI Root");
            engine::SceneObject* shop = root ? root->findChild("PanelShop") : nullptr;
            if (!shop || !shop->activeInHierarchy()) return state.SkipWithError("the shop's button opened no shop");
            ++opens;
        }
    }
    costs.report(state);
    state.counters["opens"] = opens;
}
BENCHMARK(BM_FrameShopFirstOpenWindow)->Apply(bench_support::frames);

// The 3D map's camera slid at a steady 6 units a frame, back and forth along
// the row: every level object in sight is placed and scaled again each frame.
void BM_FrameMap3DSlideWindow(benchmark::State& state) {
    MapWindow w;
    if (!w.open(state, content::MapView::ThreeD)) return;
    testing_support::Harness& h = w.h;
    engine::SceneObject* camera = h.engine().find("Map3D/Camera");
    engine::SceneObject* first = h.engine().find("Map3D/Start");
    engine::SceneObject* last = h.engine().find("Map3D/End");
    if (!camera || !first || !last) return state.SkipWithError("the 3D map did not build");
    const float lo = first->transform().position().z, hi = last->transform().position().z;
    FrameCosts costs;
    float step = 6;
    for (auto _ : state) {
        engine::Vec3 p = camera->transform().position();
        if (p.z + step < lo || p.z + step > hi) step = -step;
        p.z += step;
        camera->transform().setPosition(p);
        costs.step(h);
    }
    costs.report(state);
}
BENCHMARK(BM_FrameMap3DSlideWindow)->Apply(bench_support::frames);

} // namespace
