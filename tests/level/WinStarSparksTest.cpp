// The win dialog's sparks burst over each earned star as it lights, and only over earned stars.
#include "tests/level/LevelTestSupport.hpp"

#include "level/DialogAnimationControl.hpp"
#include "platform/render/ParticleSystem.hpp"

using namespace level_tests;

TEST_F(LevelTest, WinStarSparksBurstAsEachEarnedStarLights) {
    testing_support::UiInput input(h());
    addFixtureLevel(paintedLevel(6, kOneSwapBoard, oneSwapWinGoals(8)));
    ASSERT_NE(openAndStart(6), nullptr);
    swap(input, 2, 1, 1, 0);
    ASSERT_TRUE(stepUntil([&] { return shown(gum()->GameWinPanel); }, 60));
    auto* dac = gm()->gameObject()->getComponent<game::DialogAnimationControl>();
    ASSERT_NE(dac, nullptr);
    int earned = 0;
    // A star with no particle system gives -1, which fails both the checks for 0 and the check for
    // more than 0, so a missing one cannot pass as quiet.
    auto sparks = [&](int i) { return dac->star_par[size_t(i)] ? dac->star_par[size_t(i)]->particleCount() : -1; };
    // Times run from the frame the win panel is first seen: 0.8 s falls before the first star, and
    // 0.35 s more makes 1.15 s, just past its lighting at 1.0 s.
    h().stepSeconds(0.8);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(sparks(i), 0) << "star " << i << " has not lit yet";
    h().stepSeconds(0.35); // star 0 lights at 1.0 s
    EXPECT_GT(sparks(0), 0);
    EXPECT_TRUE(shown(dac->Star_on[0]));
    h().stepSeconds(1.5);
    for (int i = 0; i < 3; ++i) {
        if (shown(dac->Star_on[size_t(i)])) ++earned;
        else EXPECT_EQ(sparks(i), 0) << "no sparks over a star that was not earned";
    }
    EXPECT_GE(earned, 1);
}
