// The desktop stand-ins' overlay: the ad placeholder that the player closes, and toasts for notices.
#include <gtest/gtest.h>

#include "harness/Harness.hpp"
#include "harness/UiInput.hpp"
#include "platform/core/Time.hpp"
#include "platform/services/Services.hpp"
#include "platform/ui/ServiceOverlay.hpp"

using namespace engine;

namespace {

// Members are built in declaration order, so the harness and its engine exist before the input
// helper that takes it.
class ServiceOverlayTest : public ::testing::Test {
protected:
    testing_support::Harness h;
    testing_support::UiInput input{h};
    void SetUp() override {
        // Both clocks read unscaled time, so a time scale of 0 does not stop the services.
        auto clock = [] { return Time::unscaledTime(); };
        Services::installDesktop({{}, ServiceSettings{}, clock, clock});
        // Updates the services within each stepped frame, which lets a test move them on with
        // h.step().
        h.engine().addPhaseHook(FramePhase::Input, [] { Services::update(); });
        overlay = ServiceOverlay::install();
    }
    void TearDown() override { Services::reset(); }
    ServiceOverlay* overlay = nullptr;
};

TEST_F(ServiceOverlayTest, AnInterstitialShowsALabelledPlaceholderThatThePlayerCloses) {
    auto ad = Services::ads().createInterstitial("unit-1");
    bool loaded = false, closed = false;
    FullScreenAdListener l;
    l.onLoaded = [&] { loaded = true; };
    l.onClosed = [&] { closed = true; };
    auto sub = ad->listen(l);
    ad->load({});
    // The wait is capped at 600 frames, so a load that never finishes fails the assertion below
    // instead of hanging the run.
    for (int i = 0; i < 600 && !loaded; ++i) h.step();
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(overlay->adShowing());
    ad->show();
    h.step(2);
    ASSERT_TRUE(overlay->adShowing());
    EXPECT_FALSE(overlay->adTitle().empty());
    EXPECT_TRUE(input.clickWidget("Service Overlay/AdPanel/Frame/Close"));
    h.step(2);
    EXPECT_FALSE(overlay->adShowing());
    EXPECT_TRUE(closed);
}

TEST_F(ServiceOverlayTest, NoticesShowOneAfterAnotherAndGoAwayEvenWhilePaused) {
    Services::notices().post("The text was copied to the clipboard");
    Services::notices().post("Your hearts are full");
    h.step();
    ASSERT_TRUE(overlay->toastShowing());
    EXPECT_EQ(overlay->toastText(), "The text was copied to the clipboard");
    Time::setTimeScale(0);
    // With the time scale at 0, the first toast can only run out on unscaled time. The second then
    // needs a whole kToastSeconds of its own.
    h.stepSeconds(ServiceOverlay::kToastSeconds + 0.1);
    EXPECT_EQ(overlay->toastText(), "Your hearts are full");
    h.stepSeconds(ServiceOverlay::kToastSeconds + 0.1);
    EXPECT_FALSE(overlay->toastShowing());
    // The scale is set through a static call, so it is put back before the test ends.
    Time::setTimeScale(1);
}

TEST_F(ServiceOverlayTest, SurvivesSceneLoadsAndIsMadeOnce) {
    h.engine().registerScene("A", 0, [] {});
    h.engine().loadSceneNow("A");
    // Comparing pointers shows that the overlay from SetUp outlived the scene load and that a
    // second install made no other.
    EXPECT_EQ(ServiceOverlay::install(), overlay);
}

} // namespace
