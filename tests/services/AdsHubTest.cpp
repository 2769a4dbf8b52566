// The ads hub: what it requests, shows and raises, the ad-free period, the
// throttles, and the watch-video panel's payments.
#include "tests/services/ServicesTestSupport.hpp"

#include "content/scenes/ServicePanels.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/MainThread.hpp"
#include "platform/core/DateText.hpp"
#include "platform/core/Time.hpp"
#include "platform/io/Prefs.hpp"
#include "platform/ui/UIRoot.hpp"
#include "services/ads/AdsControl.hpp"
#include "services/ads/MobileAdsManager.hpp"
#include "state/ConfigData.hpp"

using namespace services_tests;
using engine::FullScreenKind;
using game::MobileAdsManager;

namespace {

// Runs a live ads hub against fake mobile-ads and video-ads services and reads the fakes back to
// see what was requested, shown or destroyed. Time moves when a test steps frames or sets the
// clock, so a test decides when a load is answered, an ad closes or a wait runs out. Settings and
// scripts that must shape the hub's first requests are put in place before it is made; those that
// concern a later show or reload come after. The last tests go through the watch-video panel,
// which asks the same hub for a video and pays coins by how it ended.
class AdsHubTest : public ServicesTest {
protected:
    // The hub as the game makes it, with its first ads requested and loaded,
    // for a player whose first launch was ten days ago (past the ad-free days).
    MobileAdsManager* start() {
        // A first launch already in the store is left alone; "0" stands for none. The stored form
        // is a tick count in local time written as text, so a Unix time must be converted before
        // it is saved.
        if (engine::Prefs::getString(game::ConfigData::first_launch, "0") == "0")
            engine::Prefs::setString(game::ConfigData::first_launch,
                                     std::to_string(engine::ticks(engine::Clock::toLocal(kNow - 10 * 86400))));
        MobileAdsManager* ads = MobileAdsManager::ensure();
        // These frames give the load answers time to reach the hub. With autoAnswerLoads off, the
        // same frames leave the first ads pending.
        h().step(3);
        return ads;
    }
    std::shared_ptr<engine::FakeFullScreenAd> latest(FullScreenKind k) { return fakes.ads->latest(k); }
    // Closed and replaced ads stay in the fake's list and are counted too, so the difference
    // between two calls is the number of requests made in between.
    int created(FullScreenKind k) {
        int n = 0;
        for (auto& ad : fakes.ads->fullScreenAds()) n += ad->kind() == k ? 1 : 0;
        return n;
    }
};

} // namespace

TEST_F(AdsHubTest, StartRequestsBothBannersBothFullScreenAdsAndBothVideoPlacements) {
    MobileAdsManager* ads = start();
    EXPECT_EQ(MobileAdsManager::Instance.get(), ads);
    EXPECT_TRUE(fakes.ads->lastConfiguration().childDirected);
    // An assertion that stops the test, because the lines below index into the list.
    ASSERT_EQ(fakes.ads->banners().size(), 2u);
    EXPECT_EQ(fakes.ads->banners()[0]->position(), engine::BannerPosition::Top);
    EXPECT_EQ(fakes.ads->banners()[0]->unitId(), "FAKE-ads-unit/banner-0000");
    EXPECT_FALSE(fakes.ads->banners()[0]->isVisible()) << "a banner nobody asked for hides itself when it loads";
    EXPECT_EQ(latest(FullScreenKind::Interstitial)->unitId(), "FAKE-ads-unit/interstitial-0000");
    EXPECT_EQ(fakes.videoAds->lastGameId(), "FAKE-video-game-0000000");
    EXPECT_FALSE(fakes.videoAds->lastTestMode()) << "the shipped setting";
    // The whole vector is compared, so an extra load, a missing one or a changed order fails.
    EXPECT_EQ(fakes.videoAds->loads(), (std::vector<std::string>{"defaultZone", "rewardedVideoZone"}));
    // Two of these four methods differ just in the case of their first letter. They are separate
    // checks, and both are needed.
    EXPECT_TRUE(ads->IsInterstitialReady());
    EXPECT_TRUE(ads->IsRewardedAdReady());
    EXPECT_TRUE(ads->isVideoDefaultAdReady());
    EXPECT_TRUE(ads->isRewardedAdReady());

    // A second hub removes itself; the first stays.
    engine::SceneObject* second = engine::Engine::get().create("Second");
    // The duplicate gets a frame to notice the first hub and go. An initialize count still at 1
    // shows that it left before starting the ads service again.
    second->addComponent<MobileAdsManager>();
    h().step();
    EXPECT_EQ(MobileAdsManager::Instance.get(), ads);
    EXPECT_EQ(fakes.ads->initializeCount(), 1);
}

TEST_F(AdsHubTest, TheVideoServiceStartsInTheTestModeTheSettingsAskFor) {
    engine::ServiceSettings s = engine::Services::settings();
    s.videoAdsTestMode = true;
    // Must come before start(), since the test mode is handed to the video service when the hub
    // starts it.
    engine::Services::setSettings(s);
    start();
    EXPECT_TRUE(fakes.videoAds->lastTestMode());
}

// Walks down the order by taking one source away at a time: interstitial, default video,
// mobile-ads rewarded ad, then nothing. The steps build on each other, so they can't be reordered.
TEST_F(AdsHubTest, ShowInterstitialAdsTakesTheFirstReadyAdInItsOrder) {
    MobileAdsManager* ads = start();
    // Interstitial and default video both ready: the interstitial.
    ads->ShowInterstitialAds("");
    EXPECT_TRUE(latest(FullScreenKind::Interstitial)->isShowing());
    EXPECT_TRUE(fakes.videoAds->shows().empty());
    latest(FullScreenKind::Interstitial)->close();
    h().step(2);

    // Only the default video: an interstitial is requested and the video shown.
    fakes.ads->script.autoAnswerLoads = false;
    // With this load failed no interstitial is ready, which passes the turn to the video. The
    // failure also frees the next request, which a pending load would hold back.
    latest(FullScreenKind::Interstitial)->answerLoad(false); // the one requested at the close
    h().step();
    const int interstitials = created(FullScreenKind::Interstitial);
    ads->ShowInterstitialAds("");
    // The request made on the way to the video stays unanswered, as automatic answers are off, so
    // the interstitial is still out of the running in the next step.
    EXPECT_EQ(created(FullScreenKind::Interstitial), interstitials + 1);
    EXPECT_EQ(fakes.videoAds->shows(), (std::vector<std::string>{"defaultZone"}));
    h().step(2);

    // Only the mobile-ads rewarded ad: shown, and nothing is paid for it.
    ads->_DefaultAdReady = false;
    const int coins = game::Commondata::coin_count;
    ads->ShowInterstitialAds("");
    auto rewarded = latest(FullScreenKind::Rewarded);
    EXPECT_TRUE(rewarded->isShowing());
    // The reward is reported on purpose: an ad shown in an interstitial's place must leave the
    // coins alone even when it was watched to the end.
    rewarded->earn();
    rewarded->close();
    h().step(3);
    EXPECT_EQ(game::Commondata::coin_count, coins);
    EXPECT_EQ(created(FullScreenKind::Rewarded), 2) << "the next rewarded ad was requested at the close";

    // Nothing ready: one more interstitial request, and the scene asked for still comes.
    h().engine().registerScene("Next", 40, [] { engine::Engine::get().create("NextMarker"); });
    // Fails the pending request so that a new one may go out. The rewarded ad requested at the
    // last close has had no answer either, so there is nothing to show.
    latest(FullScreenKind::Interstitial)->answerLoad(false);
    h().step();
    const int before = created(FullScreenKind::Interstitial);
    ads->ShowInterstitialAds("Next");
    EXPECT_EQ(created(FullScreenKind::Interstitial), before + 1);
    h().step(3);
    EXPECT_EQ(h().engine().activeScene().name, "Next");
}

TEST_F(AdsHubTest, AClosedInterstitialRaisesItsEventOnceInTheNextFrameWithTheNextAlreadyRequested) {
    MobileAdsManager* ads = start();
    int heard = 0;
    const int key = ads->InterstitialClosed.add([&] { ++heard; });
    ads->ShowInterstitialAds("");
    auto shown = latest(FullScreenKind::Interstitial);
    shown->close();
    // Runs the queued service callbacks without a frame, which separates the two stages: the
    // callback requests the next ad, and the hub's following frame tells the listeners.
    engine::MainThread::drain();
    EXPECT_EQ(heard, 0) << "raised by the hub's frame, not by the service's callback";
    EXPECT_NE(latest(FullScreenKind::Interstitial), shown) << "the next interstitial is requested at the close";
    h().step();
    EXPECT_EQ(heard, 1);
    // More frames with no further close: the pending event must have been used up by the first
    // one.
    h().step(5);
    EXPECT_EQ(heard, 1);
    ads->InterstitialClosed.remove(key);

    // A handler whose component is gone is never called.
    engine::SceneObject* listener = engine::Engine::get().create("Listener");
    auto* owner = listener->addComponent<engine::Component>();
    bool reached = false;
    ads->addInterstitialClosed([&] { reached = true; }, engine::Ref<engine::Component>(owner));
    // The interstitial requested at the previous close needs these frames to load before it can be
    // shown.
    h().step(2);
    ads->ShowInterstitialAds("");
    // The owner goes while the ad is on screen, and the frame after it lets the removal finish
    // before the close. The handler is still registered then, so the owner reference is what keeps
    // it from running.
    engine::Engine::get().destroy(listener);
    h().step();
    latest(FullScreenKind::Interstitial)->close();
    h().step(2);
    EXPECT_FALSE(reached);
}

TEST_F(AdsHubTest, AFailedShowOfTheInterstitialStillReachesItsListeners) {
    MobileAdsManager* ads = start();
    int heard = 0;
    ads->InterstitialClosed.add([&] { ++heard; });
    // Set after start(), so the ad loads normally and the failure falls on the show itself.
    fakes.ads->script.showsSucceed = false;
    ads->ShowInterstitialAds("");
    h().step(2);
    EXPECT_EQ(heard, 1) << "a result dialog waiting for the close must get its buttons";
}

TEST_F(AdsHubTest, RequestsAreThrottledInGameTimeAndAFailedLoadLetsTheNextGoOut) {
    fakes.ads->script.autoAnswerLoads = false;
    MobileAdsManager* ads = start();
    // The baseline already includes the request from start(), which is still pending here and is
    // what blocks the next one.
    const int interstitials = created(FullScreenKind::Interstitial);
    ads->RequestInterstitial();
    EXPECT_TRUE(log().contains("Interstitial Is Loading"));
    EXPECT_EQ(created(FullScreenKind::Interstitial), interstitials);
    // Game time stands still while the time scale is 0.
    engine::Time::setTimeScale(0);
    // The same 301 seconds are stepped twice. At time scale 0 they add no game time and the
    // request stays blocked; at scale 1 they outlast the wait.
    h().stepSeconds(301);
    ads->RequestInterstitial();
    EXPECT_EQ(created(FullScreenKind::Interstitial), interstitials);
    engine::Time::setTimeScale(1);
    h().stepSeconds(301);
    ads->RequestInterstitial();
    EXPECT_EQ(created(FullScreenKind::Interstitial), interstitials + 1);
    latest(FullScreenKind::Interstitial)->answerLoad(false);
    h().step();
    ads->RequestInterstitial();
    EXPECT_EQ(created(FullScreenKind::Interstitial), interstitials + 2) << "after a failed load the next goes at once";

    const int rewarded = created(FullScreenKind::Rewarded);
    ads->RequestRewardedAd();
    // About 301 s of game time have passed since start(), short of the 600 s that a pending
    // rewarded load blocks, so this request is refused.
    EXPECT_TRUE(log().contains("RewardedAd Is Loading"));
    // Holding the pointer keeps the replaced ad readable, so its destruction can be checked after
    // the hub has let go of it.
    auto old = latest(FullScreenKind::Rewarded);
    old->answerLoad(false);
    h().step();
    ads->RequestRewardedAd();
    EXPECT_EQ(created(FullScreenKind::Rewarded), rewarded + 1) << "a failed rewarded load does not block for 600 s";
    EXPECT_TRUE(old->isDestroyed()) << "the replaced ad goes, with its callbacks";
}

TEST_F(AdsHubTest, DuringTheAdFreePeriodNothingIsReadyNoBannerIsRequestedAndTheSceneComesAtOnce) {
    // A period set by its date: 17 December 2020, 10:00 local is inside the
    // three days from 16 December, 7 PM.
    engine::ServiceSettings dated = engine::Services::settings();
    dated.adFreeStart = "12/16/2020 7:00:00 PM";
    engine::Services::setSettings(dated);
    // The period starts at 1608145200, so this moment lies 54000 s, or 15 hours, into it. The
    // clock is set before the hub exists because banner requests are decided at the start.
    engine::Clock::setFixed(1608199200);
    MobileAdsManager* ads = start();
    EXPECT_TRUE(ads->inAdFreePeriod());
    EXPECT_TRUE(fakes.ads->banners().empty());
    // The readiness methods answer no although the ads have loaded. The period is enforced where
    // an ad would be shown, not where it is requested.
    EXPECT_FALSE(ads->IsInterstitialReady());
    EXPECT_FALSE(ads->isVideoDefaultAdReady());
    EXPECT_FALSE(ads->IsRewardedAdReady());
    EXPECT_TRUE(latest(FullScreenKind::Interstitial)->isLoaded()) << "the full-screen ads still load";
    h().engine().registerScene("Next", 40, [] {});
    ads->ShowInterstitialAds("Next");
    h().step(2);
    EXPECT_EQ(h().engine().activeScene().name, "Next");
    EXPECT_FALSE(latest(FullScreenKind::Interstitial)->isShowing());
    // 19 December 2020, 7:00 PM is the end.
    engine::Clock::setFixed(1608404400 - 1);
    // Start plus 3 * 86400 s gives 1608404400, and that second is already outside. No frame runs
    // between the clock changes and the checks, so the answer follows the clock on every call.
    EXPECT_TRUE(ads->inAdFreePeriod());
    engine::Clock::setFixed(1608404400);
    EXPECT_FALSE(ads->inAdFreePeriod());
}

// The shipped period runs from the player's first launch, which the menu
// stores: a new player meets no ad for three days.
TEST_F(AdsHubTest, TheShippedAdFreePeriodRunsThreeDaysFromThePlayersFirstLaunch) {
    ASSERT_EQ(engine::Services::settings().adFreeStart, MobileAdsManager::kFromFirstLaunch);
    // The hub is made directly here, because start() would store a first launch ten days back and
    // the period would be over.
    MobileAdsManager* ads = MobileAdsManager::ensure();
    h().step(3);
    EXPECT_TRUE(ads->inAdFreePeriod()) << "no first launch stored yet: this is it";
    EXPECT_FALSE(ads->IsInterstitialReady());
    EXPECT_FALSE(ads->isVideoDefaultAdReady());
    engine::Prefs::setString(game::ConfigData::first_launch, std::to_string(engine::localTicksNow()));
    // Goes to second 259199 of the 259200 in three days, the last one inside; the next advance
    // reaches the end.
    engine::Clock::advance(3 * 86400 - 1);
    EXPECT_TRUE(ads->inAdFreePeriod());
    engine::Clock::advance(1);
    EXPECT_FALSE(ads->inAdFreePeriod());
    EXPECT_TRUE(ads->IsInterstitialReady()) << "the ads loaded meanwhile show from now on";
}

TEST_F(AdsHubTest, BannersFollowTheirShowFlagsAlsoWhenTheyLoadLate) {
    fakes.ads->script.autoAnswerLoads = false;
    MobileAdsManager* ads = start();
    ads->DestroyBanner();
    ads->ShowBannerAds(game::BannerAnchor::LowerCenter);
    // The newest banner is last in the list, so back() is the one just asked for.
    auto down = fakes.ads->banners().back();
    EXPECT_EQ(down->position(), engine::BannerPosition::Bottom);
    down->answerLoad(true);
    h().step();
    EXPECT_TRUE(down->isVisible()) << "the bottom banner shows itself when it loads";
    ads->ShowBannerAds(game::BannerAnchor::UpperCenter);
    auto top = fakes.ads->banners().back();
    // Covers both states at once: the bottom banner is on screen and must vanish, while the top
    // one is still loading and must remember the order when its load arrives.
    ads->HideBannerAds();
    top->answerLoad(true);
    h().step();
    EXPECT_FALSE(top->isVisible()) << "hidden before it loaded: it stays hidden";
    EXPECT_FALSE(down->isVisible());
    const size_t banners = fakes.ads->banners().size();
    // An anchor that is neither top nor bottom requests no banner.
    ads->ShowBannerAds(game::BannerAnchor::Other);
    EXPECT_EQ(fakes.ads->banners().size(), banners);
}

namespace {

// One row of the payment table. The completion state matters when the video-ads placement plays,
// and the earned flag when the mobile-ads rewarded ad does. The last row pairs Completed with an
// unearned ad and expects 0, so the unused state must not lead to a payment.
struct VideoCase {
    const char* name;
    bool videoAdsReady;           // the video-ads rewarded placement
    engine::VideoAdsCompletion state;
    bool earned;                  // mobile-ads path: reward reported before the close
    int paid;
};

} // namespace

TEST_F(AdsHubTest, TheWatchVideoPanelPaysTwoHundredCoinsOnlyForAWatchedVideo) {
    const VideoCase cases[] = {
        {"video completed", true, engine::VideoAdsCompletion::Completed, false, 200},
        {"video skipped", true, engine::VideoAdsCompletion::Skipped, false, 0},
        {"video unknown end", true, engine::VideoAdsCompletion::Unknown, false, 0},
        {"rewarded ad earned", false, engine::VideoAdsCompletion::Completed, true, 200},
        {"rewarded ad closed early", false, engine::VideoAdsCompletion::Completed, false, 0},
    };
    MobileAdsManager* ads = start();
    engine::SceneObject* ui = engine::UIRoot::create("UI Root")->gameObject();
    game::AdsControl* panel = content::buildWatchVideoPanel(ui, 70);
    h().step();
    // The rows share one hub and one panel, so each must leave the panel closed and the ads
    // reloaded for the next.
    for (const VideoCase& c : cases) {
        SCOPED_TRACE(c.name);
        fakes.videoAds->plans["rewardedVideoZone"].completion = c.state;
        // Chooses the path: false sends the panel to the mobile-ads rewarded ad.
        ads->_RewardAdReady = c.videoAdsReady;
        // Coins add up across the rows, so a payment is read as a difference.
        const int coins = game::Commondata::coin_count;
        const size_t loads = fakes.videoAds->loads().size();
        panel->ShowVideoPanel();
        panel->playVideo();
        // The video fake ends by its plan, but a full-screen ad stays up until the test closes it.
        // A reward has to be reported before that close to count.
        if (!c.videoAdsReady) {
            auto ad = latest(FullScreenKind::Rewarded);
            ASSERT_TRUE(ad->isShowing());
            if (c.earned) ad->earn();
            ad->close();
        }
        h().step(3);
        EXPECT_EQ(game::Commondata::coin_count - coins, c.paid);
        EXPECT_EQ(panel->adsPanel1->activeSelf(), c.paid > 0);
        EXPECT_EQ(panel->adsPanel->activeSelf(), c.paid == 0) << "the offer goes only with a payment";
        if (c.videoAdsReady) {
            // Without growth in the list, back() could name a load from an earlier row.
            ASSERT_GT(fakes.videoAds->loads().size(), loads);
            EXPECT_EQ(fakes.videoAds->loads().back(), "rewardedVideoZone") << "the placement is loaded again";
        }
        h().stepSeconds(2.1);
        EXPECT_FALSE(panel->adsPanel1->activeSelf()) << "the thank-you panel goes after 2 s";
        panel->CloseAdsPanel();
        h().step(2);
    }
}

TEST_F(AdsHubTest, TheThankYouPanelWaitsInScaledTime) {
    MobileAdsManager* ads = start();
    engine::SceneObject* ui = engine::UIRoot::create("UI Root")->gameObject();
    game::AdsControl* panel = content::buildWatchVideoPanel(ui, 70);
    h().step();
    ASSERT_TRUE(ads->isRewardedAdReady());
    panel->playVideo();
    h().step(2);
    ASSERT_TRUE(panel->adsPanel1->activeSelf());
    engine::Time::setTimeScale(0);
    // Five seconds would be well past the 2 s wait if it ran in real time.
    h().stepSeconds(5);
    EXPECT_TRUE(panel->adsPanel1->activeSelf());
    engine::Time::setTimeScale(1);
    h().stepSeconds(2.1);
    EXPECT_FALSE(panel->adsPanel1->activeSelf());
}
