// The map's social page end to end: the desktop stand-in signs the test
// player in and out, the friends and their pictures arrive through the hub,
// the share button shares the stage, and the screens are drawn headless into
// <temp>/front_screens/ for a look.
#include "tests/map/FrontTestSupport.hpp"

#include <filesystem>
#include <regex>

#include "harness/RenderHarness.hpp"
#include "harness/ScreenChecks.hpp"
#include "platform/io/ImageCodec.hpp"
#include "platform/io/WebFakeClient.hpp"
#include "platform/services/DesktopSocialClient.hpp"
#include "platform/services/FakeShareSheet.hpp"
#include "platform/io/AppPaths.hpp"
#include "platform/services/ServiceSettings.hpp"
#include "platform/services/Services.hpp"
#include "services/social/FacebookMainWrapper.hpp"
#include "platform/ui/UISprite.hpp"
#include "services/ServiceObjects.hpp"
#include "services/social/FacebookMainCallback.hpp"
#include "state/Commondata.hpp"
#include "state/GameData.hpp"
#include "state/GameDataManager.hpp"

using namespace front_tests;
using engine::Prefs;

namespace {

// A plain 48 by 48 picture in PNG form. Each friend is given a different colour, so the pictures
// can be told apart in the saved screens.
std::vector<uint8_t> squarePng(uint32_t rgba) { return engine::ImageCodec::encodePng(engine::Image(48, 48, rgba)); }

// Every test starts on the open map with fake services behind it, except that the social client is
// the desktop one. Tests that need another client set it themselves before they open the page.
class SocialPageTest : public FrontTest {
protected:
    SocialPageTest() {
        fakes = engine::Services::installFakes();
        // Set after the fakes and before the service objects start and the scene opens, so both
        // come up with this client in place.
        engine::Services::setSocial(std::make_shared<engine::DesktopSocialClient>());
        game::startServiceObjects();
        open("LevelScene");
    }
    // Services are reached through static calls, so what one test installs would otherwise outlive
    // it and reach the next.
    ~SocialPageTest() override { engine::Services::reset(); }

    void openPage() {
        // ASSERT needs a void function, and a failed one leaves only this helper: the calling test
        // still runs on to its own checks.
        ASSERT_TRUE(input().clickWidget("UI Root/TopBar/Social"));
        h().step();
        ASSERT_TRUE(shown("UI Root/SocialPanel"));
    }

    // The shown rows under a friends panel's list.
    std::vector<engine::SceneObject*> rows(const std::string& path) {
        std::vector<engine::SceneObject*> out;
        engine::SceneObject* parent = e().find(path);
        // A path that finds nothing gives an empty list, so the size check in a test stops it
        // before a row is indexed. Hidden children are skipped and the order of the others is
        // kept.
        for (int i = 0; parent && i < parent->childCount(); ++i)
            if (parent->child(i)->activeSelf()) out.push_back(parent->child(i));
        return out;
    }

    // Kept so that a test can script the web's answers and read back what was shared.
    engine::FakeServices fakes;
};

TEST_F(SocialPageTest, TheStandInSignsTheTestPlayerInAndOutAndTheFirstLoginPaysOnce) {
    // Read before any click, so the checks compare differences and do not depend on the coins a
    // player starts with.
    const int coins = game::Commondata::coin_count;
    openPage();
    ASSERT_TRUE(shown("UI Root/SocialPanel/FBLoginPanel"));
    EXPECT_FALSE(shown("UI Root/SocialPanel/FriendsPanel"));
    ASSERT_TRUE(input().clickWidget("UI Root/SocialPanel/FBLoginPanel/Login"));
    h().step(2);
    // The button's first click and the first confirmed login: 1800 each.
    EXPECT_EQ(game::Commondata::coin_count, coins + 3600);
    EXPECT_EQ(Prefs::getInt("first_login_fb"), 1);
    // These are two separate marks whose keys differ only in spelling. FirstLoginFb goes with the
    // confirmed login: when the login fails it stays 0, although the click has paid its 1800.
    EXPECT_EQ(Prefs::getInt("FirstLoginFb"), 1);
    EXPECT_EQ(Prefs::getInt("haveSession"), 1);
    EXPECT_TRUE(engine::Services::social().isLoggedIn());
    EXPECT_TRUE(shown("UI Root/SocialPanel/FriendsPanel"));
    EXPECT_FALSE(shown("UI Root/SocialPanel/FBLoginPanel"));

    // Logging out asks first; cancelling keeps the session.
    ASSERT_TRUE(input().clickWidget("UI Root/SocialPanel/FriendsPanel/Logout"));
    // No frame is stepped after the click, so the click itself has to bring the question up.
    ASSERT_TRUE(shown("UI Root/SocialPanel/FbLogoutPanel"));
    ASSERT_TRUE(input().clickWidget("UI Root/SocialPanel/FbLogoutPanel/Not"));
    EXPECT_EQ(Prefs::getInt("haveSession"), 1);
    ASSERT_TRUE(input().clickWidget("UI Root/SocialPanel/FriendsPanel/Logout"));
    ASSERT_TRUE(input().clickWidget("UI Root/SocialPanel/FbLogoutPanel/Ok"));
    h().step();
    EXPECT_EQ(Prefs::getInt("haveSession"), 0);
    EXPECT_FALSE(engine::Services::social().isLoggedIn());
    EXPECT_FALSE(shown("UI Root/SocialPanel/FbLogoutPanel"));
    EXPECT_TRUE(shown("UI Root/SocialPanel/FBLoginPanel"));

    // A second login pays nothing more, and the session comes back.
    ASSERT_TRUE(input().clickWidget("UI Root/SocialPanel/FBLoginPanel/Login"));
    h().step(2);
    // The total is still counted from the start: 3600 from the first login and 0 from this one. A
    // repeat of either payment would show as 5400.
    EXPECT_EQ(game::Commondata::coin_count, coins + 3600);
    EXPECT_EQ(Prefs::getInt("haveSession"), 1);
}

// The offer's text is what a player reads before the first login: the coins
// it names are the coins that login pays, both payments together, and it is
// drawn whole at its own size.
TEST_F(SocialPageTest, TheLoginOfferNamesTheCoinsTheFirstLoginPays) {
    const int coins = game::Commondata::coin_count;
    tapAt("UI Root/TopBar/Social");
    h().step();
    ASSERT_TRUE(shown("UI Root/SocialPanel/FBLoginPanel"));
    auto* offer = e().find("UI Root/SocialPanel/FBLoginPanel/Text")->getComponent<engine::Label>();
    const std::string drawn = drawnText("UI Root/SocialPanel/FBLoginPanel/Text");
    std::smatch promised;
    // The group catches the digits alone, to be turned into a number below. It must be an ASSERT,
    // as promised[1] holds nothing to convert when the text does not match.
    ASSERT_TRUE(std::regex_search(drawn, promised, std::regex("brings ([0-9]+) coins"))) << drawn;
    EXPECT_EQ(offer->printedFontSize(), offer->fontSize()) << "the offer fits its box unshrunk";

    tapAt("UI Root/SocialPanel/FBLoginPanel/Login");
    h().step(2);
    // Checked before the coins, because a login that fails still pays 1800 for the click and would
    // look like a wrong offer.
    ASSERT_EQ(Prefs::getInt("haveSession"), 1);
    // The amount is not written here: the text and the payment are held against each other, so
    // changing one without the other fails.
    EXPECT_EQ(game::Commondata::coin_count - coins, std::stoi(promised[1].str())) << drawn;
}

TEST_F(SocialPageTest, AKeptSessionIsRenewedInTheNextRunOrDroppedWhenTheClientRefuses) {
    openPage();
    ASSERT_TRUE(input().clickWidget("UI Root/SocialPanel/FBLoginPanel/Login"));
    h().step(2);
    // Read once both first-time payments are in, so any difference inside the loop comes from a
    // renewal.
    const int coins = game::Commondata::coin_count;
    // The order matters: the renewed pass leaves haveSession at 1, which gives the refused pass a
    // kept session to drop. The other way round, the second pass would start with none.
    for (bool refuse : {false, true}) {
        SCOPED_TRACE(refuse ? "refused" : "renewed");
        // The saved session has to survive this, while the services and the scene are set up again
        // in the constructor's order. The new fakes are not stored, so the member still holds the
        // first run's.
        restartProcess();
        engine::Services::installFakes();
        if (refuse) engine::Services::setSocial(std::make_shared<engine::OfflineSocialClient>());
        else engine::Services::setSocial(std::make_shared<engine::DesktopSocialClient>());
        game::startServiceObjects();
        open("LevelScene");
        openPage();
        // Login is not clicked in this run; the kept session alone must lead to the renewal or the
        // refusal within these frames.
        h().step(2);
        EXPECT_EQ(engine::Services::social().isLoggedIn(), !refuse);
        EXPECT_EQ(Prefs::getInt("haveSession"), refuse ? 0 : 1);
        EXPECT_EQ(shown("UI Root/SocialPanel/FBLoginPanel"), refuse);
        EXPECT_EQ(game::Commondata::coin_count, coins) << "a renewal pays nothing";
    }
}

TEST_F(SocialPageTest, AFailedLoginPaysOnlyTheButtonsClickAndLeavesTheOfferUp) {
    // Swapped in after the scene has opened, so the login has to go to the client that is set when
    // the button is clicked, not to the one the scene started with.
    engine::Services::setSocial(std::make_shared<engine::OfflineSocialClient>());
    const int coins = game::Commondata::coin_count;
    openPage();
    ASSERT_TRUE(input().clickWidget("UI Root/SocialPanel/FBLoginPanel/Login"));
    h().step(2);
    EXPECT_EQ(game::Commondata::coin_count, coins + 1800) << "the first click pays, no login does";
    EXPECT_EQ(Prefs::getInt("FirstLoginFb"), 0);
    EXPECT_EQ(Prefs::getInt("haveSession"), 0);
    EXPECT_TRUE(shown("UI Root/SocialPanel/FBLoginPanel"));
}

TEST_F(SocialPageTest, TheShareButtonSharesTheNextStageWithTheStoreLink) {
    game::GameData::googleShareUrl = "https://store.example.invalid/candy";
    // The text names the stage after this one: 7 here becomes "8 Stage" below.
    game::GameDataManager::Instance->setLevelNumber(7);
    // Set by hand before the page opens, so that it comes up on the friends panel, where the share
    // button is, without a login click.
    Prefs::setInt("haveSession", 1);
    openPage();
    ASSERT_TRUE(input().clickWidget("UI Root/SocialPanel/FriendsPanel/Share"));
    // The share must be made within the click, as no frame is stepped. ASSERT guards the read of
    // shares[0].
    ASSERT_EQ(fakes.share->shares.size(), 1u);
    const engine::ShareRequest& r = fakes.share->shares[0];
    EXPECT_EQ(r.subject, "Share to Friends");
    EXPECT_EQ(r.chooserTitle, "Share via...");
    EXPECT_EQ(r.text, "I found a Cool Bubble Game,the link is https://store.example.invalid/candy, I was on 8 Stage. "
                      "Wish play with you.Come join me!");
}

TEST_F(SocialPageTest, FriendsAndPicturesFromTheHubFillTheRankedRowAndTheColumn) {
    testing_support::RenderSession gfx(h());
    h().step();
    gfx.graphics().saveScreenshot(testing_support::screenPath("front_screens", "social_map_button.png"));
    openPage();
    gfx.graphics().saveScreenshot(testing_support::screenPath("front_screens", "social_login.png"));

    // Signed in: the friends and their pictures come through the hub.
    ASSERT_TRUE(input().clickWidget("UI Root/SocialPanel/FBLoginPanel/Login"));
    h().step(4); // the stand-in's own answers (no friends) have come
    // The answers are registered before the hub is told the addresses, so that a request for a
    // picture finds one ready.
    fakes.web->respondBytes("https://pictures.example.invalid/ann.png", squarePng(0xE04040FF));
    fakes.web->respondBytes("https://pictures.example.invalid/me.png", squarePng(0x40A040FF));
    fakes.web->respondBytes("https://pictures.example.invalid/cy.png", squarePng(0x4060E0FF));
    // This id marks which entry is the player: "me" is left out of the column, which gets two rows
    // from three entries, but keeps a place in the ranked row.
    game::GameData::MyFbId = "me";
    auto* hub = game::FacebookMainCallback::hub();
    ASSERT_NE(hub, nullptr);
    // The three lists go together by position: the first id, the first address and the first name
    // are all Ann's.
    hub->getFriendsProfilePicsSuccess({"ann", "me", "cy"},
                                      {"https://pictures.example.invalid/ann.png", "https://pictures.example.invalid/me.png",
                                       "https://pictures.example.invalid/cy.png"},
                                      {"Ann", "Me", "Cy"});
    hub->getMyProfilePictureSuccess("me", "https://pictures.example.invalid/me.png", "Me");
    // The scores come in another order than the friends did, so a row's picture has to be found by
    // id and not by position.
    hub->getAllAppScoreSuccess({"cy", "me", "ann"}, {"Cy", "Me", "Ann"}, {123, 45, 5});
    h().step(3);
    EXPECT_EQ(game::GameData::friends_name, (std::vector<std::string>{"Ann", "Me", "Cy"}));

    // The page opened signed in before any friend came: its column waits for them.
    h().stepSeconds(2.2);
    const auto column = rows("UI Root/SocialPanel/FriendsPanel/Friends");
    ASSERT_EQ(column.size(), 2u) << "the player is not among the friends";
    // Rows stand 200 apart from the top down: 250, then 50.
    EXPECT_FLOAT_EQ(column[0]->transform().localPosition().y, 250);
    EXPECT_FLOAT_EQ(column[1]->transform().localPosition().y, 50);
    EXPECT_TRUE(column[1]->findChild("TouXiang")->getComponent<engine::UISprite>()->showsPicture());

    const auto ranked = rows("UI Root/SocialPanel/FriendsPanel/Rank");
    ASSERT_EQ(ranked.size(), 3u);
    const char* medals[] = {"dian1", "dian2", "dian3"};
    for (size_t i = 0; i < 3; ++i) {
        // Cards stand 180 apart around the middle: -180, 0 and 180.
        EXPECT_FLOAT_EQ(ranked[i]->transform().localPosition().x, 180.0f * float(i) - 180.0f);
        EXPECT_EQ(ranked[i]->findChild("RankNum")->getComponent<engine::UISprite>()->spriteName(), medals[i]);
        EXPECT_EQ(ranked[i]->findChild("HuangGuan")->activeSelf(), i == 0);
        EXPECT_TRUE(ranked[i]->findChild("TouXiang")->getComponent<engine::UISprite>()->showsPicture());
    }
    // One score carries both values: cy's 123 reads as level 12 from the leading digits and 3
    // stars from the last.
    EXPECT_EQ(text("UI Root/SocialPanel/FriendsPanel/Rank/RankRow(Clone)/Score_lv"), "Level 12");
    EXPECT_EQ(text("UI Root/SocialPanel/FriendsPanel/Rank/RankRow(Clone)/Score_star"), "Star 3");
    gfx.graphics().saveScreenshot(testing_support::screenPath("front_screens", "social_friends.png"));

    ASSERT_TRUE(input().clickWidget("UI Root/SocialPanel/FriendsPanel/Logout"));
    h().step();
    gfx.graphics().saveScreenshot(testing_support::screenPath("front_screens", "social_logout.png"));
}

// The desktop's own friends, from the shipped list: after the stand-in's
// login they come through the hub as a network's would, and the page shows
// them, best score first in the ranked row and in the list's order below.
TEST_F(SocialPageTest, AfterTheStandInLoginThePageShowsTheShippedFriends) {
    // Replaces the fixture's client, which was given no list and so has no friends to answer with.
    // It has to be in place before the login click.
    engine::Services::setSocial(
        std::make_shared<engine::DesktopSocialClient>(engine::AppPaths::contentPath("settings/friends.json")));
    game::FacebookMainWrapper::instance->permissions = engine::ServiceSettings::shipped().socialPermissions;
    testing_support::RenderSession gfx(h());
    openPage();
    ASSERT_TRUE(input().clickWidget("UI Root/SocialPanel/FBLoginPanel/Login"));
    // Long enough for the login, the hub's answers and the column's own wait, which the test above
    // gives 2.2 seconds.
    h().stepSeconds(2.5);
    auto label = [](engine::SceneObject* row, const char* child) {
        return row->findChild(child)->getComponent<engine::Label>()->text();
    };
    auto pictured = [](engine::SceneObject* row) {
        return row->findChild("TouXiang")->getComponent<engine::UISprite>()->showsPicture();
    };
    const auto column = rows("UI Root/SocialPanel/FriendsPanel/Friends");
    ASSERT_EQ(column.size(), 3u);
    const char* inOrder[] = {"Mia", "Oskar", "Theo"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(label(column[i], "FriendName"), inOrder[i]);
        EXPECT_TRUE(pictured(column[i])) << inOrder[i];
    }
    const auto ranked = rows("UI Root/SocialPanel/FriendsPanel/Rank");
    ASSERT_EQ(ranked.size(), 3u);
    // With level and stars packed as in the test above, these are scores of 312, 233 and 91, so
    // the row runs from high to low while the column keeps Mia first.
    const struct {
        const char *name, *level, *stars;
    } best[] = {{"Theo", "Level 31", "Star 2"}, {"Mia", "Level 23", "Star 3"}, {"Oskar", "Level 9", "Star 1"}};
    h().step();
    // As drawn: the name, the level and the stars each clear of the others
    // and inside the friend's card.
    auto drawn = [](engine::SceneObject* row, const char* child) {
        return testing_support::drawnTextRect(*row->findChild(child)->getComponent<engine::Label>());
    };
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(label(ranked[i], "FriendName"), best[i].name);
        EXPECT_EQ(label(ranked[i], "Score_lv"), best[i].level);
        EXPECT_EQ(label(ranked[i], "Score_star"), best[i].stars);
        EXPECT_TRUE(pictured(ranked[i])) << best[i].name;
        const engine::Rect card = testing_support::drawnRect(*ranked[i]->findChild("bg")->getComponent<engine::Widget>());
        const char* texts[] = {"FriendName", "Score_lv", "Score_star"};
        for (size_t a = 0; a < 3; ++a) {
            const engine::Rect r = drawn(ranked[i], texts[a]);
            // Text that exactly meets the card's edge still counts as inside.
            EXPECT_TRUE(r.x >= card.x && r.x + r.w <= card.x + card.w && r.y >= card.y && r.y + r.h <= card.y + card.h)
                << best[i].name << "'s " << texts[a] << " runs out of the card";
            // Starting at a + 1 compares each pair once: name with level, name with stars, level
            // with stars.
            for (size_t b = a + 1; b < 3; ++b) {
                const engine::Rect q = drawn(ranked[i], texts[b]);
                // The gap is positive when the two stand apart, whichever comes first, and
                // negative when they overlap. With r from 10 to 60 and q from 70 to 100 it is the
                // larger of 10 and -90, so 10.
                const float across = std::max(q.x - (r.x + r.w), r.x - (q.x + q.w));
                const float upDown = std::max(q.y - (r.y + r.h), r.y - (q.y + q.h));
                // One direction is enough: texts side by side need 6 pixels between them, while
                // stacked ones may meet at 0 but not overlap.
                EXPECT_TRUE(across >= 6 || upDown >= 0)
                    << best[i].name << "'s " << texts[a] << " and " << texts[b] << " touch (" << across << " px apart)";
            }
        }
    }
    // The layout checks above are EXPECTs, so this picture is saved even when one of them fails.
    gfx.graphics().saveScreenshot(testing_support::screenPath("front_screens", "social_desktop_friends.png"));
}

} // namespace
