// The scores a match's cells pop up side by side: each at its own cell,
// readable, and clear of its neighbour's, as drawn.
#include "tests/level/LevelTestSupport.hpp"

#include <algorithm>

#include "harness/RenderHarness.hpp"
#include "harness/ScreenChecks.hpp"
#include "platform/render/TextMesh.hpp"

using namespace level_tests;
using testing_support::RenderSession;

namespace {

// Every row and column repeats 1 2 3 but for the blue (1) run the swap of
// (2, 1) and (3, 1) makes along the bottom row.
json calmScoreGoals() {
    return {{"isMaxMovesGame", true}, {"allowedMoves", 30}, {"isScoreGame", true}, {"scoreToReach", 100000},
            {"scoreMilestone2", 200000}, {"scoreMilestone3", 300000}};
}

// The pop-ups shown: their texts on the board with something drawn.
std::vector<engine::TextMesh*> shownPopUps(engine::Engine& e) {
    std::vector<engine::TextMesh*> out;
    for (engine::TextMesh* t : e.findObjectsOfType<engine::TextMesh>())
        if (t->isActiveAndEnabled() && t->text().size() > 1 && t->text()[0] == '+' && t->transform().lossyScale().x > 0 &&
            t->color().a > 0.5f)
            out.push_back(t);
    return out;
}

} // namespace

class ScorePopUpTest : public LevelTest {};

TEST_F(ScorePopUpTest, AMatchsScoresStandEachAtItsCellReadableAndApart) {
    RenderSession gfx(h());
    addFixtureLevel(paintedLevel(1, kOneSwapBoard, calmScoreGoals()));
    ASSERT_NE(openAndStart(1), nullptr);
    const float pitch = cellOnScreen(1, 0).x - cellOnScreen(0, 0).x;
    ASSERT_GT(pitch, 20);
    testing_support::UiInput input(h());
    swap(input, 2, 1, 1, 0);
    // The pop-ups' colours: their letters and outline.
    const uint32_t letters = 0xFFFAdcFF, outline = 0x96286EFF;
    int framesWithThree = 0;
    for (int f = 0; f < 90; ++f) {
        h().step();
        std::vector<engine::TextMesh*> pops = shownPopUps(h().engine());
        if (pops.size() < 3) continue;
        ++framesWithThree;
        std::vector<engine::Rect> rects;
        for (engine::TextMesh* t : pops) {
            const std::optional<engine::Rect> r = testing_support::drawnTextRect(*t);
            ASSERT_TRUE(r);
            rects.push_back(*r);
            EXPECT_GE(r->h, testing_support::kSmallestReadableText) << t->text() << " drawn " << r->h << " px high";
            EXPECT_LE(r->w, pitch) << t->text() << " is wider than its cell";
        }
        std::sort(rects.begin(), rects.end(), [](const engine::Rect& a, const engine::Rect& b) { return a.x < b.x; });
        for (size_t i = 0; i + 1 < rects.size(); ++i) {
            const engine::Rect &a = rects[i], &b = rects[i + 1];
            if (a.y > b.y + b.h || b.y > a.y + a.h) continue; // not side by side
            EXPECT_LT(a.x + a.w, b.x) << "frame " << f << ": two scores run into each other";
            // Where one cell meets the next, nothing of either score is drawn.
            const float between = (a.x + a.w / 2 + b.x + b.w / 2) / 2;
            int drawn = 0;
            for (float y = std::max(a.y, b.y); y < std::min(a.y + a.h, b.y + b.h); y += 1)
                drawn += RenderSession::isNear(gfx.pixel(between, y), letters, 20) + RenderSession::isNear(gfx.pixel(between, y), outline, 20);
            EXPECT_EQ(drawn, 0) << "frame " << f << ": the scores' letters meet at x " << between;
        }
        // Each stands at a cell of the match: its middle on the cell's.
        for (const engine::Rect& r : rects) {
            const float fromFirst = (r.center().x - cellOnScreen(0, 0).x) / pitch;
            EXPECT_NEAR(fromFirst, std::round(fromFirst), 0.05f) << "a score stands off its cell";
        }
        if (framesWithThree == 3) gfx.graphics().saveScreenshot(testing_support::screenPath("drawn_level", "score_popups.png"));
    }
    EXPECT_GE(framesWithThree, 10) << "the three cells' scores did not show together";
}
