// Store links as a player meets them: the shipped settings hold no store
// address, so every button that opens a store page (the map's Rate, the
// more-apps page's Get and the shipped games' Install) says in a notice that
// the store cannot be opened here; where the page opens, no notice comes.
#include "tests/map/FrontTestSupport.hpp"

#include "platform/services/DesktopStoreLinks.hpp"
#include "platform/services/FakeStoreLinks.hpp"

using namespace front_tests;

namespace {

class StoreNoticeTest : public FrontTest {
protected:
    void SetUp() override { useDesktopServices(); }
    void TearDown() override { dropDesktopServices(); }

    // The notice drawn now; empty when none shows.
    std::string drawnNotice() { return shown("Service Overlay/Toast") ? drawnText("Service Overlay/Toast/Text") : ""; }
    // The settings' Rate, then the question's Rate.
    void rateFromTheMap() {
        open("LevelScene");
        h().stepSeconds(1);
        closeOpenPanels();
        tapAt("UI Root/BottomBar/Settings");
        h().stepSeconds(0.5);
        tapAt("UI Root/BottomBar/PauseButtons/Rate");
        h().stepSeconds(0.3);
        tapAt("UI Root/RatePanel/Rate");
    }
    // The path of the more-apps page's first game.
    std::string firstListedGame() {
        const std::string list = "UI Root/MorePanel/View/Content";
        engine::SceneObject* content = e().find(list);
        for (int i = 0; content && i < content->childCount(); ++i)
            if (content->child(i)->activeSelf()) return list + "/" + content->child(i)->name();
        return list + "/<none>";
    }
    void openTheMoreAppsPage() {
        open("MenuScene");
        h().stepSeconds(1);
        tapAt("UI Root/Title/More");
        h().stepSeconds(0.8);
    }
};

} // namespace

TEST_F(StoreNoticeTest, WithNoStoreAddressEveryStoreButtonSaysTheStoreCannotBeOpened) {
    ASSERT_TRUE(engine::Services::settings().storeWebPrefix.empty()) << "the shipped address is a placeholder";
    const std::pair<const char*, std::function<void()>> buttons[] = {
        {"Rate", [this] { rateFromTheMap(); }},
        {"Get", [this] {
             openTheMoreAppsPage();
             tapAt(firstListedGame() + "/Button");
         }},
        {"Install", [this] {
             openTheMoreAppsPage();
             tapAt("UI Root/MorePanel/OurGames");
             h().stepSeconds(0.8);
             tapAt("UI Root/MoreAppsShipped/List/Pet Parade/Install");
         }},
    };
    for (const auto& [name, press] : buttons) {
        SCOPED_TRACE(name);
        h().stepSeconds(5); // an earlier notice has gone
        ASSERT_EQ(drawnNotice(), "");
        press();
        if (HasFatalFailure()) return;
        h().stepSeconds(0.5);
        EXPECT_EQ(drawnNotice(), engine::DesktopStoreLinks::kStoreNotOpened);
    }
    EXPECT_FALSE(shown("UI Root/RatePanel"));
}

TEST_F(StoreNoticeTest, WhereTheStorePageOpensNoNoticeComes) {
    auto store = std::make_shared<engine::FakeStoreLinks>("https://store.example.com/details?id=");
    engine::Services::setStore(store);
    rateFromTheMap();
    h().stepSeconds(1);
    EXPECT_EQ(store->opened, std::vector<std::string>{"https://store.example.com/details?id=" +
                                                      engine::Services::settings().packageId});
    EXPECT_EQ(drawnNotice(), "");
}
