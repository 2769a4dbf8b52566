// The missions panel pops in drawn from one picture of itself at rest, made
// while the map stood: its grow-in frames look like the panel drawn part by
// part, its frames at rest are those exactly, a label changed while it was
// hidden shows changed, and a panel opened before its picture is made
// draws itself.
#include "tests/map/FrontTestSupport.hpp"

#include <functional>

#include "harness/RenderHarness.hpp"
#include "map/FrontKit.hpp"
#include "map/GrowInPictures.hpp"
#include "platform/core/Clock.hpp"
#include "platform/render/Graphics.hpp"

namespace {

constexpr const char* kPanel = "PanelCookie";
constexpr int kGrowFrames = 18; // the pop's 0.3 seconds
constexpr int kFrames = 26;     // and some frames at rest

struct Open {
    std::vector<engine::Image> frames;
    // Whether each frame drew the panel's hint itself (not from the picture).
    std::vector<bool> hintDrawn;
};

// The frames of the missions panel's opening from its button, after the map
// stood `standSeconds` (with pictures made ahead or, with `pictures` false,
// none), `change` run before the tap; with `reopen` closed and opened again.
Open openMissions(double standSeconds, bool pictures, const std::function<void()>& change = {}, bool reopen = false) {
    // The missions' countdown reads the same in every run.
    engine::Clock::setFixed(1'800'000'000);
    struct RealClockAfter {
        ~RealClockAfter() { engine::Clock::useRealClock(); }
    } realClockAfter;
    testing_support::TempDataFolder folder;
    testing_support::TempPrefs prefs{folder.path()};
    testing_support::Harness h;
    testing_support::RenderSession gfx{h};
    testing_support::UiInput input{h};
    game::registerGame(h.engine());
    Open out;
    if (!h.engine().loadSceneNow("LevelScene")) return out;
    auto* grows = h.engine().find("UI Root")->getComponent<game::GrowInPictures>();
    if (!grows) return out;
    grows->setEnabled(pictures);
    h.stepSeconds(standSeconds);
    if (change) change();
    for (int round = 0; round < (reopen ? 2 : 1); ++round) {
        out = {};
        if (!input.clickWidget("UI Root/BottomBar/Cookie")) return {};
        for (int i = 0; i < kFrames; ++i) {
            h.step();
            out.frames.push_back(gfx.frame());
            out.hintDrawn.push_back(engine::Graphics::get().lastDrawList().findByObject("Hint") != nullptr);
        }
        input.pressKey(engine::Key::Escape);
        h.stepSeconds(3);
    }
    return out;
}

struct Difference {
    long long pixels = 0; // differing by more than the tolerance
    int most = 0;         // the largest difference of a channel
};

Difference compare(const engine::Image& a, const engine::Image& b, int tolerance) {
    Difference d;
    const auto& pa = a.pixels();
    const auto& pb = b.pixels();
    for (size_t i = 0; i + 3 < pa.size() && i + 3 < pb.size(); i += 4) {
        int m = 0;
        for (int k = 0; k < 3; ++k) m = std::max(m, std::abs(int(pa[i + k]) - int(pb[i + k])));
        d.most = std::max(d.most, m);
        if (m > tolerance) ++d.pixels;
    }
    return d;
}

// Each part drawn at its own size snaps its edges to whole pixels on its
// own, and a text is drawn from its picture at the pop's size, where the one
// picture stretches all of them from their sizes at rest: along the edges
// of parts and letters a pixel may take its neighbour's colour. Elsewhere
// the two agree within a few levels. A grow-in frame matches when no more
// than this share of the screen differs by more than kTolerance levels.
constexpr int kTolerance = 48;
constexpr double kEdgeShare = 0.04;

// Frames drawn from the picture match closely; those the panel drew itself
// (at rest) match exactly. The grow-in frames, all but its last (at rest),
// are drawn from the picture.
void expectGrowMatches(const Open& pictured, const Open& drawn) {
    ASSERT_EQ(pictured.frames.size(), size_t(kFrames));
    ASSERT_EQ(drawn.frames.size(), size_t(kFrames));
    const double screen = double(drawn.frames[0].width()) * drawn.frames[0].height();
    int fromPicture = 0;
    for (int i = 0; i < kFrames; ++i) {
        const engine::Image &a = pictured.frames[size_t(i)], &b = drawn.frames[size_t(i)];
        EXPECT_TRUE(drawn.hintDrawn[size_t(i)]) << "frame " << i << " without a picture";
        if (pictured.hintDrawn[size_t(i)]) {
            EXPECT_TRUE(a.pixels() == b.pixels()) << "frame " << i << " drawn part by part";
            continue;
        }
        ++fromPicture;
        EXPECT_LT(i, kGrowFrames) << "frame " << i << " at rest drawn from the picture";
        const Difference d = compare(a, b, kTolerance);
        EXPECT_LE(double(d.pixels), kEdgeShare * screen) << "grow-in frame " << i << " (largest difference " << d.most << ")";
    }
    EXPECT_GE(fromPicture, kGrowFrames - 3) << "the grow-in was not drawn from the picture";
}

} // namespace

TEST(MissionsGrowIn, IsDrawnFromItsPictureAndRestsAsDrawnPartByPart) {
    const Open pictured = openMissions(7, true), drawn = openMissions(7, false);
    expectGrowMatches(pictured, drawn);
    // At rest it draws itself.
    EXPECT_TRUE(pictured.hintDrawn.back());
}

TEST(MissionsGrowIn, ShowsALabelChangedWhileHiddenAndIsPicturedAgain) {
    const auto retitle = [] {
        engine::SceneObject* panel = game::front::underUiRoot(kPanel);
        engine::SceneObject* heading = panel ? panel->findChild("Heading") : nullptr;
        if (auto* label = heading ? heading->getComponent<engine::Label>() : nullptr) label->setText("Missions of the day");
    };
    // The picture was made before the change: the first opening draws the panel itself, with the new heading.
    const Open first = openMissions(7, true, retitle), drawn = openMissions(7, false, retitle);
    ASSERT_EQ(first.frames.size(), size_t(kFrames));
    for (int i = 0; i < kFrames; ++i) {
        EXPECT_TRUE(first.frames[size_t(i)].pixels() == drawn.frames[size_t(i)].pixels()) << "frame " << i;
        EXPECT_TRUE(first.hintDrawn[size_t(i)]) << "frame " << i << " drew a picture made before the change";
    }
    // Hidden again, it is pictured anew: the next opening grows from a picture with the new heading.
    const Open again = openMissions(7, true, retitle, true), drawnAgain = openMissions(7, false, retitle, true);
    expectGrowMatches(again, drawnAgain);
}

TEST(MissionsGrowIn, OpenedBeforeItsPictureIsMadeDrawsItself) {
    // A quarter of a second after the map's load nothing is made ahead: the panel is built by its button.
    const Open early = openMissions(0.25, true), drawn = openMissions(0.25, false);
    ASSERT_EQ(early.frames.size(), size_t(kFrames));
    for (int i = 0; i < kFrames; ++i) {
        EXPECT_TRUE(early.frames[size_t(i)].pixels() == drawn.frames[size_t(i)].pixels()) << "frame " << i;
        EXPECT_TRUE(early.hintDrawn[size_t(i)]) << "frame " << i;
    }
}
