#include <gtest/gtest.h>

#include <thread>

#include "ServiceTestSupport.hpp"
#include "platform/services/DesktopMobileAds.hpp"
#include "platform/services/FakeMobileAds.hpp"
#include "platform/core/Time.hpp"
#include "platform/services/Services.hpp"

using namespace engine;
using svc_test::pump;

namespace {
// What a full-screen ad reported, in order.
struct Recorder {
    std::vector<std::string> events;
    // The callbacks keep a pointer to this recorder, so it must stay in place and outlive the
    // subscription made with them. Failure texts follow a colon, as in "failed:No fill".
    FullScreenAdListener listener() {
        FullScreenAdListener l;
        l.onLoaded = [this] { events.push_back("loaded"); };
        l.onFailedToLoad = [this](const AdError& e) { events.push_back("failed:" + e.message); };
        l.onOpening = [this] { events.push_back("opening"); };
        l.onFailedToShow = [this](const AdError& e) { events.push_back("showFailed:" + e.message); };
        l.onUserEarnedReward = [this](const AdReward&) { events.push_back("reward"); };
        l.onClosed = [this] { events.push_back("closed"); };
        return l;
    }
};
} // namespace

class FakeMobileAdsTest : public svc_test::ServiceTest {
protected:
    FakeMobileAds ads;
    Recorder rec;
};

TEST_F(FakeMobileAdsTest, RewardedAdReportsLoadShowRewardCloseInOrder) {
    auto ad = ads.createRewarded("unit-r");
    Subscription sub = ad->listen(rec.listener());
    ad->load({});
    pump();
    ASSERT_TRUE(ad->isLoaded());
    ad->show();
    // The game holds the ad through its interface; latest() gives the test the fake behind it, so
    // that it can act the player's part.
    auto fake = ads.latest(FullScreenKind::Rewarded);
    fake->earn(5, "coins");
    fake->close();
    pump();
    EXPECT_EQ(rec.events, (std::vector<std::string>{"loaded", "opening", "reward", "closed"}));
    EXPECT_FALSE(ad->isLoaded()) << "a closed ad is used up";
}

TEST_F(FakeMobileAdsTest, ScriptedFailuresAreReportedAsFailures) {
    ads.script.loadsSucceed = false;
    ads.script.failureMessage = "No fill";
    auto ad = ads.createInterstitial("unit-i");
    Subscription sub = ad->listen(rec.listener());
    ad->load({});
    pump();
    EXPECT_FALSE(ad->isLoaded());
    ad->show(); // never loaded
    pump();
    EXPECT_EQ(rec.events, (std::vector<std::string>{"failed:No fill", "showFailed:The ad has not loaded"}));

    // Starts from a fresh script, since loadsSucceed would otherwise still be false and the show
    // would never be reached.
    ads.script = FakeAdsScript{};
    ads.script.showsSucceed = false;
    ads.script.failureMessage = "Player error";
    rec.events.clear();
    ad->load({});
    // No pump() between load and show: the fake already counts as loaded although its callback is
    // still queued. Otherwise the second event would be "The ad has not loaded".
    ad->show();
    pump();
    EXPECT_EQ(rec.events, (std::vector<std::string>{"loaded", "showFailed:Player error"}));
}

TEST_F(FakeMobileAdsTest, OffThreadCallbacksRunOnTheMainThreadInOrder) {
    ads.courier.setMode(FakeDelivery::OffThread);
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> threads;
    FullScreenAdListener l;
    // The vectors have no lock. That works because the callbacks run inside pump() on this thread,
    // which is what the test proves.
    l.onLoaded = [&] { threads.push_back(std::this_thread::get_id()); rec.events.push_back("loaded"); };
    l.onOpening = [&] { threads.push_back(std::this_thread::get_id()); rec.events.push_back("opening"); };
    l.onClosed = [&] { threads.push_back(std::this_thread::get_id()); rec.events.push_back("closed"); };
    auto ad = ads.createInterstitial("unit-i");
    Subscription sub = ad->listen(l);
    ad->load({});
    ad->show();
    ads.latest(FullScreenKind::Interstitial)->close();
    EXPECT_TRUE(rec.events.empty());
    pump();
    EXPECT_EQ(rec.events, (std::vector<std::string>{"loaded", "opening", "closed"}));
    for (auto id : threads) EXPECT_EQ(id, mainThread);
}

TEST_F(FakeMobileAdsTest, LateAnswersAfterTheListenerIsGoneAreDropped) {
    ads.courier.setMode(FakeDelivery::Late);
    auto ad = ads.createBanner("unit-b", BannerPosition::Bottom);
    int loaded = 0;
    {
        // The subscription ends with this block while the answer is still held back, so releasing
        // it later finds no listener.
        Subscription sub = ad->listen({[&] { ++loaded; }, nullptr});
        ad->load({});
    } // the scene object that listened is destroyed
    ads.courier.releaseLate();
    pump();
    EXPECT_EQ(loaded, 0);
    EXPECT_TRUE(ad->isLoaded()) << "the ad itself still loaded";
}

TEST_F(FakeMobileAdsTest, ManualLoadAnswersAndInitializationGoThroughTheCourier) {
    ads.script.autoAnswerLoads = false;
    bool ready = false;
    Subscription init = ads.initialize([&] { ready = true; });
    ads.setRequestConfiguration({true});
    auto banner = ads.createBanner("unit-b", BannerPosition::Top);
    std::vector<std::string> seen;
    Subscription sub = banner->listen({[&] { seen.push_back("loaded"); }, [&](const AdError& e) { seen.push_back(e.message); }});
    banner->load({});
    pump();
    EXPECT_TRUE(ready);
    EXPECT_TRUE(seen.empty()) << "the load waits for the test";
    // One load is answered twice, first as a failure and then as a success. Both answers must
    // reach the listener in that order.
    ads.banners().front()->answerLoad(false, "Network");
    ads.banners().front()->answerLoad(true);
    pump();
    EXPECT_EQ(seen, (std::vector<std::string>{"Network", "loaded"}));
    EXPECT_TRUE(ads.lastConfiguration().childDirected);
    EXPECT_EQ(ads.initializeCount(), 1);
}

class DesktopMobileAdsTest : public svc_test::ServiceTest {
protected:
    // Declared before the stage and the ads, because the function handed to both reads this
    // member. Members are destroyed in reverse order, so the clock goes last.
    svc_test::FakeClock clock;
    std::shared_ptr<DesktopAdStage> stage = std::make_shared<DesktopAdStage>(clock.fn());
    // In the tests below, initialization completes after 0.5 seconds, a load after 1.5, and a
    // full-screen ad runs for 5.
    DesktopMobileAds ads{stage, clock.fn(), DesktopAdsTiming{0.5, 1.5, 5.0}};
    Recorder rec;

    // The order matters: update() has to see the new time, and pump() then delivers what update()
    // queued.
    void step(double seconds) {
        clock.t += seconds;
        ads.update();
        pump();
    }
};

TEST_F(DesktopMobileAdsTest, AnAdFillsAfterAMomentAndShowsAPlaceholderThatClosesByItself) {
    std::vector<std::optional<AdPlaceholder>> presented;
    Subscription presenter = stage->setPresenter([&](const std::optional<AdPlaceholder>& p) { presented.push_back(p); });
    auto ad = ads.createInterstitial("unit-i");
    Subscription sub = ad->listen(rec.listener());
    ad->load({});
    step(1.0);
    EXPECT_FALSE(ad->isLoaded());
    // 1.0 seconds was short of the 1.5 a load takes; 1.6 is past it.
    step(0.6);
    ASSERT_TRUE(ad->isLoaded());
    ad->show();
    pump();
    ASSERT_TRUE(stage->current());
    EXPECT_EQ(stage->current()->kind, AdPlaceholder::Kind::Interstitial);
    EXPECT_DOUBLE_EQ(stage->current()->since, clock.t);
    // 4.9 of the 5 seconds have run, so the stage is still taken. The next 0.2 seconds cross the
    // end.
    step(4.9);
    EXPECT_TRUE(stage->busy());
    step(0.2);
    EXPECT_FALSE(stage->busy());
    EXPECT_EQ(rec.events, (std::vector<std::string>{"loaded", "opening", "closed"}));
    // The presenter hears twice: a placeholder when the ad opens, and an empty value when it
    // closes, which tells it to clear the screen.
    ASSERT_EQ(presented.size(), 2u);
    EXPECT_TRUE(presented[0].has_value());
    EXPECT_FALSE(presented[1].has_value());
}

TEST_F(DesktopMobileAdsTest, RewardIsEarnedOnlyWhenTheAdRunsItsLength) {
    auto ad = ads.createRewarded("unit-r");
    Subscription sub = ad->listen(rec.listener());
    ad->load({});
    step(2);
    ad->show();
    step(1);
    // Only 1 of the 5 seconds has run, so the close is reported without a reward.
    stage->close(); // the player closes it early
    pump();
    EXPECT_EQ(rec.events, (std::vector<std::string>{"loaded", "opening", "closed"}));

    rec.events.clear();
    ad->load({});
    step(2);
    ad->show();
    // Lands exactly on the length of the ad, which must already count as watched to the end. The
    // reward comes before the close.
    step(5);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"loaded", "opening", "reward", "closed"}));
}

// A show asked for while an ad is up is refused; the ad that is up runs on to
// its reward and its close.
TEST_F(DesktopMobileAdsTest, AShowRefusedWhileAnAdIsUpLeavesThatAdRunning) {
    auto ad = ads.createRewarded("unit-r");
    auto other = ads.createInterstitial("unit-i");
    Subscription sub = ad->listen(rec.listener());
    Recorder otherRec;
    Subscription otherSub = other->listen(otherRec.listener());
    ad->load({});
    other->load({});
    step(2);
    ad->show();
    step(1);
    // The ad is told about its own refused second show, yet it keeps its place on the stage. The
    // other ad's refusal goes to the other ad's listener alone.
    ad->show();    // the same ad again
    other->show(); // another one
    step(5);
    EXPECT_EQ(rec.events,
              (std::vector<std::string>{"loaded", "opening", "showFailed:Another ad is showing", "reward", "closed"}));
    EXPECT_EQ(otherRec.events, (std::vector<std::string>{"loaded", "showFailed:Another ad is showing"}));
    EXPECT_FALSE(stage->busy());
}

TEST_F(DesktopMobileAdsTest, BannersWithoutAUnitIdFailAndInitializationCompletesLater) {
    bool ready = false;
    Subscription init = ads.initialize([&] { ready = true; });
    auto good = ads.createBanner("unit-b", BannerPosition::Top);
    auto bad = ads.createBanner("", BannerPosition::Bottom);
    std::vector<std::string> seen;
    Subscription s1 = good->listen({[&] { seen.push_back("top loaded"); }, nullptr});
    Subscription s2 = bad->listen({nullptr, [&](const AdError&) { seen.push_back("bottom failed"); }});
    good->load({});
    bad->load({});
    // The wish to show is remembered: once the load completes, the banner is visible without a
    // second call.
    good->show();
    EXPECT_FALSE(good->isVisible()) << "not visible before it has loaded";
    step(0.6);
    EXPECT_TRUE(ready);
    step(1.0);
    EXPECT_EQ(seen, (std::vector<std::string>{"top loaded", "bottom failed"}));
    EXPECT_TRUE(good->isVisible());
    good->hide();
    EXPECT_FALSE(good->isVisible());
}

TEST_F(DesktopMobileAdsTest, ADestroyedAdNeverCallsBack) {
    auto ad = ads.createInterstitial("unit-i");
    Subscription sub = ad->listen(rec.listener());
    ad->load({});
    // The subscription is still alive here, so the silence must come from destroying the ad during
    // its load and not from a dropped token.
    ad->destroy();
    step(3);
    EXPECT_TRUE(rec.events.empty());
}

// The installed stand-ins fill their ads on the game's time: a headless run,
// whose frames pass far faster than seconds, sees the ad a window would.
TEST_F(DesktopMobileAdsTest, TheInstalledStandInsFillOnTheGamesTimeNotTheWalls) {
    // Game time and the installed services are global, so both are reset again at the end to keep
    // this test from affecting the next.
    Time::reset();
    DesktopServiceOptions options;
    options.network = false;
    Services::installDesktop(options);
    auto ad = Services::ads().createRewarded("unit-r");
    ad->load({});
    const double wallStart = Services::steadySeconds();
    // 180 frames of 1/60 second make 3 seconds of game time at most; the loop ends as soon as the
    // ad has filled.
    for (int frame = 0; frame < 180 && !ad->isLoaded(); ++frame) {
        Time::advance(1.0 / 60);
        Services::update();
        pump();
    }
    EXPECT_TRUE(ad->isLoaded()) << "three seconds of game time";
    // The loop takes far less real time than the game time it plays. An ad that waited on the wall
    // clock would still be unfilled when the frames ran out.
    EXPECT_LT(Services::steadySeconds() - wallStart, 1.0) << "in far less real time";
    Services::reset();
    Time::reset();
}
