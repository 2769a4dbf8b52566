// Reading the promotion list: what counts as a list and which entries are left out.
#include <gtest/gtest.h>

#include "services/promo/PromoFeed.hpp"

using namespace game::promo;

// Cases pair a document with a fragment of the reason parseFeed must write to error when it
// returns an empty result. The last part shows the other side: "{}" is accepted, because an absent
// "Version" or "games" reads as zero entries and version 0, while a key that is present with the
// wrong type is refused.
TEST(PromoFeed, BrokenListsAreRefusedWithAReason) {
    // 99999999999 does not fit a 32-bit int, so it has to be refused and not wrapped. The last
    // case is well-formed JSON with a 307200-letter string, which leaves its size as the thing
    // being reported.
    struct Case {
        std::string json;
        // Searched for as a substring, so the rest of the message may change freely. "syntax" is a
        // marker and not message text: for that case only the refusal is checked.
        const char* because;
    } cases[] = {
        {"", "syntax"},
        {"[1, 2]", "not a JSON object"},
        {R"({"Version": 1, "games": {"name": "x"}})", "\"games\" is not an array"},
        {R"({"Version": "2", "games": []})", "\"Version\" is not an integer"},
        {R"({"Version": 1.5, "games": []})", "\"Version\" is not an integer"},
        {R"({"Version": 99999999999, "games": []})", "\"Version\" is not an integer"},
        {R"({"games": [[[[[[[[[[1]]]]]]]]]]})", "deeper"},
        {R"({"Version": 1, "games": [")" + std::string(300 * 1024, 'a') + R"("]})", "larger than"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a reason left by the previous one cannot satisfy the search.
        std::string error;
        EXPECT_FALSE(parseFeed(c.json, error)) << c.json.substr(0, 60);
        if (std::string(c.because) != "syntax") {
            EXPECT_NE(error.find(c.because), std::string::npos) << error;
        }
    }
    std::string error;
    auto empty = parseFeed("{}", error);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->Version, 0);
    EXPECT_EQ(empty->AppsCount, 0);
}

TEST(PromoFeed, EntriesThatCouldNameAFileOrALinkBadlyAreLeftOut) {
    // The unknown keys "extra" and "other" are ignored and cost nothing. In the raw string, a\\b
    // is JSON for a single backslash.
    const std::string json = R"({"Version": 4, "extra": true, "games": [
        {"name": "Ok", "pkg": "com.example.ok", "icon": "ok-1_2.v3", "other": 1},
        {"name": "Up", "pkg": "com.example.up", "icon": "../up"},
        {"name": "Abs", "pkg": "com.example.abs", "icon": "/etc/passwd"},
        {"name": "Win", "pkg": "com.example.win", "icon": "a\\b"},
        {"name": "Dot", "pkg": "com.example.dot", "icon": ".hidden"},
        {"name": "Empty", "pkg": "com.example.e", "icon": ""},
        {"name": "Query", "pkg": "com.example.q", "icon": "a?b=c"},
        {"name": "Long", "pkg": "com.example.l", "icon": ")" + std::string(65, 'x') + R"("},
        {"name": "Shell", "pkg": "com.example.s; reboot", "icon": "s"},
        {"name": "Scheme", "pkg": "http://evil.example", "icon": "h"},
        {"name": 5, "pkg": "com.example.n", "icon": "n"},
        {"pkg": "com.example.m", "icon": "m"},
        "text",
        {"name": "Last", "pkg": "com.example.last", "icon": "last"}]})";
    std::string error;
    std::vector<std::string> skipped;
    auto feed = parseFeed(json, error, &skipped);
    ASSERT_TRUE(feed) << error;
    EXPECT_EQ(feed->Version, 4);
    ASSERT_EQ(feed->AppsCount, 2);
    EXPECT_EQ(feed->Items[0].AppTitle, "Ok");
    EXPECT_EQ(feed->Items[0].IconUrl, "ok-1_2.v3");
    EXPECT_EQ(feed->Items[0].Id, "com.example.ok");
    EXPECT_EQ(feed->Items[1].AppTitle, "Last");
    // 14 elements less the 2 kept gives 12, so a bad element costs only itself and the list goes
    // on to "Last".
    EXPECT_EQ(skipped.size(), 12u);
}

TEST(PromoFeed, AListKeepsItsFirstEntriesUpToTheBoundAndSaysSo) {
    std::string games;
    // The 40 entries must stay above kMaxFeedEntries, or nothing would be cut off.
    for (int i = 0; i < 40; ++i)
        games += std::string(i ? "," : "") + R"({"name": "G)" + std::to_string(i) + R"(", "pkg": "com.example.g)" +
                 std::to_string(i) + R"(", "icon": "g)" + std::to_string(i) + R"("})";
    std::string error;
    std::vector<std::string> skipped;
    auto feed = game::promo::parseFeed(R"({"Version": 3, "games": [)" + games + "]}", error, &skipped);
    ASSERT_TRUE(feed) << error;
    ASSERT_EQ(feed->Items.size(), game::promo::kMaxFeedEntries);
    EXPECT_EQ(feed->AppsCount, int(game::promo::kMaxFeedEntries));
    // Icons count from g0, so the last one kept is the bound minus one; this also proves that the
    // tail is dropped and not the head.
    EXPECT_EQ(feed->Items.back().IconUrl, "g" + std::to_string(game::promo::kMaxFeedEntries - 1));
    // The whole cut-off tail gets one message, unlike bad entries, which are reported one by one.
    ASSERT_EQ(skipped.size(), 1u);
    EXPECT_NE(skipped[0].find("may hold"), std::string::npos) << skipped[0];
}
