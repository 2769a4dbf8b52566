// The desktop's game services as a player meets them: what the notices say
// when an achievement is unlocked and when the achievements and leaderboard
// screens are opened, in the game's words for them rather than account ids.
#include "tests/map/FrontTestSupport.hpp"

#include "platform/ui/ServiceOverlay.hpp"
#include "services/social/SubmitAchievement.hpp"
#include "state/GameData.hpp"

using namespace front_tests;

namespace {

class AchievementNoticesTest : public FrontTest {
protected:
    void SetUp() override { useDesktopServices(); }
    void TearDown() override { dropDesktopServices(); }

    // The notice on screen now.
    std::string notice() {
        engine::ServiceOverlay* overlay = e().findObjectOfType<engine::ServiceOverlay>(true);
        return overlay && overlay->toastShowing() ? overlay->toastText() : std::string();
    }
    // Frames until the notice says `text` (each shows for a few seconds, in turn).
    bool noticeSays(const std::string& text) {
        for (int i = 0; i < 60 * 20; ++i, h().step())
            if (notice() == text) return true;
        ADD_FAILURE() << "last notice: \"" << notice() << "\"";
        return false;
    }
};

} // namespace

TEST_F(AchievementNoticesTest, NoticesNameTheAchievementsAndBoards) {
    open("LevelScene");
    h().stepSeconds(1);
    closeOpenPanels();
    signInFromTheMap();
    if (HasFatalFailure()) return;

    // What a win reports: a level passed in ten moves or fewer, and the boards.
    game::SubmitAchievement::Instance()->submitPassLevelUseTenStep();
    game::SubmitAchievement::Instance()->Leaderboards();
    EXPECT_TRUE(noticeSays("Achievement unlocked: Pass level in 10 steps"));
    h().stepSeconds(5);
    ASSERT_TRUE(input().clickWidget("UI Root/GoogleLogin/GoogleCenterPanel/Achievements"));
    EXPECT_TRUE(noticeSays("Achievements: 1 unlocked, 0 in progress"));
    h().stepSeconds(5);
    ASSERT_TRUE(input().clickWidget("UI Root/GoogleLogin/GoogleCenterPanel/Leaderboard"));
    EXPECT_TRUE(noticeSays("Best scores: Completed stages 0; Stars 0"));
}
