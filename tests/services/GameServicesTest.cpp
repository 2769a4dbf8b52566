// Achievements and leaderboard scores after wins, and the sign-in panels.
#include "tests/services/ServicesTestSupport.hpp"

#include "content/scenes/ServicePanels.hpp"
#include "harness/UiInput.hpp"
#include "platform/core/Engine.hpp"
#include "platform/io/Prefs.hpp"
#include "platform/ui/UIRoot.hpp"
#include "services/social/GoogleFriendsList.hpp"
#include "services/social/GoogleLogin.hpp"
#include "services/social/SubmitAchievement.hpp"
#include "state/GameData.hpp"

using namespace services_tests;
using engine::FakeReport;
using game::SubmitAchievement;

namespace {

// Feeds level, star and win counts to the achievement submitter and works the sign-in panels, then
// compares what the fake game service received or opened. The fixture remembers how far it has
// read the fake's report list, so a test can submit in stages and check each batch alone. Being
// signed in is a precondition for reports, so tests that expect them set it before submitting. The
// panel tests build the panels under a UI root, step a frame, and then click or call the handlers;
// they also watch a shared flag that says a panel is open.
class GameServicesTest : public ServicesTest {
protected:
    SubmitAchievement* submit() {
        SubmitAchievement* s = SubmitAchievement::Instance();
        // Gives the submitter a frame before a test calls into it.
        h().step();
        return s;
    }
    // The reports since the last call, as (id, value) pairs.
    std::vector<std::pair<std::string, double>> reports() {
        std::vector<std::pair<std::string, double>> out;
        const auto all = fakes.gameServices->reports();
        // Starts where the last call stopped: after a first batch of nine reports, the next call
        // begins at index 9. The value is a percentage for an achievement and the raw score for a
        // leaderboard.
        for (size_t i = seen_; i < all.size(); ++i)
            out.push_back({all[i].id, all[i].kind == FakeReport::Kind::Progress ? all[i].progress : double(all[i].score)});
        seen_ = all.size();
        return out;
    }

private:
    size_t seen_ = 0;
};

} // namespace

TEST_F(GameServicesTest, WinsReportTheAchievementTableWithTheAccountsIds) {
    fakes.gameServices->setSignedIn(true);
    SubmitAchievement* s = submit();
    hub().setLevelNum(10);
    engine::Prefs::setInt("SnowTotalNumber", 75);
    s->submitLevelNumber();
    s->submitStarsNumber();
    s->Leaderboards();
    using R = std::vector<std::pair<std::string, double>>;
    // Progress is the count over the goal, times 100. Level 10 gives 10/50 = 20 and 10/100 = 10;
    // 75 stars give 75/200 = 37.5. It isn't capped, so 75 of 50 stars reports 150. Leaderboards
    // receive the plain counts, and the order follows the three calls above.
    EXPECT_EQ(reports(), (R{{"FAKE-ach-00-pass-level-10", 100},
                            {"FAKE-ach-01-pass-level-50", 20},
                            {"FAKE-ach-02-pass-level-100", 10},
                            {"FAKE-ach-03-get-50-stars", 150},
                            {"FAKE-ach-04-get-100-stars", 75},
                            {"FAKE-ach-05-get-200-stars", 37.5},
                            {"FAKE-ach-06-get-300-stars", 25},
                            {"FAKE-board-0-completed-stages", 10},
                            {"FAKE-board-1-stars-number", 75}}));

    // Three stars on level 50 and on 51; the bear beaten 4 times; the moves.
    hub().setLevelNumber(50);
    s->submitLevelStar();
    hub().setLevelNumber(51);
    s->submitLevelStar();
    engine::Prefs::setInt("BeatDragonTimes", 4);
    s->submitBeatDragonTimes();
    s->submitLastStepCompleteLevel();
    s->submitPassLevelUseTenStep();
    const auto got = reports();
    // Six submits yield four reports, because neither the stars on level 51 nor one other...
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0], (std::pair<std::string, double>{"FAKE-ach-08-get-3-stars-in-level-50", 100}));
    EXPECT_EQ(got[1].first, "FAKE-ach-11-beat-the-tiger-6-times");
    EXPECT_DOUBLE_EQ(got[1].second, double(100.0f * 4.0f / 6.0f)) << "worked out in single precision";
    EXPECT_EQ(got[2].first, "FAKE-ach-12-the-last-step-to-complete-a-level");
    EXPECT_EQ(got[3].first, "FAKE-ach-13-pass-level-in-10-steps");
}

TEST_F(GameServicesTest, FiveInARowNeedsFiveConsecutiveWins) {
    fakes.gameServices->setSignedIn(true);
    SubmitAchievement* s = submit();
    // Runs below five send nothing, and 4 is the closest miss.
    for (int run : {0, 1, 4}) s->submitPassFiveLevel(run);
    EXPECT_TRUE(reports().empty());
    s->submitPassFiveLevel(5);
    // A longer run reports again, so 5 and 7 make two reports: the test is for at least five, not
    // exactly five.
    s->submitPassFiveLevel(7);
    EXPECT_EQ(reports().size(), 2u);
}

TEST_F(GameServicesTest, SignedOutNothingReachesTheServiceAndTheScreensAskForASignIn) {
    SubmitAchievement* s = submit();
    hub().setLevelNum(20);
    s->submitLevelNumber();
    s->submitStarsNumber();
    s->Leaderboards();
    // A run of 9 would be reported if the player were signed in, so silence here comes from the
    // sign-in check.
    s->submitPassFiveLevel(9);
    EXPECT_TRUE(fakes.gameServices->reports().empty());

    engine::SceneObject* ui = engine::UIRoot::create("UI Root")->gameObject();
    game::GoogleLogin* login = content::buildGameServicesPanels(ui, 80);
    h().step();
    // Holds back the answer to the sign-in, which keeps the attempt under way for the checks that
    // follow.
    fakes.gameServices->courier.setMode(engine::FakeDelivery::Late);
    login->ShowGoogleAchevement();
    EXPECT_EQ(fakes.gameServices->authenticateCount(), 1);
    // The request for the achievements screen turns into a sign-in attempt, and the screen itself
    // stays shut.
    EXPECT_EQ(fakes.gameServices->achievementScreens(), 0);
    EXPECT_TRUE(login->isAuthenticating);
    // The game-services button does nothing while a sign-in is under way.
    login->buttonClicked();
    EXPECT_FALSE(login->LoginPanel->activeSelf());
    // The flag must stay clear as well: set without a visible panel, it would report one open that
    // the player can't close.
    EXPECT_FALSE(game::GameData::isPanelOpen);
}

TEST_F(GameServicesTest, SigningInFromThePanelShowsTheFriendsAndOpensTheScreens) {
    // Ben has a picture; Cy's download brought an empty one, which shows no icon.
    fakes.gameServices->scriptedFriends = {{"p1", "Ada", nullptr},
                                           {"p2", "Ben", std::make_shared<engine::Image>(4, 4, 0x00FF00FFu)},
                                           {"p3", "Cy", std::make_shared<engine::Image>()}};
    engine::SceneObject* ui = engine::UIRoot::create("UI Root")->gameObject();
    game::GoogleLogin* login = content::buildGameServicesPanels(ui, 80);
    h().step();
    testing_support::UiInput input(h());

    login->buttonClicked();
    EXPECT_TRUE(game::GameData::isPanelOpen);
    ASSERT_TRUE(login->LoginPanel->activeSelf());
    // Clicking by widget path also checks that the button is wired to its handler, which a direct
    // call would miss.
    ASSERT_TRUE(input.clickWidget("UI Root/GoogleLogin/GoogleLoginPanel/SignIn"));
    // The sign-in answer and the friends that follow it arrive over these frames.
    h().step(3);
    EXPECT_TRUE(log().contains("Login successful!"));
    EXPECT_FALSE(login->LoginPanel->activeSelf());
    ASSERT_TRUE(login->GameCenterPanel->activeSelf());
    EXPECT_EQ(login->friendList->friendNumber->text(), "3 friends");
    EXPECT_FALSE(log().contains("Ada")) << "friends' names stay out of the log";
    engine::SceneObject* rows = login->friendList->friendsParent.get();
    std::vector<std::string> names;
    for (int i = 0; i < rows->childCount(); ++i) {
        engine::SceneObject* row = rows->child(i);
        // The template row sits under the same parent as its copies, so it is skipped along with
        // inactive rows.
        if (row == login->friendList->friendPre.get() || !row->activeSelf()) continue;
        names.push_back(row->findChild("name")->getComponent<engine::Label>()->text() + "#" +
                        row->findChild("Number")->getComponent<engine::Label>()->text() +
                        (row->findChild("Icon")->activeSelf() ? "+pic" : ""));
    }
    // Numbers count from 1 in the order the service gave. Cy's picture object exists but is empty,
    // so testing the pointer alone would wrongly show an icon.
    EXPECT_EQ(names, (std::vector<std::string>{"Ada#1", "Ben#2+pic", "Cy#3"}));

    ASSERT_TRUE(input.clickWidget("UI Root/GoogleLogin/GoogleCenterPanel/Achievements"));
    ASSERT_TRUE(input.clickWidget("UI Root/GoogleLogin/GoogleCenterPanel/Leaderboard"));
    EXPECT_EQ(fakes.gameServices->achievementScreens(), 1);
    EXPECT_EQ(fakes.gameServices->leaderboardScreens(), 1);
    // Already signed in, so this call must be ignored with a warning and not start another
    // attempt.
    login->Authenticate();
    EXPECT_TRUE(log().contains(engine::LogLevel::Warning, "Ignoring repeated call to Authenticate()."));
    ASSERT_TRUE(input.clickWidget("UI Root/GoogleLogin/GoogleCenterPanel/Close"));
    EXPECT_FALSE(login->GameCenterPanel->activeSelf());
    EXPECT_FALSE(game::GameData::isPanelOpen);
}

TEST_F(GameServicesTest, AFailedSignInHidesTheOfferAndCanBeTriedAgain) {
    fakes.gameServices->signInSucceeds = false;
    engine::SceneObject* ui = engine::UIRoot::create("UI Root")->gameObject();
    game::GoogleLogin* login = content::buildGameServicesPanels(ui, 80);
    h().step();
    login->buttonClicked();
    // Calls the handler directly, as the button's wiring isn't the subject here.
    login->Login();
    h().step(2);
    EXPECT_FALSE(login->LoginPanel->activeSelf());
    EXPECT_FALSE(login->GameCenterPanel->activeSelf());
    // This must be cleared on failure too, or the button would go on ignoring clicks and no second
    // try could begin.
    EXPECT_FALSE(login->isAuthenticating);
    fakes.gameServices->signInSucceeds = true;
    // The retry uses the same panel object, so anything left over from the failed attempt would
    // show up here.
    login->buttonClicked();
    login->Login();
    h().step(2);
    EXPECT_TRUE(login->GameCenterPanel->activeSelf());
}
