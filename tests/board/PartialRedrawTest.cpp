// Frames drawn again only where they changed are the frames that drawing
// every quad gives, on a shipped level standing still and cascading.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "app/GameBoot.hpp"
#include "board/Board.hpp"
#include "game_harness/KindNumbers.hpp"
#include "game_harness/Tutorials.hpp"
#include "board/GameManager.hpp"
#include "board/RunningLevel.hpp"
#include "content/scenes/LevelSceneBuilder.hpp"
#include "harness/Harness.hpp"
#include "harness/RenderHarness.hpp"
#include "harness/TempPrefs.hpp"
#include "harness/UiInput.hpp"
#include "level/DialogAnimationControl.hpp"
#include "level/GameUIManager.hpp"
#include "map/MapMoveEvent.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Random.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/render/SdlRendererBackend.hpp"

using namespace engine;

namespace {

// Each frame, right after the draw pass, the same moment drawn again quad by quad.
struct Redraws {
    int frames = 0, mismatches = 0, partial = 0;
    size_t lastDrawn = 0;
    long long lastLayerPixels = 0; // drawn into the static layer
    long long lastPixels = 0;      // drawn by quads
    size_t lastLetGo = 0;          // let go by the static layer for a quad drawn over it

    explicit Redraws(Engine& engine) {
        engine.addPhaseHook(FramePhase::Draw, [this] {
            if (!active) return;
            auto& backend = dynamic_cast<SdlRendererBackend&>(Graphics::get().backend());
            const Image cached = *Graphics::get().readPixels();
            lastDrawn = backend.quadsDrawn();
            lastLayerPixels = backend.layerPixelsDrawn();
            lastPixels = backend.pixelsDrawn();
            lastLetGo = backend.quadsLetGo();
            backend.setPartialRedraw(false);
            Graphics::get().renderFrame();
            backend.setPartialRedraw(true);
            ++frames;
            mismatches += Graphics::get().readPixels()->pixels() == cached.pixels() ? 0 : 1;
            partial += lastDrawn < Graphics::get().lastDrawList().size() ? 1 : 0;
        });
    }
    bool active = false;
};

// Level `n` loaded (its tutorials skipped: a level that stands still), `seconds` into it.
game::GameManager* openLevel(testing_support::Harness& h, int n, int seconds) {
    content::registerLevelScenes(h.engine(), n, n);
    testing_support::skipTutorials();
    if (!h.engine().loadSceneNow(std::to_string(n))) return nullptr;
    h.stepSeconds(seconds);
    return game::RunningLevel::gm.get();
}

// Two colour bombs put in the filled cell nearest the board's middle (a
// shaped board may have a hole there) and a filled neighbour of it.
std::pair<game::Board*, game::Board*> colourBombPair(game::GameManager* gm) {
    game::PieceDefinition* five = gm->pieceTypes[size_t(testing_support::pieceKind("SpecialFive"))];
    game::Board *a = nullptr, *b = nullptr;
    int nearest = 0;
    for (game::Board* c : gm->cells()) {
        if (!c->isFilled()) continue;
        game::Board* n = nullptr;
        for (game::Board* m : c->allNeighbourBoards)
            if (!n && m && m->isFilled()) n = m;
        const int d = std::abs(c->x() - gm->boardWidth / 2) + std::abs(c->y() - gm->boardHeight / 2);
        if (n && (!a || d < nearest)) a = c, b = n, nearest = d;
    }
    if (a && b) a->reset(five, 0), b->reset(five, 0);
    return {a, b};
}

// A level's frames from a moment on, as the back end draws them taking the
// quads the last frame recorded alike as it recorded them, or recording
// every quad anew: a digest of each frame's pixels, and with reuse, how many
// quads were taken so and how many of those recording anew (done as well,
// to compare) gave another record.
struct Drawn {
    std::vector<uint64_t> frames;
    size_t reused = 0, items = 0, mismatches = 0;
};
// Nothing without a display for the window.
std::optional<Drawn> drawnFrames(BackendKind kind, bool reuse, int level,
                                 const std::function<void(testing_support::Harness&, game::GameManager*)>& start, int frames) {
    Drawn out;
    testing_support::Harness h;
    testing_support::RenderSession gfx(h, kind);
    if (Graphics::get().kind() != kind) return std::nullopt;
    game::GameManager* gm = openLevel(h, level, 3);
    if (!gm) return out;
    auto& backend = dynamic_cast<SdlRendererBackend&>(Graphics::get().backend());
    backend.setReuseRecorded(reuse);
    backend.setCheckReuse(reuse);
    start(h, gm);
    for (int i = 0; i < frames; ++i) {
        h.step();
        const Image frame = *Graphics::get().readPixels();
        const std::vector<uint8_t>& px = frame.pixels();
        uint64_t d = 1469598103934665603ull;
        for (size_t k = 0; k < px.size(); k += 8) {
            uint64_t word = 0;
            std::memcpy(&word, px.data() + k, std::min<size_t>(8, px.size() - k));
            d = (d ^ word) * 1099511628211ull;
        }
        out.frames.push_back(d);
        out.reused += backend.quadsReused();
        out.items += Graphics::get().lastDrawList().size();
    }
    out.mismatches = backend.reuseMismatches();
    return out;
}

// On the software surface, and in a window on SDL's software renderer (whose
// pictures are kept in the window's own pixel order), when there is a display.
class PartialRedrawTest : public ::testing::TestWithParam<BackendKind> {};

TEST_P(PartialRedrawTest, FramesEqualDrawingEveryQuadWhileALevelStandsStillAndCascades) {
    testing_support::Harness h;
    testing_support::RenderSession gfx(h, GetParam());
    if (Graphics::get().kind() != GetParam()) GTEST_SKIP() << "no display (run under xvfb-run)";
    Redraws redraws(h.engine());
    game::GameManager* gm = openLevel(h, 3, 2);
    ASSERT_NE(gm, nullptr);

    redraws.active = true;
    h.step(4);
    EXPECT_EQ(redraws.mismatches, 0) << "standing still";
    EXPECT_LT(redraws.lastDrawn, Graphics::get().lastDrawList().size() / 4) << "a still frame draws next to nothing";

    // A row blown away: pieces fall and refill, effects play over the board.
    const int row = gm->boardHeight / 2;
    for (int x = 0; x < gm->boardWidth; ++x) gm->board(x, row)->forceDestroyBox();
    h.step(120);
    EXPECT_EQ(redraws.mismatches, 0) << "frames that differ from drawing every quad, of " << redraws.frames;
    EXPECT_GT(redraws.partial, 100) << "while pieces fall, the rest of the screen is kept";
    redraws.active = false;
}

// The board sliding in over the clear background at the level's start: its
// tiles come from copies of themselves blended over that colour. It passes
// under the top bar, whose body (a panel's middle, and its edges but for
// their shaded rims) hides it: no frame draws it there, over the frame the
// bar's pieces then draw anyway.
TEST_P(PartialRedrawTest, FramesEqualDrawingEveryQuadWhileTheBoardSlidesIn) {
    testing_support::Harness h;
    testing_support::RenderSession gfx(h, GetParam());
    if (Graphics::get().kind() != GetParam()) GTEST_SKIP() << "no display (run under xvfb-run)";
    Redraws redraws(h.engine());
    content::registerLevelScenes(h.engine(), 5, 5);
    testing_support::skipTutorials();
    redraws.active = true;
    ASSERT_TRUE(h.engine().loadSceneNow("5"));
    h.step(2);
    const long long screen = (long long)Graphics::get().readPixels()->width() * Graphics::get().readPixels()->height();
    long long most = 0;
    for (int i = 0; i < 88; ++i) {
        h.step();
        most = std::max(most, redraws.lastPixels);
    }
    EXPECT_EQ(redraws.mismatches, 0) << "frames that differ from drawing every quad, of " << redraws.frames;
    EXPECT_GT(redraws.partial, 30) << "while the board slides, the bars above and below are kept";
    EXPECT_LT(most, screen * 5 / 4) << "the most pixels the quads of a frame drew";
    redraws.active = false;
}

// A level left standing for four seconds, while what moves on it goes on (a
// picture low in the drawing order that bobs): a small part of the static
// layer changing never has it drawn again whole.
TEST_P(PartialRedrawTest, FramesEqualDrawingEveryQuadWhileALevelStandsLong) {
    testing_support::Harness h;
    testing_support::RenderSession gfx(h, GetParam());
    if (Graphics::get().kind() != GetParam()) GTEST_SKIP() << "no display (run under xvfb-run)";
    Redraws redraws(h.engine());
    ASSERT_NE(openLevel(h, 5, 3), nullptr);
    const long long screen = (long long)Graphics::get().readPixels()->width() * Graphics::get().readPixels()->height();
    redraws.active = true;
    long long mostIntoLayer = 0;
    for (int i = 0; i < 240; ++i) {
        h.step();
        if (i >= 4) mostIntoLayer = std::max(mostIntoLayer, redraws.lastLayerPixels);
    }
    EXPECT_EQ(redraws.mismatches, 0) << "frames that differ from drawing every quad, of " << redraws.frames;
    EXPECT_LT(mostIntoLayer, screen / 4) << "the most pixels a standing frame drew into the static layer";
    redraws.active = false;
}

// Level 5 kept at its busiest, as the frame benchmarks keep it: each time
// the board settles, a row and a column go, and new pieces fall in from
// above the board under the top bar's shaded rim, which shows them. The
// bar, its boxes and its labels over the rim stay in the static layer
// meanwhile (drawn whole with every quad in order only where the falling
// pieces meet them); with that off, the layer lets them go and takes them
// again, drawn afresh each time.
TEST_P(PartialRedrawTest, FramesEqualDrawingEveryQuadWhileNewPiecesFallInUnderTheTopBar) {
    long long intoLayer[2] = {0, 0}; // with the bar held, and let go
    for (const bool mixed : {true, false}) {
        testing_support::Harness h;
        testing_support::RenderSession gfx(h, GetParam());
        if (Graphics::get().kind() != GetParam()) GTEST_SKIP() << "no display (run under xvfb-run)";
        Redraws redraws(h.engine());
        content::registerLevelScenes(h.engine(), 5, 5);
        ASSERT_TRUE(h.engine().loadSceneNow("5"));
        for (int i = 0; i < 600 && game::RunningLevel::gm && game::RunningLevel::gm->gameState == game::GameState::GamePending; ++i) h.step();
        h.stepSeconds(1);
        game::GameManager* gm = game::RunningLevel::gm.get();
        ASSERT_NE(gm, nullptr);
        dynamic_cast<SdlRendererBackend&>(Graphics::get().backend()).setMixedParts(mixed);
        redraws.active = true;
        int blasts = 0, lettingGo = 0;
        for (int i = 0; i < 420 && gm->gameState != game::GameState::GameOver; ++i) {
            if (gm->checkedPossibleMove) {
                // A row, and a column but for its cell in that row.
                const int y = engine::Random::range(0, gm->boardHeight), x0 = engine::Random::range(0, gm->boardWidth);
                for (int x = 0; x < gm->boardWidth; ++x) gm->board(x, y)->forceDestroyBox();
                for (int yy = 0; yy < gm->boardHeight; ++yy)
                    if (yy != y) gm->board(x0, yy)->forceDestroyBox();
                ++blasts;
            }
            h.step();
            if (redraws.lastLetGo > 0) ++lettingGo;
            if (i >= 4) intoLayer[mixed ? 0 : 1] += redraws.lastLayerPixels;
        }
        redraws.active = false;
        const char* way = mixed ? "held over the falling pieces" : "let go for them";
        ASSERT_GE(blasts, 2) << way;
        EXPECT_EQ(redraws.mismatches, 0) << way << ": frames that differ from drawing every quad, of " << redraws.frames;
        if (mixed) EXPECT_EQ(lettingGo, 0) << "frames in which the layer let quads go for a falling piece";
        else EXPECT_GE(lettingGo, blasts) << "the bar leaves the layer at least once a blast";
    }
    // What is drawn into the layer then is mostly where pieces at rest start to fall.
    EXPECT_LT(intoLayer[0] * 3, intoLayer[1]) << "pixels drawn into the static layer with the bar held, and let go";
}

// Two colour bombs swapped: the whole board goes, its pieces fly off turning
// at every angle, and the turned pieces are cut by the changed areas.
TEST_P(PartialRedrawTest, FramesEqualDrawingEveryQuadWhileTwoColourBombsClearTheBoard) {
    testing_support::Harness h;
    testing_support::RenderSession gfx(h, GetParam());
    if (Graphics::get().kind() != GetParam()) GTEST_SKIP() << "no display (run under xvfb-run)";
    Redraws redraws(h.engine());
    game::GameManager* gm = openLevel(h, 5, 3);
    ASSERT_NE(gm, nullptr);
    const auto pair = colourBombPair(gm);
    ASSERT_TRUE(pair.first && pair.second);
    h.step();

    redraws.active = true;
    gm->draggedFromHere(pair.first->arrayRef, pair.second->arrayRef);
    h.step(150);
    EXPECT_EQ(redraws.mismatches, 0) << "frames that differ from drawing every quad, of " << redraws.frames;
    EXPECT_GT(redraws.partial, 75) << "while the pieces fly, the rest of the screen is kept";
    redraws.active = false;
}

// The map scrolling by whole pixels and by parts of one: most of it lies
// outside the screen and is left out, and what scrolls into view is drawn.
TEST_P(PartialRedrawTest, FramesEqualDrawingEveryQuadWhileTheMapScrolls) {
    testing_support::TempDataFolder folder;
    testing_support::TempPrefs prefs(folder.path());
    testing_support::Harness h;
    testing_support::RenderSession gfx(h, GetParam());
    if (Graphics::get().kind() != GetParam()) GTEST_SKIP() << "no display (run under xvfb-run)";
    Redraws redraws(h.engine());
    game::registerGame(h.engine());
    ASSERT_TRUE(h.engine().loadSceneNow("LevelScene"));
    h.stepSeconds(1);
    auto* map = h.engine().find("UI Root/Map/Levels")->getComponent<game::MapMoveEvent>();
    ASSERT_NE(map, nullptr);
    redraws.active = true;
    for (float step : {-6.f, 6.f, -2.5f}) {
        for (int i = 0; i < 40; ++i) {
            map->setHeight(std::clamp(map->height() + step, map->min_y, map->max_y));
            h.step();
        }
        EXPECT_EQ(redraws.mismatches, 0) << "frames that differ from drawing every quad, scrolling by " << step;
    }
    EXPECT_LT(redraws.lastDrawn, Graphics::get().lastDrawList().size() / 2) << "most of the map, outside the screen, is left out";
    redraws.active = false;
}

// The map on a back end of `kind`, each frame drawn again quad by quad.
struct MapRedraws {
    testing_support::TempDataFolder folder;
    testing_support::TempPrefs prefs{folder.path()};
    testing_support::Harness h;
    testing_support::RenderSession gfx;
    testing_support::UiInput input{h};
    Redraws redraws{h.engine()};
    explicit MapRedraws(BackendKind kind) : gfx(h, kind) {}
    bool load() {
        game::registerGame(h.engine());
        return h.engine().loadSceneNow("LevelScene");
    }
    struct Parts {
        testing_support::Harness& h;
        testing_support::UiInput& input;
        Redraws& redraws;
    };
    Parts parts() { return {h, input, redraws}; }
};

// The map's play panel, tapped open from level 1's button, grows in over its
// veil (its pictures at a new size every frame) and stands; closed and opened
// again later, it grows through the same sizes once more.
TEST_P(PartialRedrawTest, FramesEqualDrawingEveryQuadWhileThePlayPanelPopsIn) {
    MapRedraws map(GetParam());
    if (Graphics::get().kind() != GetParam()) GTEST_SKIP() << "no display (run under xvfb-run)";
    ASSERT_TRUE(map.load());
    auto [h, input, redraws] = map.parts();
    h.stepSeconds(1);
    engine::SceneObject* panel = h.engine().find("UI Root")->findChild("PanelPlay");
    ASSERT_NE(panel, nullptr);
    redraws.active = true;
    for (int open = 0; open < 2; ++open) {
        ASSERT_TRUE(input.clickWidget("UI Root/Map/Levels/1"));
        h.stepSeconds(1.5);
        ASSERT_TRUE(panel->activeInHierarchy()) << "open " << open + 1;
        EXPECT_EQ(redraws.mismatches, 0) << "frames that differ from drawing every quad, in open " << open + 1;
        ASSERT_TRUE(input.clickWidget("UI Root/PanelPlay/bg2/Close"));
        h.stepSeconds(2);
        ASSERT_FALSE(panel->activeInHierarchy()) << "closed " << open + 1;
    }
    EXPECT_EQ(redraws.mismatches, 0) << "frames that differ from drawing every quad, closing it";
    redraws.active = false;
}

// The missions panel, opened from its button after the map stood long
// enough for its picture to be made, grows in drawn from that one picture
// (its opaque middle hiding the map and the veil under it, copied rather
// than blended), past the screen's edges and back, and stands.
TEST_P(PartialRedrawTest, FramesEqualDrawingEveryQuadWhileTheMissionsGrowInFromTheirPicture) {
    MapRedraws map(GetParam());
    if (Graphics::get().kind() != GetParam()) GTEST_SKIP() << "no display (run under xvfb-run)";
    ASSERT_TRUE(map.load());
    auto [h, input, redraws] = map.parts();
    h.stepSeconds(7);
    redraws.active = true;
    ASSERT_TRUE(input.clickWidget("UI Root/BottomBar/Cookie"));
    int pictured = 0;
    for (int i = 0; i < 30; ++i) {
        h.step();
        pictured += Graphics::get().lastDrawList().findByObject("Hint") == nullptr ? 1 : 0;
    }
    EXPECT_GE(pictured, 12) << "grow-in frames drawn from the picture";
    EXPECT_EQ(redraws.mismatches, 0) << "frames that differ from drawing every quad";
    redraws.active = false;
}

// The win dialog slides in over its screen-wide veil, stands, and lights its
// stars one by one; the coins count up over the panel. The veil goes into the
// static layer once it stands (frames then copy it), and nothing that changes
// over it draws the layer again whole. (The first three seconds: the board
// under the dialog is not over here, and would soon show the player a hint.)
TEST_P(PartialRedrawTest, FramesEqualDrawingEveryQuadWhileTheWinDialogSlidesInAndLightsItsStars) {
    testing_support::Harness h;
    testing_support::RenderSession gfx(h, GetParam());
    if (Graphics::get().kind() != GetParam()) GTEST_SKIP() << "no display (run under xvfb-run)";
    Redraws redraws(h.engine());
    game::GameManager* gm = openLevel(h, 5, 3);
    ASSERT_TRUE(gm && gm->gum && gm->gum->dialogAnimation);
    const long long screen = (long long)Graphics::get().readPixels()->width() * Graphics::get().readPixels()->height();

    redraws.active = true;
    gm->gum->showWinOrLose(true, 4321);
    engine::SceneObject* dialog = gm->gum->dialogAnimation->DialogWin.get();
    long long mostIntoLayer = 0;
    int muchIntoLayer = 0;
    for (int i = 0; i < 180; ++i) {
        h.step();
        mostIntoLayer = std::max(mostIntoLayer, redraws.lastLayerPixels);
        if (redraws.lastLayerPixels >= screen / 2) ++muchIntoLayer;
    }
    ASSERT_TRUE(dialog && dialog->activeInHierarchy()) << "the dialog shows";
    EXPECT_EQ(redraws.mismatches, 0) << "frames that differ from drawing every quad, of " << redraws.frames;
    EXPECT_GT(redraws.partial, 150) << "the level under the veil is kept";
    // The veil over the screen is the most; the level under it drawn again would be more.
    EXPECT_LE(mostIntoLayer, screen) << "the most pixels a frame drew into the static layer";
    EXPECT_LE(muchIntoLayer, 2) << "frames that drew half the screen or more into the layer: the veil's and the panel's arrival";
}

// Quads the last frame recorded alike are taken as it recorded them: each
// is the record recording it anew gives, and every frame is the one drawn
// recording every quad anew, while a row blown away cascades and while two
// colour bombs clear the board.
TEST_P(PartialRedrawTest, QuadsTakenAsTheLastFrameRecordedThemDrawTheFramesRecordingAnewDraws) {
    const struct {
        const char* what;
        int level;
        std::function<void(testing_support::Harness&, game::GameManager*)> start;
    } cases[] = {
        {"a row blown away", 3,
         [](testing_support::Harness&, game::GameManager* gm) {
             for (int x = 0; x < gm->boardWidth; ++x) gm->board(x, gm->boardHeight / 2)->forceDestroyBox();
         }},
        {"two colour bombs swapped", 5,
         [](testing_support::Harness& h, game::GameManager* gm) {
             const auto pair = colourBombPair(gm);
             ASSERT_TRUE(pair.first && pair.second);
             h.step();
             gm->draggedFromHere(pair.first->arrayRef, pair.second->arrayRef);
         }},
    };
    for (const auto& c : cases) {
        const std::optional<Drawn> reusing = drawnFrames(GetParam(), true, c.level, c.start, 150);
        if (!reusing) GTEST_SKIP() << "no display (run under xvfb-run)";
        const std::optional<Drawn> anew = drawnFrames(GetParam(), false, c.level, c.start, 150);
        ASSERT_EQ(reusing->frames.size(), 150u) << c.what;
        ASSERT_EQ(anew->frames.size(), 150u) << c.what;
        EXPECT_EQ(reusing->mismatches, 0u) << c.what << ": quads taken whose record recording anew changes";
        EXPECT_GT(reusing->reused * 2, reusing->items) << c.what << ": most quads are taken as the last frame recorded them";
        EXPECT_EQ(anew->reused, 0u) << c.what;
        size_t differ = 0, first = 0;
        for (size_t i = reusing->frames.size(); i-- > 0;)
            if (reusing->frames[i] != anew->frames[i]) ++differ, first = i;
        EXPECT_EQ(differ, 0u) << c.what << ": frames that differ, the first " << first;
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, PartialRedrawTest, ::testing::Values(BackendKind::Software, BackendKind::Window),
                         [](const auto& info) { return std::string(info.param == BackendKind::Window ? "Window" : "Surface"); });

} // namespace
