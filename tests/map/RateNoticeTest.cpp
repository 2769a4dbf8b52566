// Rating from the map's settings as a player meets it: where the store page
// cannot be opened (the shipped settings hold no store address) a notice says
// that rating is not available; where the page opens, no notice comes.
#include "tests/map/FrontTestSupport.hpp"

#include "platform/services/FakeStoreLinks.hpp"

using namespace front_tests;

namespace {

class RateNoticeTest : public FrontTest {
protected:
    void SetUp() override { useDesktopServices(); }
    void TearDown() override { dropDesktopServices(); }

    // The notice drawn now; empty when none shows.
    std::string drawnNotice() { return shown("Service Overlay/Toast") ? drawnText("Service Overlay/Toast/Text") : ""; }
    // The settings' Rate, then the question's Rate; a second of the map after it.
    void rateFromTheSettings() {
        open("LevelScene");
        h().stepSeconds(1);
        closeOpenPanels();
        tapAt("UI Root/BottomBar/Settings");
        h().stepSeconds(0.5);
        tapAt("UI Root/BottomBar/PauseButtons/Rate");
        h().stepSeconds(0.3);
        tapAt("UI Root/RatePanel/Rate");
        h().stepSeconds(1);
        EXPECT_FALSE(shown("UI Root/RatePanel"));
    }
};

} // namespace

TEST_F(RateNoticeTest, WithNoStoreAddressRatingSaysItIsNotAvailable) {
    ASSERT_TRUE(engine::Services::settings().storeWebPrefix.empty()) << "the shipped address is a placeholder";
    rateFromTheSettings();
    EXPECT_EQ(drawnNotice(), "Rating is not available here");
}

TEST_F(RateNoticeTest, WhereTheStorePageOpensNoNoticeComes) {
    auto store = std::make_shared<engine::FakeStoreLinks>("https://store.example.com/details?id=");
    engine::Services::setStore(store);
    rateFromTheSettings();
    EXPECT_EQ(store->opened, std::vector<std::string>{"https://store.example.com/details?id=" +
                                                      engine::Services::settings().packageId});
    EXPECT_EQ(drawnNotice(), "");
}
