/*
 * Checks the global registry through which the game reaches its services: what it offers by
 * default, and that installed fakes take over. installFakes() returns handles to the same objects
 * the registry hands out, so a test acts through Services and inspects the result through the
 * handles.
 */
#include <gtest/gtest.h>

#include "ServiceTestSupport.hpp"
#include "platform/io/WebFakeClient.hpp"
#include "platform/services/FakeGameServices.hpp"
#include "platform/services/FakeMobileAds.hpp"
#include "platform/services/FakeShareSheet.hpp"
#include "platform/services/FakeStoreLinks.hpp"
#include "platform/services/Services.hpp"

using namespace engine;
using svc_test::pump;

class ServicesRegistryTest : public svc_test::ServiceTest {
protected:
    void TearDown() override {
        // The services go first, so anything they queue while being taken down is cleared by the
        // base class afterwards.
        Services::reset();
        svc_test::ServiceTest::TearDown();
    }
};

TEST_F(ServicesRegistryTest, DefaultsAnswerWithoutNetworkOrFiles) {
    // Starts from the defaults, whatever was installed before.
    Services::reset();
    auto r = Services::web().getText("https://example.invalid/");
    pump();
    EXPECT_EQ(r->result(), WebResult::ConnectionError);
    SocialResult social;
    Subscription s = Services::social().graphGet("/me", [&](const SocialResult& res) { social = res; });
    pump();
    EXPECT_FALSE(social.ok);
    EXPECT_EQ(social.error, OfflineSocialClient::kUnavailable);
    EXPECT_NE(Services::adStage(), nullptr);
    EXPECT_FALSE(Services::gameServices().isAuthenticated());
}

TEST_F(ServicesRegistryTest, InstalledFakesAreWhatTheGameReaches) {
    ServiceSettings settings;
    settings.storeWebPrefix = "https://store.example.invalid/app/";
    // Set before the fakes are installed; the fake store then opens this prefix followed by the
    // app id.
    Services::setSettings(settings);
    FakeServices fakes = Services::installFakes();
    Services::share().share({"s", "t", "c"});
    EXPECT_EQ(fakes.share->shares.size(), 1u);
    EXPECT_TRUE(Services::store().openStorePage("com.example.game"));
    EXPECT_EQ(fakes.store->opened, (std::vector<std::string>{"https://store.example.invalid/app/com.example.game"}));
    auto ad = Services::ads().createInterstitial("u");
    EXPECT_EQ(fakes.ads->fullScreenAds().size(), 1u);
    Subscription sub = Services::gameServices().reportScore(5, "b", nullptr);
    EXPECT_EQ(fakes.gameServices->reports().size(), 1u);
    // The fakes come without an ad stage, whereas the defaults have one, so callers must expect
    // null.
    EXPECT_EQ(Services::adStage(), nullptr);
}
