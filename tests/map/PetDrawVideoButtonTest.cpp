// The pet draw's video button as a player meets it on the map, with the
// desktop's stand-ins: it is offered only while a rewarded video is ready,
// a watched video gives the free draw, and once the next video has filled the
// button is offered again without the panel being opened anew; for either
// ads service's video.
#include "tests/map/FrontTestSupport.hpp"

#include "state/GameData.hpp"
#include "state/PetGameData.hpp"

using namespace front_tests;

namespace {

class PetDrawVideoButtonTest : public FrontTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        engine::Clock::setFixed(1798761600); // 1 January 2027, 00:00 UTC
        // One service's video alone: no mobile-ads rewarded unit, or no video-ads account.
        engine::ServiceSettings settings = engine::ServiceSettings::shipped();
        if (GetParam()) {
            settings.rewardedId.clear();
        } else {
            game::GameData::loadSettings();
            game::GameData::videoAdsGameId.clear();
        }
        useDesktopServices(std::move(settings));
        firstLaunchThenPastTheAdFreeDays();
        open("LevelScene");
        h().stepSeconds(1);
        closeOpenPanels();
        h().stepSeconds(3); // the videos have filled
    }
    void TearDown() override { dropDesktopServices(); }

    static constexpr const char* kVideo = "UI Root/BuyPetsPanel/Draw/Video";
    static int petsOwned() {
        int n = 0;
        for (int pet = 0; pet < 11; ++pet) n += game::PetGameData::owned(pet) ? 1 : 0;
        return n;
    }
};

} // namespace

TEST_P(PetDrawVideoButtonTest, TheVideoButtonFollowsWhetherAVideoIsReady) {
    tapAt("UI Root/BottomBar/Pets");
    h().stepSeconds(0.8);
    tapAt("UI Root/PetPanel/Bar0/Get");
    h().stepSeconds(0.8);
    ASSERT_TRUE(shown(kVideo)) << "a video is ready when the draw opens";
    engine::Ref<engine::SceneObject> video = e().find(kVideo);
    const auto videoOffered = [&] { return video && video->activeSelf(); };
    const int owned = petsOwned();

    tapAt(kVideo);
    h().step(2);
    ASSERT_TRUE(shown("Service Overlay/AdPanel"));
    for (double t = 0; t < 10 && shown("Service Overlay/AdPanel"); t += h().frameSeconds()) h().step();
    h().step(2);
    EXPECT_FALSE(videoOffered()) << "just after the video the next one has not filled: nothing to offer";
    h().stepSeconds(2.5); // the reveal
    EXPECT_EQ(petsOwned(), owned + 1) << "the watched video gave the free draw";
    tapAt("UI Root/BuyPetsPanel/Result/Ok");
    h().stepSeconds(1.5);
    ASSERT_TRUE(shown(kVideo)) << "the next video has filled, and the open draw offers it";
    tapAt(kVideo);
    h().step(2);
    EXPECT_TRUE(shown("Service Overlay/AdPanel")) << "the button offered plays a video";
}

INSTANTIATE_TEST_SUITE_P(EitherService, PetDrawVideoButtonTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "VideoAds" : "MobileAdsRewarded"; });
