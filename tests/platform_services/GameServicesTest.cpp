/*
 * Checks two implementations of the game services: a scripted fake whose answers travel through a
 * courier, and a desktop one that keeps its state in a folder. Answers come back over the
 * main-thread queue, so a test that waits for one keeps the returned Subscription alive and calls
 * pump() before looking. The desktop tests play a restart by opening a second service on the same
 * folder, and read what the player is told from the shared Notices.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "ServiceTestSupport.hpp"
#include "platform/services/DesktopGameServices.hpp"
#include "platform/services/FakeGameServices.hpp"

using namespace engine;
using svc_test::pump;

class FakeGameServicesTest : public svc_test::ServiceTest {
protected:
    FakeGameServices services;
};

TEST_F(FakeGameServicesTest, SignInStateChangesWhenTheAnswerArrives) {
    // Late holds the answer until releaseLate(), so the first pump() finds nothing to deliver and
    // the sign-in state must not have moved yet.
    services.courier.setMode(FakeDelivery::Late);
    std::optional<bool> answer;
    Subscription s = services.authenticate([&](bool ok) { answer = ok; });
    pump();
    EXPECT_FALSE(services.isAuthenticated()) << "still signing in";
    services.courier.releaseLate();
    pump();
    EXPECT_EQ(answer, true);
    EXPECT_TRUE(services.isAuthenticated());
}

TEST_F(FakeGameServicesTest, FailedSignInAndFriendLoadReportFalse) {
    services.signInSucceeds = false;
    services.friendsLoad = false;
    // A friend is scripted although the load fails, so the empty friends() below shows that a
    // failed load exposes nobody, not that there was nobody to load.
    services.scriptedFriends = {{"1", "Ann", nullptr}};
    std::vector<bool> answers;
    Subscription a = services.authenticate([&](bool ok) { answers.push_back(ok); });
    Subscription b = services.loadFriends([&](bool ok) { answers.push_back(ok); });
    pump();
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_FALSE(services.isAuthenticated());
    EXPECT_TRUE(services.friends().empty());
}

TEST_F(FakeGameServicesTest, ReportsKeepExactValuesEvenWhenTheTokenIsDropped) {
    services.setSignedIn(true);
    services.courier.setMode(FakeDelivery::OffThread);
    int callbacks = 0;
    {
        // The token dies at the closing brace, before pump() runs. That silences the callback, but
        // the report itself must still be recorded.
        Subscription s = services.reportProgress("ach-0", 100.0 * 9 / 10, [&](bool) { ++callbacks; });
    }
    // 2^40 does not fit in 32 bits, so a narrowing anywhere on the way would change the score.
    Subscription kept = services.reportScore(int64_t(1) << 40, "board-0", [&](bool) { ++callbacks; });
    pump();
    auto reports = services.reports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].id, "ach-0");
    EXPECT_DOUBLE_EQ(reports[0].progress, 90.0);
    EXPECT_EQ(reports[1].score, int64_t(1) << 40);
    EXPECT_EQ(callbacks, 1) << "only the kept token hears back";
}

class DesktopGameServicesTest : public svc_test::ServiceTest {
protected:
    svc_test::TempFolder folder;
    std::shared_ptr<Notices> notices = std::make_shared<Notices>();
};

TEST_F(DesktopGameServicesTest, ProgressAndScoresSurviveARestart) {
    {
        DesktopGameServices services(folder.path(), notices);
        bool ok = false;
        Subscription s = services.authenticate([&](bool r) { ok = r; });
        pump();
        ASSERT_TRUE(ok);
        Subscription a = services.reportProgress("ach-0", 40, nullptr);
        Subscription b = services.reportProgress("ach-0", 20, nullptr); // lower: the best stays
        // 150 is stored as given, not capped at 100. The summary at the end counts it as unlocked,
        // and the 40 of ach-0 as in progress.
        Subscription c = services.reportProgress("ach-1", 150, nullptr);
        Subscription d = services.reportScore(12, "board-0", nullptr);
        Subscription e = services.reportScore(7, "board-0", nullptr);
    }
    DesktopGameServices again(folder.path(), notices);
    EXPECT_TRUE(again.isAuthenticated());
    EXPECT_DOUBLE_EQ(again.progress("ach-0"), 40);
    EXPECT_DOUBLE_EQ(again.progress("ach-1"), 150);
    EXPECT_EQ(again.bestScore("board-0"), 12);
    // Empties the notices gathered so far, so the comparison below sees just the two lines from
    // the UI calls.
    notices->takeAll();
    again.showAchievementsUI();
    again.showLeaderboardUI();
    EXPECT_EQ(notices->takeAll(), (std::vector<std::string>{"Achievements: 1 unlocked, 1 in progress", "Best scores: board-0 12"}));
}

TEST_F(DesktopGameServicesTest, ReportsWhileSignedOutAreRefused) {
    DesktopGameServices services(folder.path(), notices);
    std::optional<bool> answer;
    Subscription s = services.reportProgress("ach-0", 100, [&](bool ok) { answer = ok; });
    pump();
    EXPECT_EQ(answer, false);
    EXPECT_DOUBLE_EQ(services.progress("ach-0"), 0);
}

TEST_F(DesktopGameServicesTest, ACorruptStoreIsMovedAsideNotOverwritten) {
    auto file = folder.path() / DesktopGameServices::kStoreName;
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // service opens the folder.
    std::ofstream(file) << "{ not json";
    // Capturing starts before the service is built, so an error logged while it reads its store is
    // caught.
    LogCapture log;
    DesktopGameServices services(folder.path(), notices);
    EXPECT_FALSE(services.isAuthenticated());
    EXPECT_TRUE(log.contains(LogLevel::Error, "game_services.json"));
    std::ifstream aside(folder.path() / "game_services.json.corrupt");
    std::string kept((std::istreambuf_iterator<char>(aside)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "{ not json");
}

TEST_F(DesktopGameServicesTest, WronglyTypedStoredEntriesAreDroppedWithAWord) {
    // One good and one bad entry per table: "half" is not a number and 1.5 is not a whole score,
    // while a and c must survive beside them. "yes" is not a boolean and extra is an unknown key,
    // so four names end up in the one log line.
    std::ofstream(folder.path() / DesktopGameServices::kStoreName)
        << R"({"signedIn": "yes", "achievements": {"a": 40, "b": "half"}, "leaderboards": {"c": 12, "d": 1.5},
              "extra": 1})";
    LogCapture log;
    DesktopGameServices services(folder.path(), notices);
    EXPECT_DOUBLE_EQ(services.progress("a"), 40);
    EXPECT_EQ(services.bestScore("c"), 12);
    EXPECT_TRUE(log.contains(LogLevel::Error, "game_services.json: dropped entries that are unknown or of the wrong "
                                              "type: extra, signedIn, achievements.b, leaderboards.d"));
}
