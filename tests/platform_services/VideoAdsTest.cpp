/*
 * Tests two video ad services that share one set of callback types: a fake with outcomes scripted
 * per placement, and a desktop one that shows placeholder ads and is timed by a clock the test
 * moves. Calls return a Subscription that must be kept for the callbacks to arrive, and these run
 * on pump(). The desktop service has to be initialized, then load a placement, then show it, and
 * one load is good for one show. ShowLog writes the show callbacks down as text, so that a test
 * can compare a whole sequence.
 */
#include <gtest/gtest.h>

#include "ServiceTestSupport.hpp"
#include "platform/services/DesktopVideoAds.hpp"
#include "platform/services/FakeVideoAds.hpp"

using namespace engine;
using svc_test::pump;

namespace {
// Turns show callbacks into lines such as "failure rewardedVideoZone NotReady gone". The callbacks
// capture this, so the log must stay in place and outlive the shows that use it.
struct ShowLog {
    std::vector<std::string> events;
    VideoAdsShowCallbacks callbacks() {
        VideoAdsShowCallbacks c;
        c.onFailure = [this](const std::string& p, VideoAdsShowError e, const std::string& m) {
            events.push_back("failure " + p + " " + name(e) + " " + m);
        };
        c.onStart = [this](const std::string& p) { events.push_back("start " + p); };
        c.onClick = [this](const std::string& p) { events.push_back("click " + p); };
        c.onComplete = [this](const std::string& p, VideoAdsCompletion s) { events.push_back("complete " + p + " " + name(s)); };
        return c;
    }
};
} // namespace

class FakeVideoAdsTest : public svc_test::ServiceTest {
protected:
    FakeVideoAds video;
    ShowLog log;
};

struct PlanCase {
    const char* name;
    FakeVideoPlan plan;
    std::vector<std::string> expected;
};

class FakeVideoPlans : public FakeVideoAdsTest, public ::testing::WithParamInterface<PlanCase> {};

TEST_P(FakeVideoPlans, ShowFollowsThePlacementPlan) {
    // Plans are looked up by placement name, so the entry is made under the same name that show()
    // gets.
    video.plans["rewardedVideoZone"] = GetParam().plan;
    Subscription s = video.show("rewardedVideoZone", log.callbacks());
    pump();
    EXPECT_EQ(log.events, GetParam().expected);
}

// The plan's values are, in order, the load error, the show error, how the video ends, whether it
// is clicked, and the failure message. A show error replaces the whole sequence: the Failure case
// has no start line, and its Completed value is not reported.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, FakeVideoPlans,
    ::testing::Values(
        PlanCase{"Completed", FakeVideoPlan{}, {"start rewardedVideoZone", "complete rewardedVideoZone Completed"}},
        PlanCase{"SkippedWithClick",
                 FakeVideoPlan{std::nullopt, std::nullopt, VideoAdsCompletion::Skipped, true, ""},
                 {"start rewardedVideoZone", "click rewardedVideoZone", "complete rewardedVideoZone Skipped"}},
        PlanCase{"Unknown", FakeVideoPlan{std::nullopt, std::nullopt, VideoAdsCompletion::Unknown, false, ""},
                 {"start rewardedVideoZone", "complete rewardedVideoZone Unknown"}},
        PlanCase{"Failure", FakeVideoPlan{std::nullopt, VideoAdsShowError::NotReady, VideoAdsCompletion::Completed, false, "gone"},
                 {"failure rewardedVideoZone NotReady gone"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FakeVideoAdsTest, LoadsAnswerPerPlacementAndLateAnswersWaitForTheTest) {
    video.plans["defaultZone"].loadError = VideoAdsLoadError::NoFill;
    // From here on a load stays open until answerLoad() is called for its placement.
    video.autoAnswer = false;
    std::vector<std::string> seen;
    VideoAdsLoadCallbacks cb{[&](const std::string& p) { seen.push_back("loaded " + p); },
                             [&](const std::string& p, VideoAdsLoadError e, const std::string&) {
                                 seen.push_back(std::string("failed ") + p + " " + name(e));
                             }};
    Subscription a = video.load("defaultZone", cb);
    Subscription b = video.load("rewardedVideoZone", cb);
    pump();
    EXPECT_TRUE(seen.empty());
    // Answered in the opposite order to the loads, which shows that an answer is matched by
    // placement and not by position.
    EXPECT_TRUE(video.answerLoad("rewardedVideoZone"));
    EXPECT_TRUE(video.answerLoad("defaultZone"));
    EXPECT_FALSE(video.answerLoad("defaultZone")) << "each load is answered once";
    // answerLoad() only queues the callback, so another drain is needed before anything is seen.
    pump();
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded rewardedVideoZone", "failed defaultZone NoFill"}));
    // Lists the loads in the order they were requested, whatever the order of the answers.
    EXPECT_EQ(video.loads(), (std::vector<std::string>{"defaultZone", "rewardedVideoZone"}));
}

TEST_F(FakeVideoAdsTest, InitializationReportsItsResultAndDroppedListenersHearNothing) {
    video.initError = VideoAdsInitError::InvalidArgument;
    std::string failure;
    Subscription s = video.initialize("game-1", false, {nullptr, [&](VideoAdsInitError e, const std::string&) { failure = name(e); }});
    pump();
    EXPECT_EQ(failure, "InvalidArgument");
    EXPECT_FALSE(video.isInitialized());
    // The id is recorded even though the initialization failed.
    EXPECT_EQ(video.lastGameId(), "game-1");

    video.courier.setMode(FakeDelivery::OffThread);
    {
        // The token ends with this block, before the drain, so the answer from the other thread
        // must be dropped.
        Subscription gone = video.show("defaultZone", log.callbacks());
    }
    pump();
    EXPECT_TRUE(log.events.empty());
}

// Members are built in the order they are declared: the clock has to come first because the stage
// and the service take functions from it. The steps of 1, 2 and 5 in the tests go with the timings
// given here, so change them together.
class DesktopVideoAdsTest : public svc_test::ServiceTest {
protected:
    svc_test::FakeClock clock;
    std::shared_ptr<DesktopAdStage> stage = std::make_shared<DesktopAdStage>(clock.fn());
    DesktopVideoAds video{stage, clock.fn(), DesktopAdsTiming{0.5, 1.5, 5.0}};
    ShowLog log;
    // The order matters: update() compares against the time just set and queues what has become
    // due, and pump() then delivers it.
    void step(double s) {
        clock.t += s;
        video.update();
        pump();
    }
    // Takes the service through initialization and one load, so that a single show can follow. It
    // has to be called again before each further show of the placement.
    void ready(const std::string& placement) {
        bool done = false;
        init_ = video.initialize("game-1", false, {[&] { done = true; }, nullptr});
        step(1);
        ASSERT_TRUE(done);
        load_ = video.load(placement, {});
        step(2);
        ASSERT_TRUE(video.isLoaded(placement));
    }
    // Kept as members because tokens local to ready() would cancel the callbacks when it returns.
    Subscription init_, load_;
};

TEST_F(DesktopVideoAdsTest, AFullShowCompletesAndAnEarlyCloseIsASkip) {
    ready("defaultZone");
    Subscription s = video.show("defaultZone", log.callbacks());
    // Time stands still here: the show starts on the first drain and the placeholder is up before
    // the clock moves.
    pump();
    EXPECT_EQ(stage->current()->kind, AdPlaceholder::Kind::Video);
    step(5);
    EXPECT_EQ(log.events, (std::vector<std::string>{"start defaultZone", "complete defaultZone Completed"}));

    log.events.clear();
    // The first show used up its load, so a second one needs a new load.
    ready("defaultZone");
    Subscription s2 = video.show("defaultZone", log.callbacks());
    step(1);
    // Only 1 of the 5 seconds has passed, so the close counts as a skip.
    stage->close();
    pump();
    EXPECT_EQ(log.events, (std::vector<std::string>{"start defaultZone", "complete defaultZone Skipped"}));
}

TEST_F(DesktopVideoAdsTest, ShowsThatCannotRunFail) {
    Subscription s = video.show("defaultZone", log.callbacks());
    // Delivers the first failure while the service is still not initialized; ready() comes after
    // it on purpose.
    pump();
    ready("defaultZone");
    Subscription s2 = video.show("rewardedVideoZone", log.callbacks());
    Subscription s3 = video.show("defaultZone", log.callbacks());
    Subscription s4 = video.show("defaultZone", log.callbacks()); // used up by the show before
    pump();
    ASSERT_EQ(log.events.size(), 4u);
    // rfind(text, 0) == 0 means "starts with", which leaves the wording of the message after it
    // open.
    EXPECT_EQ(log.events[0].rfind("failure defaultZone NotInitialized", 0), 0u);
    EXPECT_EQ(log.events[1].rfind("failure rewardedVideoZone NotReady", 0), 0u);
    EXPECT_EQ(log.events[2], "start defaultZone");
    EXPECT_EQ(log.events[3].rfind("failure defaultZone NotReady", 0), 0u);
}

TEST_F(DesktopVideoAdsTest, AMissingGameIdFailsInitialization) {
    std::string failure;
    Subscription s = video.initialize("", false, {nullptr, [&](VideoAdsInitError e, const std::string&) { failure = name(e); }});
    // The error comes as a callback after time has passed and the queue has been drained, not as a
    // result of the call.
    step(1);
    EXPECT_EQ(failure, "InvalidArgument");
    EXPECT_FALSE(video.isInitialized());
}
