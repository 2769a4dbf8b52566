/*
 * Tests sharing a text and opening links on a desktop, with lambdas in place of the clipboard and
 * the browser. DesktopShareSheet hands the text to a clipboard function and tells the player the
 * outcome through a shared Notices object. DesktopStoreLinks first decides whether a link may
 * open, turns market links into web addresses by putting the package id behind a configured
 * prefix, and then calls the launcher; its return value, the log and the notices tell what
 * happened. FakeStoreLinks records the opened addresses in a list.
 */
#include <gtest/gtest.h>

#include "ServiceTestSupport.hpp"
#include "platform/services/DesktopShareSheet.hpp"
#include "platform/services/DesktopStoreLinks.hpp"
#include "platform/services/FakeStoreLinks.hpp"

using namespace engine;

class ShareTest : public svc_test::ServiceTest {
protected:
    // Shared with the object under test. takeAll() also empties it, so each check sees only what
    // was added since the one before.
    std::shared_ptr<Notices> notices = std::make_shared<Notices>();
};

TEST_F(ShareTest, TheTextGoesToTheClipboardWithANotice) {
    std::string clipboard;
    DesktopShareSheet sheet(notices, [&](const std::string& t) {
        clipboard = t;
        // Reports that the copy worked; the notice depends on this answer.
        return true;
    });
    sheet.share({"Share to Friends", "I found a game, I was on 8 Stage.", "Share via..."});
    // Of the three strings passed to share(), only the middle one belongs on the clipboard.
    EXPECT_EQ(clipboard, "I found a game, I was on 8 Stage.");
    EXPECT_EQ(notices->takeAll(), (std::vector<std::string>{"Share text copied to the clipboard"}));
}

TEST_F(ShareTest, WithoutAVideoSessionTheTextIsOnlyLogged) {
    LogCapture log;
    DesktopShareSheet sheet(notices); // SDL video is not running in tests
    sheet.share({"Share to Friends", "hello there", "Share via..."});
    EXPECT_TRUE(log.contains("hello there"));
    EXPECT_EQ(notices->takeAll(), (std::vector<std::string>{"Sharing is not available here; the text is in the log"}));
}

// A link that does not open says so to the player, in the words for what it was.
TEST_F(ShareTest, ALinkThatDoesNotOpenLeavesANotice) {
    // The launches field is the answer the launcher would give, not a statement that it gets
    // called: some links are turned down earlier although it is true.
    struct Case {
        const char* prefix;
        const char* url;
        bool launches;
        const char* notice; // nullptr: none
    };
    // The notice follows the kind of link, not the reason for the failure. A market link gives the
    // store notice whether the prefix is empty, the launcher fails or the package id is bad
    // ("com..game" has an empty part). Other links give the page notice.
    const Case cases[] = {
        {"", "market://details?id=com.example.game", true, DesktopStoreLinks::kStoreNotOpened},
        {"https://store.example.invalid/details?id=", "market://details?id=com.example.game", false,
         DesktopStoreLinks::kStoreNotOpened},
        {"https://store.example.invalid/details?id=", "market://details?id=com..game", true, DesktopStoreLinks::kStoreNotOpened},
        {"https://store.example.invalid/details?id=", "file:///etc/passwd", true, DesktopStoreLinks::kPageNotOpened},
        {"https://store.example.invalid/details?id=", "https://example.com/", false, DesktopStoreLinks::kPageNotOpened},
        {"https://store.example.invalid/details?id=", "market://details?id=com.example.game", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prefix) + " " + c.url);
        DesktopStoreLinks links(c.prefix, [&](const std::string&) { return c.launches; }, notices);
        LogCapture log;
        links.openUrl(c.url);
        EXPECT_EQ(notices->takeAll(), c.notice ? std::vector<std::string>{c.notice} : std::vector<std::string>{});
    }
    DesktopStoreLinks links("https://store.example.invalid/details?id=", nullptr, notices);
    LogCapture log;
    // openStorePage() takes a bare package id instead of a link, and a bad id leads to the same
    // store notice as a bad market link.
    EXPECT_FALSE(links.openStorePage("../../etc"));
    EXPECT_EQ(notices->takeAll(), std::vector<std::string>{DesktopStoreLinks::kStoreNotOpened});
}

// A link and the exact address the launcher must receive for it, which for market links differs
// from the link.
struct LinkCase {
    const char* url;
    const char* opened; // nullptr: refused
};

class LinkPolicy : public svc_test::ServiceTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(LinkPolicy, OnlyWebAndStoreLinksOpen) {
    std::vector<std::string> launched;
    // No Notices object is passed, so the links must also work without one.
    DesktopStoreLinks links("https://store.example.invalid/details?id=", [&](const std::string& u) {
        launched.push_back(u);
        return true;
    });
    LogCapture log;
    bool ok = links.openUrl(GetParam().url);
    if (GetParam().opened) {
        EXPECT_TRUE(ok);
        // Comparing the whole list also shows that the launcher ran exactly once.
        EXPECT_EQ(launched, (std::vector<std::string>{GetParam().opened}));
    } else {
        EXPECT_FALSE(ok);
        EXPECT_TRUE(launched.empty());
        EXPECT_TRUE(log.contains(LogLevel::Error, "Refused to open"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, LinkPolicy,
    ::testing::Values(LinkCase{"https://example.com/page?a=1", "https://example.com/page?a=1"},
                      LinkCase{"HTTP://example.com/", "HTTP://example.com/"},
                      LinkCase{"market://details?id=com.example.game", "https://store.example.invalid/details?id=com.example.game"},
                      LinkCase{"market://details?id=com.example.game;rm -rf ~", nullptr},
                      LinkCase{"market://details?id=com..game", nullptr}, LinkCase{"market://details?id=", nullptr},
                      LinkCase{"file:///etc/passwd", nullptr}, LinkCase{"javascript:alert(1)", nullptr},
                      LinkCase{"ftp://example.com/x", nullptr}, LinkCase{"https://exa mple.com/", nullptr},
                      LinkCase{"https://example.com/\n--help", nullptr}, LinkCase{"https:///nohost", nullptr},
                      LinkCase{"--version", nullptr}, LinkCase{"", nullptr}));

TEST_F(ShareTest, StorePagesNeedAValidPackageIdAndAStoreAddress) {
    FakeStoreLinks links("https://store.example.invalid/details?id=");
    EXPECT_TRUE(links.openStorePage("com.example.other_game2"));
    EXPECT_FALSE(links.openStorePage("../../etc"));
    EXPECT_FALSE(links.openStorePage("com.example game"));
    // Refused ids must leave no trace here, so the list holds just the one valid page.
    EXPECT_EQ(links.opened, (std::vector<std::string>{"https://store.example.invalid/details?id=com.example.other_game2"}));

    FakeStoreLinks noStore("");
    // Created after the first group of calls, so the checks below concern only the link without a
    // store address.
    LogCapture log;
    EXPECT_FALSE(noStore.openUrl("market://details?id=com.example.game")) << "no store address set: nothing to open";
    EXPECT_TRUE(noStore.opened.empty());
    // The error names what is missing, not the link.
    EXPECT_TRUE(log.contains(LogLevel::Error, "no store web address is set (\"storeWebPrefix\" under \"store\""));
    EXPECT_FALSE(log.contains(LogLevel::Error, "Refused to open"));
}

TEST_F(ShareTest, HeadlessRunsOnlyLogTheLink) {
    LogCapture log;
    // With no launcher given, the default one is used. In a run without a window it logs the
    // address and returns false, so the test starts no browser.
    DesktopStoreLinks links("https://store.example.invalid/details?id=");
    EXPECT_FALSE(links.openUrl("https://example.com/"));
    EXPECT_TRUE(log.contains("Would open in the browser: https://example.com/"));
}
