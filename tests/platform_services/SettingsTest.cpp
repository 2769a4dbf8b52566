/*
 * Checks how service settings are read from JSON, both from the shipped file and from short texts
 * built in the tests. ServiceSettings::parse returns a settings object and adds its messages to
 * the caller's error list; loadFile reports to the log instead, so the tests that use it hold a
 * LogCapture. The rule behind the cases is that a bad value costs only itself: the error names the
 * field, and the other settings keep their values or defaults.
 */
#include <gtest/gtest.h>

#include "ServiceTestSupport.hpp"
#include "platform/services/ServiceSettings.hpp"

using namespace engine;

TEST(ServiceSettingsTest, TheShippedFileReadsCleanly) {
    Log::setEcho(false);
    LogCapture log;
    ServiceSettings s = ServiceSettings::loadFile(ServiceSettings::defaultFile());
    // The streamed message is evaluated only when the expectation fails, which means there is at
    // least one line, so front() is not reached on an empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    EXPECT_EQ(s.defaultPlacement, "defaultZone");
    EXPECT_EQ(s.rewardedPlacement, "rewardedVideoZone");
    EXPECT_EQ(s.adFreeStart, "first launch");
    EXPECT_EQ(s.adFreeDays, 3);
    // Must stop the test on a mismatch: index 14 below is the last of 15 entries.
    ASSERT_EQ(s.achievements.size(), 15u);
    EXPECT_EQ(s.achievements[14].name, "achievement_completed_5_levels_consecutive");
    ASSERT_EQ(s.leaderboards.size(), 2u);
    // Ids are checked only for being present, so they can change in the shipped file without
    // breaking this test.
    EXPECT_FALSE(s.leaderboardId("leaderboard_stars_number").empty());
    EXPECT_FALSE(s.bannerId.empty());
    EXPECT_FALSE(s.videoAdsGameId.empty());
    EXPECT_FALSE(s.packageId.empty());
    // The shipped addresses are placeholders: those the game would fetch or
    // open read as not set; the links only shown in share texts stay.
    for (const std::string* address : {&s.moreAppsListUrl, &s.crossPromoListUrl, &s.imageHost, &s.mapTestPageUrl,
                                       &s.storeWebPrefix})
        EXPECT_EQ(*address, "");
    EXPECT_FALSE(s.shareUrl.empty());
    // The echo switch is static and outlives the test, so it is turned on again for the tests that
    // run after this one.
    Log::setEcho(true);
}

TEST(ServiceSettingsTest, PlaceholderAddressesReadAsNotSetAndRealOnesAreKept) {
    struct Case {
        const char* url;
        bool placeholder;
    };
    const Case cases[] = {
        {"https://promo.example.invalid/adsMore.json", true}, {"http://192.0.2.10/test.html", true},
        {"https://EXAMPLE.com/x", true},                      {"http://a.b.test:8080/", true},
        {"https://user@cdn.example.org./i", true},            {"https://203.0.113.9/", true},
        {"https://www.example/", true},                       {"https://promo.candy-grove.net/adsMore.json", false},
        {"http://127.0.0.1:8080/adsMore.json", false},        {"https://invalid.example-games.com/", false},
        {"https://192.0.20.1/", false},                       {"https://mytest.org/", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // The address is pasted in without escaping, so a case must not contain quotes or
        // backslashes.
        const std::string json = std::string(R"({"promo": {"moreAppsListUrl": ")") + c.url + R"("}})";
        std::vector<std::string> errors;
        ServiceSettings s = ServiceSettings::parse(json, "test", errors);
        // A placeholder is dropped silently; it is not an error in the file.
        EXPECT_TRUE(errors.empty());
        EXPECT_EQ(s.moreAppsListUrl, c.placeholder ? "" : c.url);
    }
}

// One faulty piece of settings. The json text is a single top-level member without outer braces,
// and field is how the message must go on after "services.json: ". The name becomes part of the
// test name, so it has to be unique and made of letters and digits.
struct BadSetting {
    const char* name;
    const char* json;
    const char* field;
};

class BadSettings : public ::testing::TestWithParam<BadSetting> {};

TEST_P(BadSettings, NameTheFieldAndKeepTheRest) {
    std::vector<std::string> errors;
    // The good section stands in front of the faulty one, so its value shows whether an error
    // spoils what was read besides it.
    std::string text = std::string(R"({"mobileAds": {"interstitialId": "keep-me"}, )") + GetParam().json + "}";
    ServiceSettings s = ServiceSettings::parse(text, "services.json", errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(std::string("services.json: ") + GetParam().field), std::string::npos) << errors[0];
    EXPECT_EQ(s.interstitialId, "keep-me");
}

// The two day counts fail in different ways: 1000000000000 fits in 64 bits but not in an int,
// while 18446744073709551615 is 2^64 - 1 and would turn into -1 if it were cast to a signed type.
// In UnknownKey only the wrong letter case of "gameID" may be reported; as exactly one error is
// expected, the "_note" key must pass.
INSTANTIATE_TEST_SUITE_P(
    Table, BadSettings,
    ::testing::Values(BadSetting{"WrongType", R"("videoAds": {"gameId": 42})", "videoAds.gameId"},
                      BadSetting{"DaysPastAnInt", R"("adFreePeriod": {"days": 1000000000000})",
                                 "adFreePeriod.days: is out of range"},
                      BadSetting{"DaysPastAnUnsigned", R"("adFreePeriod": {"days": 18446744073709551615})",
                                 "adFreePeriod.days: is out of range"},
                      BadSetting{"NotAWebAddress", R"("promo": {"imageHost": "file:///srv"})", "promo.imageHost"},
                      BadSetting{"BadPackage", R"("store": {"packageId": "com.example;rm"})", "store.packageId"},
                      BadSetting{"BadIdList", R"("gameServices": {"achievements": [{"name": "a"}]})", "gameServices.achievements[0]"},
                      BadSetting{"TitleNotText", R"("gameServices": {"leaderboards": [{"name": "a", "id": "b", "title": 3}]})",
                                 "gameServices.leaderboards[0]"},
                      BadSetting{"SectionNotObject", R"("social": [1])", "social"},
                      BadSetting{"PermissionsNotStrings", R"("social": {"permissions": ["a", 1]})", "social.permissions"},
                      BadSetting{"UnknownSection", R"("mobileAdz": {"bannerId": "x"})", "mobileAdz: is not a known section"},
                      BadSetting{"UnknownKey", R"("videoAds": {"gameID": "x", "_note": "comments are fine"})",
                                 "videoAds.gameID: is not a known setting"}),
    [](const auto& info) { return std::string(info.param.name); });

// What the desktop's notices call an achievement or a board.
TEST(ServiceSettingsTest, TitlesOfIds) {
    ServiceSettings s;
    s.achievements = {{"achievement_pass_level_10", "ach-0", ""}, {"achievement_beat_the_tiger_6_times", "ach-11", "Beat the bear 6 times"}};
    s.leaderboards = {{"leaderboard_completed_stages", "board-0", ""}, {"", "board-x", ""}};
    // A title given in the settings wins, hence bear and not tiger. Without one the name is used:
    // "achievement_pass_level_10" loses its first word, underscores become spaces and the first
    // letter is raised, giving "Pass level 10". An entry without a name, or an id that is not
    // listed, gives back the id itself.
    const std::pair<const char*, const char*> cases[] = {
        {"ach-0", "Pass level 10"}, {"ach-11", "Beat the bear 6 times"}, {"board-0", "Completed stages"},
        {"board-x", "board-x"},     {"not-in-the-settings", "not-in-the-settings"}, {"", ""},
    };
    for (const auto& [id, title] : cases) EXPECT_EQ(s.titleOf(id), title) << id;
}

TEST(ServiceSettingsTest, AMissingOrBrokenFileLeavesEveryIdEmpty) {
    Log::setEcho(false);
    LogCapture log;
    ServiceSettings s = ServiceSettings::loadFile("/nonexistent/services.json");
    EXPECT_TRUE(s.bannerId.empty());
    // Settings that have a default keep it even when nothing could be read.
    EXPECT_EQ(s.defaultPlacement, "defaultZone");
    EXPECT_TRUE(log.contains(LogLevel::Error, "/nonexistent/services.json"));

    std::vector<std::string> errors;
    ServiceSettings::parse("{ broken", "services.json", errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("not a JSON object"), std::string::npos);
    Log::setEcho(true);
}
