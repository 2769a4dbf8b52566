// The social wrapper, its hub and the sample listener: login results and
// what they pay, the wrapper's failure reports, picture downloads with their
// failures, the listener's subscriptions, and the developer console pressed
// through the headless immediate-mode GUI.
#include "harness/KilledWrites.hpp"
#include "tests/services/ServicesTestSupport.hpp"

#include <filesystem>

#include "harness/RenderHarness.hpp"
#include "platform/imgui/HeadlessGui.hpp"
#include "platform/io/ImageCodec.hpp"
#include "platform/io/Prefs.hpp"
#include "platform/io/WebFakeClient.hpp"
#include "platform/services/FakeSocialClient.hpp"
#include "services/ServiceObjects.hpp"
#include "services/social/FacebookMainCallback.hpp"
#include "services/social/FacebookMainWrapper.hpp"
#include "services/social/GuiManager.hpp"
#include "services/social/ZemSampleListener.hpp"
#include "state/GameData.hpp"

using namespace services_tests;
using engine::Prefs;
using game::FacebookMainCallback;
using game::FacebookMainWrapper;
using game::ZemSampleListener;

namespace {

// A client that answers yes but never signs anyone in.
class UnsureClient : public engine::FakeSocialClient {
public:
    // Only the session query is overridden, so the inherited login still answers yes. Code that
    // trusts the answer without asking for the session would pay out here.
    bool isLoggedIn() const override { return false; }
};

// Brings up the service objects on top of the fakes and records login and picture reports in
// events, in the order they arrive. The accessors dereference static instances without a check, so
// they may be used only once SetUp has run.
class SocialHubTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // Comes after the base SetUp so that the objects start with the fakes already installed;
        // the step then gives them their first frame.
        game::startServiceObjects();
        h().step();
        // The hub reports what happened; the test listens like the sample listener.
        FacebookMainCallback::loginSuccessEvent.subscribe(this, "ok", [this](const std::string& r) { events.push_back("ok " + r); });
        // The "ok " and "failed " prefixes let a test pick login results out of events; picture
        // failures are stored without a prefix.
        FacebookMainCallback::loginFailedEvent.subscribe(this, "failed", [this](const std::string& e) { events.push_back("failed " + e); });
        FacebookMainCallback::convertUrlToTexture2dFailedEvent.subscribe(this, "pictures",
                                                                         [this](const std::string& e) { events.push_back(e); });
    }
    FacebookMainWrapper& wrapper() { return *FacebookMainWrapper::instance; }
    FacebookMainCallback& hubOfSocial() { return *FacebookMainCallback::hub(); }
    ZemSampleListener& listener() { return *ZemSampleListener::instance; }
    // One flat colour per picture, written as red, green, blue, alpha. PNG is lossless, so reading
    // a single pixel is enough to tell which picture arrived.
    static std::vector<uint8_t> png(uint32_t rgba) { return engine::ImageCodec::encodePng(engine::Image(8, 8, rgba)); }

    std::vector<std::string> events;
};

// The cases share one store and must run in this order: "confirmed again" pays nothing only
// because the case before it has already been paid.
TEST_F(SocialHubTest, OnlyALoginTheClientConfirmedPaysTheFirstLoginCoinsAndOpensTheSession) {
    struct Case {
        const char* what;
        std::shared_ptr<engine::FakeSocialClient> client;
        bool ok;
        bool pays;
    };
    auto yes = std::make_shared<engine::FakeSocialClient>();
    auto no = std::make_shared<engine::FakeSocialClient>();
    no->result = {false, "The player closed the login", {}};
    const Case cases[] = {
        {"refused", no, false, false},
        {"answered yes without a session", std::make_shared<UnsureClient>(), false, false},
        {"confirmed", yes, true, true},
        {"confirmed again", yes, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Services::setSocial(c.client);
        events.clear();
        // Read anew for each case. After the third case has added 1800, the fourth compares with
        // the raised balance and expects no change.
        const int coins = game::Commondata::coin_count;
        wrapper().CallFBLogin();
        h().step();
        EXPECT_EQ(game::Commondata::coin_count, coins + (c.pays ? 1800 : 0));
        EXPECT_EQ(Prefs::getInt("haveSession"), c.ok ? 1 : 0);
        // A confirmed login then asks for the friends; their answers are not the login's.
        std::vector<std::string> login;
        // rfind with position 0 matches only at the start of the string, so this is a prefix test.
        for (const std::string& e : events)
            if (e.rfind("ok", 0) == 0 || e.rfind("failed", 0) == 0) login.push_back(e);
        // Exactly one result per attempt: a login that is not confirmed must not report success
        // first and failure afterwards.
        ASSERT_EQ(login.size(), 1u);
        EXPECT_EQ(login[0].rfind(c.ok ? "ok" : "failed", 0), 0u) << login[0];
    }
    EXPECT_EQ(Prefs::getInt("FirstLoginFb"), 1);
}

// Calls the hub directly, past the wrapper and with no login made, so the hub has to check for a
// session itself before it pays.
TEST_F(SocialHubTest, ASuccessNobodyConfirmedIsAFailedLoginAndPaysNothing) {
    const int coins = game::Commondata::coin_count;
    // Set beforehand so that the 0 below proves the flag was cleared, and not merely never
    // written.
    Prefs::setInt("haveSession", 1);
    hubOfSocial().loginSuccess("{\"id\":\"someone\"}");
    EXPECT_EQ(game::Commondata::coin_count, coins);
    EXPECT_EQ(Prefs::getInt("FirstLoginFb"), 0);
    EXPECT_EQ(Prefs::getInt("haveSession"), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"failed The login was not confirmed"}));
}

TEST_F(SocialHubTest, TheLoginScopeJoinsThePermissions) {
    wrapper().permissions = {"public_profile", "email", "user_friends"};
    // The call returns the scope it built. Names are joined with bare commas, and an empty list
    // gives an empty string with no stray separator.
    EXPECT_EQ(wrapper().CallFBLogin(), "public_profile,email,user_friends");
    wrapper().permissions.clear();
    EXPECT_EQ(wrapper().CallFBLogin(), "");
}

TEST_F(SocialHubTest, MissingPermissionsAndArgumentsAreReportedWithTheirTexts) {
    std::vector<std::string> got;
    // All seven failure events write to the same list, so the comparison at the end also checks
    // the order of reports across events.
    auto listen = [&](auto& event) { event.subscribe(this, "t", [&](const std::string& e) { got.push_back(e); }); };
    listen(FacebookMainCallback::getFriendsFailedEvent);
    listen(FacebookMainCallback::getInvitableFriendsFailedEvent);
    listen(FacebookMainCallback::getFriendsLocationFailedEvent);
    listen(FacebookMainCallback::submitScoreFailedEvent);
    listen(FacebookMainCallback::unlockAchievementFailedEvent);
    listen(FacebookMainCallback::CallAppRequestAsDirectRequestFailedEvent);
    listen(FacebookMainCallback::AppRequestFailedEvent);

    // "friends_location" is present but does not help getFriendsLocation, whose report names
    // "user_location".
    wrapper().permissions = {"user_friends", "friends_location"};
    wrapper().getFriends();
    wrapper().getInvitableFriends();
    EXPECT_TRUE(got.empty()) << "a present permission raises nothing";
    wrapper().getFriendsLocation();
    wrapper().submitScore(123, 12);
    // The key joins "score" with the second argument and the value is the first as text, so (123,
    // 12) becomes score12=123.
    EXPECT_EQ(wrapper().preparedForm, (std::map<std::string, std::string>{{"score12", "123"}}));
    // A marker value: an empty address must be turned away before the query is touched, while the
    // valid address further down does replace it.
    wrapper().ApiQuery = "/before";
    wrapper().unlockAchievement("");
    EXPECT_EQ(wrapper().ApiQuery, "/before");
    wrapper().unlockAchievement("https://example.invalid/a");
    EXPECT_EQ(wrapper().ApiQuery, "/me/achievements");
    wrapper().getAllAppScore("");
    // The id goes between the two slashes as it is, so an empty one leaves them side by side.
    EXPECT_EQ(wrapper().ApiQuery, "//scores/?fields=score");
    wrapper().CallAppRequestAsDirectRequest("Invitation", "Come", "");
    wrapper().openFriendsSelector("T", "M", "", "", std::nullopt, "", 0);
    // Differs from the call above only in the fifth argument, and the two calls together yield one
    // message: a value that is missing is told apart from one that is empty.
    wrapper().openFriendsSelector("T", "M", "", "", "", "", 0);
    // Comparing the whole list also proves that the calls which were in order added nothing to it.
    EXPECT_EQ(got, (std::vector<std::string>{"permission not available: user_location",
                                             "permission not available: publish_actions", "url is null",
                                             "\"To Comma Ids\" must be specificed", "FriendSelectorToIds is missing"}));
}

TEST_F(SocialHubTest, FriendsPicturesArriveInAddressOrderAndAFailedOneIsReportedNotPassedOff) {
    fakes.web->respondBytes("https://p.example.invalid/a.png", png(0xFF0000FF));
    fakes.web->respondBytes("https://p.example.invalid/c.png", png(0x0000FFFF));
    // The failure sits in the middle on purpose. If a failed picture were dropped instead of
    // leaving a gap, the third one would move to index 1 and be shown for the wrong friend.
    fakes.web->fail("https://p.example.invalid/b.png", engine::WebResult::ProtocolError, "404", 404);
    // Ids, addresses and names are parallel lists matched by index.
    hubOfSocial().getFriendsProfilePicsSuccess({"a", "b", "c"},
                                               {"https://p.example.invalid/a.png", "https://p.example.invalid/b.png",
                                                "https://p.example.invalid/c.png"},
                                               {"A", "B", "C"});
    // Ids and names are stored within the call, before a single frame has run; the pictures follow
    // later.
    EXPECT_EQ(game::GameData::friends_id, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(game::GameData::friends_name, (std::vector<std::string>{"A", "B", "C"}));
    h().step(3);
    ASSERT_EQ(listener().friends_img.size(), 3u);
    ASSERT_TRUE(listener().friends_img[0] && listener().friends_img[2]);
    EXPECT_EQ(listener().friends_img[0]->pixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(listener().friends_img[2]->pixel(0, 0), 0x0000FFFFu);
    // The empty slot keeps friends_img[i] in line with friends_id[i], so users of the list must
    // check for null.
    EXPECT_EQ(listener().friends_img[1], nullptr);
    // One summary for the whole batch, not one report per failed address. Only its start is
    // compared, which leaves the details after it free.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].rfind("1 of 3 pictures could not be downloaded", 0), 0u) << events[0];

    // The player's own picture; a failed one, or an address that is not a web
    // address, changes nothing and says so.
    fakes.web->respondBytes("https://p.example.invalid/me.png", png(0x00FF00FF));
    hubOfSocial().getMyProfilePictureSuccess("me", "https://p.example.invalid/me.png", "Me");
    h().step(2);
    ASSERT_TRUE(listener().MyProfilePic);
    // Kept to compare against later: the listener must still hold this same picture after the
    // refused requests.
    const game::SocialPicture mine = listener().MyProfilePic;
    // Drops the batch's report, so that the two entries counted below come from the two refused
    // addresses.
    events.clear();
    // The single-address and list forms are separate overloads, and each has to refuse an address
    // that is not a web address.
    wrapper().convertUrlToTexture2d(std::string("file:///etc/passwd"));
    wrapper().convertUrlToTexture2d(std::vector<std::string>{"123456789"});
    h().step(2);
    EXPECT_EQ(listener().MyProfilePic, mine);
    EXPECT_EQ(events.size(), 2u);
    // Three friends' pictures and the player's own make four.
    EXPECT_EQ(fakes.web->requested().size(), 4u) << "refused addresses never reach the network";
}

TEST_F(SocialHubTest, ABatchReportsOnceAfterItsLastDownloadInAddressOrderWhateverOrderTheyFinishIn) {
    const std::vector<std::string> urls{"https://p.example.invalid/0.png", "https://p.example.invalid/1.png",
                                        "https://p.example.invalid/2.png"};
    const uint32_t colours[] = {0xFF0000FF, 0x00FF00FF, 0x0000FFFF};
    for (size_t i = 0; i < urls.size(); ++i) fakes.web->respondBytes(urls[i], png(colours[i]));
    std::vector<std::vector<game::SocialPicture>> batches;
    FacebookMainCallback::convertUrlToTexture2dSuccessEvent.subscribe(
        this, "b", [&](const std::vector<game::SocialPicture>& t) { batches.push_back(t); });
    // While answers are held, requests wait in pending() until complete() releases them one by
    // one, which lets the test choose the finishing order.
    fakes.web->holdAnswers(true);
    wrapper().convertUrlToTexture2d(urls);
    ASSERT_EQ(fakes.web->pending().size(), 3u);
    // Finishing 2, then 0, then 1 differs from both the address order and its reverse, so a result
    // list built in order of arrival would show wrong colours.
    for (const std::string& url : {urls[2], urls[0]}) {
        ASSERT_TRUE(fakes.web->complete(url));
        h().step(2);
        EXPECT_TRUE(batches.empty()) << "not before the last download";
    }
    ASSERT_TRUE(fakes.web->complete(urls[1]));
    // More frames than the report needs, so a second report of the same batch would be caught as
    // well.
    h().step(5);
    ASSERT_EQ(batches.size(), 1u);
    ASSERT_EQ(batches[0].size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(batches[0][i]);
        EXPECT_EQ(batches[0][i]->pixel(0, 0), colours[i]);
    }
    EXPECT_TRUE(events.empty());
}

TEST_F(SocialHubTest, TheListenerHearsEachEventOnceAcrossADisableAndADuplicate) {
    int scores = 0;
    // The one subscriber is the sample listener. Nobody listens for invitable friends, which shows
    // that the listener does not take every event.
    EXPECT_EQ(FacebookMainCallback::getAllAppScoreSuccessEvent.subscriberCount(), 1u);
    EXPECT_EQ(FacebookMainCallback::getInvitableFriendsSuccessEvent.subscriberCount(), 0u);
    // Disabling has to unsubscribe; otherwise enabling it again would leave two subscriptions and
    // each result would be handled twice.
    listener().setEnabled(false);
    h().step();
    EXPECT_EQ(FacebookMainCallback::getAllAppScoreSuccessEvent.subscriberCount(), 0u);
    listener().setEnabled(true);
    h().step();
    // A second listener arriving with a scene removes itself again.
    engine::Engine::get().create("copy")->addComponent<ZemSampleListener>();
    // Gives the copy time to start and to go. It must take its own subscription with it and leave
    // the first listener's in place, hence one and not two or zero.
    h().step(2);
    EXPECT_EQ(FacebookMainCallback::getAllAppScoreSuccessEvent.subscriberCount(), 1u);
    FacebookMainCallback::getAllAppScoreSuccessEvent.subscribe(this, "n", [&](auto&&...) { ++scores; });
    // Two ids, one name and two scores make one complete row, so "b" and its 45 are dropped while
    // the event is still raised once.
    hubOfSocial().getAllAppScoreSuccess({"a", "b"}, {"A"}, {123, 45});
    EXPECT_EQ(scores, 1);
    EXPECT_EQ(game::GameData::friends_score, (std::vector<int>{123})) << "only complete rows count";
}

// Adds the developer console, which exists only while its setting is on, and a headless GUI that
// lists the drawn buttons and presses them by label.
class SocialConsoleTest : public SocialHubTest {
protected:
    void SetUp() override {
        SocialHubTest::SetUp();
        engine::ServiceSettings s = engine::Services::settings();
        s.socialDeveloperConsole = true;
        // The changed settings must be in place before ensure(), which returns null while the
        // console is switched off.
        engine::Services::setSettings(s);
        game::GuiManager::ensure();
        h().step();
    }
    engine::HeadlessGui gui;
};

TEST_F(SocialConsoleTest, TheConsoleLaysOutItsTwentyThreeButtonsInTwoColumns) {
    const auto& b = gui.buttons();
    ASSERT_EQ(b.size(), 23u);
    EXPECT_EQ(b[0].label, "init");
    EXPECT_EQ(b[1].label, "login");
    EXPECT_EQ(b[22].label, "getInvitableFriends");
    for (size_t k = 0; k < b.size(); ++k) {
        EXPECT_FLOAT_EQ(b[k].rect.w, 220);
        EXPECT_FLOAT_EQ(b[k].rect.h, 53);
        EXPECT_FLOAT_EQ(b[k].rect.x, k % 2 ? 240 : 10);
        // Integer division puts buttons 2r and 2r+1 on row r. Rows are 58 apart, 53 of button and
        // 5 of gap, so button 22 lands on row 11 at 10 + 58 * 11 = 648, alone in the left column.
        EXPECT_FLOAT_EQ(b[k].rect.y, 10 + 58 * float(k / 2));
    }
    EXPECT_FLOAT_EQ(b[22].rect.y, 648);
}

TEST_F(SocialConsoleTest, PressingItsButtonsCallsTheWrapper) {
    std::vector<std::string> failures;
    FacebookMainCallback::unlockAchievementFailedEvent.subscribe(this, "u", [&](const std::string& e) { failures.push_back(e); });
    // Twice, to show that a button can be pressed again and that each press makes exactly one
    // call.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(gui.press("UnlockAchievement"));
        // A press is spread over several frames; checking earlier could miss the call.
        h().step(engine::HeadlessGui::kPressFrames);
    }
    // The console passes no address, so the wrapper's own refusal is what proves the press got
    // through.
    EXPECT_EQ(failures, (std::vector<std::string>{"url is null", "url is null"}));
    const int coins = game::Commondata::coin_count;
    ASSERT_TRUE(gui.press("submitScore"));
    h().step(engine::HeadlessGui::kPressFrames);
    // Submitting a score must not touch the coins.
    EXPECT_EQ(game::Commondata::coin_count, coins);
    ASSERT_TRUE(gui.press("getAllAppScore"));
    h().step(engine::HeadlessGui::kPressFrames);
    // The id comes from the settings in force, so the expectation is built from them and not
    // written out.
    EXPECT_EQ(wrapper().ApiQuery, "/" + engine::Services::settings().consoleAppId + "/scores/?fields=score");
    // The screenshot becomes a form at the end of the frame; nothing is posted.
    ASSERT_TRUE(gui.press("TakeScreenshotWithMessage"));
    h().step(engine::HeadlessGui::kPressFrames);
    ASSERT_TRUE(wrapper().screenshotForm);
    const engine::WebFormPart* image = wrapper().screenshotForm->find("image");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->fileName, "InteractiveConsole.png");
    // Looks at the bytes themselves, since the file name would say PNG whatever the data held.
    EXPECT_EQ(engine::ImageCodec::sniff(image->data.data(), image->data.size()), engine::ImageFormat::Png);
    ASSERT_NE(wrapper().screenshotForm->find("message"), nullptr);
    EXPECT_EQ(wrapper().screenshotForm->find("message")->text(), "Test Plugin");
    EXPECT_TRUE(fakes.web->requested().empty());
    ASSERT_TRUE(gui.press("Facebook Scene"));
    // One frame more than a press takes, because the scene change is acted on after the press
    // itself.
    h().step(engine::HeadlessGui::kPressFrames + 1);
    EXPECT_TRUE(log().contains("InteractiveConsole")) << "the missing scene is refused and logged";
}

// The console was already built by SetUp with the setting on. Turning it off must therefore stop
// the drawing of an existing console as well as refuse a new one.
TEST_F(SocialConsoleTest, PlayersNeverSeeTheConsole) {
    engine::ServiceSettings s = engine::Services::settings();
    s.socialDeveloperConsole = false;
    engine::Services::setSettings(s);
    h().step();
    EXPECT_TRUE(gui.buttons().empty());
    EXPECT_EQ(game::GuiManager::ensure(), nullptr);
}

TEST_F(SocialConsoleTest, TheConsoleDrawnHeadless) {
    // Opened before the step, so that the frame captured below is drawn with graphics present.
    testing_support::RenderSession gfx(h());
    h().step();
    const auto dir = std::filesystem::temp_directory_path() / "front_screens";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(gfx.graphics().saveScreenshot((dir / "social_console.png").string()));
    EXPECT_EQ(gui.buttons().size(), 23u);
}

} // namespace

// The first login's coins and the flag that says they were paid are stored
// together wherever the game is killed: never paid twice, never lost.
TEST_F(SocialHubTest, TheFirstLoginKilledAnywhereIsPaidOnceOrNotYet) {
    // This client answers yes and confirms the session, so the action below takes the path that
    // pays.
    engine::Services::setSocial(std::make_shared<engine::FakeSocialClient>());
    testing_support::expectStoredWholeOrNotAtAll(
        [&] {
            wrapper().CallFBLogin();
            // Part of the action, so that work the login leaves for the next frame is exposed to
            // the kill as well.
            h().step();
        },
        "the first login");
}
