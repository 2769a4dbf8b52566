// What stands on top when a panel opens at a level's end: the "Targets
// complete!" banner of the bonus phase is gone by then, so it neither reads as
// the panel's heading (the pet reward has none of its own) nor shows its
// ribbon's ends beside the panel (the booster reward).
#include "tests/level/LevelTestSupport.hpp"

#include "harness/RenderHarness.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/render/Renderable.hpp"

using namespace level_tests;
using testing_support::RenderSession;

namespace {

// The items of the last frame drawn by `root` or anything under it.
int drawnBy(const engine::SceneObject* root) {
    int n = 0;
    for (const engine::DrawItem& item : engine::Graphics::get().lastDrawList().items()) {
        const engine::Renderable* r = item.owner.get();
        if (r && root && r->transform().isChildOf(&root->transform())) ++n;
    }
    return n;
}

struct Case {
    int level;
    const char* panel;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.panel; }

class EndPanels : public LevelTest, public ::testing::WithParamInterface<Case> {};

} // namespace

TEST_P(EndPanels, OpenOnceTheTargetsCompleteBannerIsGone) {
    const Case c = GetParam();
    {
        RenderSession gfx(h());
        testing_support::UiInput input(h());
        addFixtureLevel(paintedLevel(c.level, kOneSwapBoard, oneSwapThreeStarGoals(20)));
        ASSERT_NE(openAndStart(c.level), nullptr);
        auto panel = [&]() -> engine::SceneObject* {
            return c.level == 10 ? gum()->RewardPetPanel.get() : gum()->Panelrew->findChild("bg");
        };
        swap(input, 2, 1, 1, 0);
        bool bannerDrawn = false;
        int panelFrames = 0, bannerOverPanel = 0;
        for (double t = 0; t < 40 && !shown(gum()->GameWinPanel); t += h().frameSeconds()) {
            h().step();
            const int banner = drawnBy(gum()->targetCompleted.get());
            if (!shown(panel())) {
                bannerDrawn = bannerDrawn || banner > 0;
                continue;
            }
            if (++panelFrames == 30) gfx.graphics().saveScreenshot(testing_support::screenPath("level_end", "panel_" + std::to_string(c.level) + ".png"));
            if (banner > 0) ++bannerOverPanel;
        }
        EXPECT_TRUE(bannerDrawn) << "the bonus phase showed no banner";
        EXPECT_GT(panelFrames, 0) << c.panel << " never opened";
        EXPECT_EQ(bannerOverPanel, 0) << "the banner was drawn with " << c.panel << " in " << bannerOverPanel << " of " << panelFrames << " frames";
        EXPECT_TRUE(shown(gum()->GameWinPanel));
    }
}

INSTANTIATE_TEST_SUITE_P(Rewards, EndPanels, ::testing::Values(Case{10, "the pet reward"}, Case{5, "the booster reward"}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });
