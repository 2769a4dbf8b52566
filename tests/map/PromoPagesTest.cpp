// The menu's promotion pages against a real HTTP server on 127.0.0.1: the
// more-apps page and the cross-promotion window download their lists and
// pictures, keep them across restarts, refresh on their day, and keep a
// hostile list inside their cache.
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <thread>

#include "harness/LocalHttpServer.hpp"
#include "harness/RenderHarness.hpp"
#include "harness/ScreenChecks.hpp"
#include "map/MainButton.hpp"
#include "platform/core/DateText.hpp"
#include "platform/io/AppFiles.hpp"
#include "platform/io/AppPaths.hpp"
#include "platform/io/ImageCodec.hpp"
#include "platform/io/WebCurlClient.hpp"
#include "platform/imgui/HeadlessGui.hpp"
#include "platform/io/WebFakeClient.hpp"
#include "platform/services/FakeStoreLinks.hpp"
#include "platform/services/Services.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/UISprite.hpp"
#include "services/ServiceObjects.hpp"
#include "services/promo/AdsTest.hpp"
#include "services/promo/CrossPromoController.hpp"
#include "services/promo/PromoDownload.hpp"
#include "services/promo/ListItem.hpp"
#include "services/promo/MoreAppsHandler.hpp"
#include "services/promo/PromoDownload.hpp"
#include "state/GameData.hpp"
#include "tests/map/FrontTestSupport.hpp"

using namespace front_tests;
using game::promo::CrossPromoController;
namespace fs = std::filesystem;

namespace {

// 2026-12-26 12:00 UTC, local time one hour ahead.
constexpr int64_t kNoon = 1798286400;

std::string png(uint32_t rgba, int w = 8, int h = 8) {
    auto bytes = engine::ImageCodec::encodePng(engine::Image(w, h, rgba));
    return std::string(bytes.begin(), bytes.end());
}

// A PNG whose header claims 20000 x 20000 pixels.
std::string hugeClaimPng() {
    std::string p = png(0xFF0000FF, 1, 1);
    for (int i : {16, 20}) p[size_t(i)] = 0, p[size_t(i) + 1] = 0, p[size_t(i) + 2] = char(0x4E), p[size_t(i) + 3] = char(0x20);
    return p;
}

std::string entry(const std::string& name, const std::string& pkg, const std::string& icon) {
    return R"({"name": ")" + name + R"(", "pkg": ")" + pkg + R"(", "icon": ")" + icon + R"("})";
}

std::string feed(int version, const std::vector<std::string>& games) {
    std::string list;
    for (const std::string& g : games) list += (list.empty() ? "" : ", ") + g;
    return R"({"Version": )" + std::to_string(version) + R"(, "games": [)" + list + "]}";
}

// The page's own items, shown until a list is downloaded: the maker's other
// games, as the shipped page lists them.
const std::vector<std::string> kOwnItems{"Gift Hunt", "Pet Parade", "Star Garden"};

class PromoTest : public FrontTest {
protected:
    svc_test::LocalHttpServer server;
    std::shared_ptr<engine::FakeStoreLinks> store;

    PromoTest() {
        engine::Clock::setFixed(kNoon, 3600);
        installServices();
    }

    void installServices() {
        engine::ServiceSettings s = engine::ServiceSettings::shipped();
        s.moreAppsListUrl = server.url("/adsMore.json");
        s.crossPromoListUrl = server.url("/adsFull.json");
        s.imageHost = server.url("");
        engine::Services::setSettings(s);
        engine::Services::setWeb(std::make_shared<engine::WebCurlClient>());
        store = std::make_shared<engine::FakeStoreLinks>();
        engine::Services::setStore(store);
    }
    void restart() {
        restartProcess();
        installServices();
    }
    ~PromoTest() override { engine::Services::reset(); }

    void openPage() {
        e().find("UI Root/Title/More")->getComponent<engine::Button>()->click();
        h().step(30);
    }
    void icon(const std::string& name, uint32_t rgba) { server.set("/image/" + name, {200, png(rgba), "image/png"}); }
    void serveMore(const std::string& body) { server.set("/adsMore.json", {200, body, "application/json"}); }
    void serveCross(const std::string& body) { server.set("/adsFull.json", {200, body, "application/json"}); }

    // Frames (with a little real time for the server) until `done`, at most ~10 s.
    bool stepUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 1000; ++i) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            h().step();
        }
        return done();
    }
    // Lets every download of the menu end: frames until nothing changes for a
    // while and no picture is being decoded.
    void settle() {
        size_t seen = server.requested().size();
        int quiet = 0;
        for (int i = 0; i < 5000 && quiet < 40; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            h().step();
            const size_t now = server.requested().size();
            quiet = now == seen && game::promo::picturesDecoding() == 0 ? quiet + 1 : 0;
            seen = now;
        }
        h().step(5);
    }
    // The game's way in: the loading scene (where the promotion starts), then the menu.
    void openMenu() {
        open("LoadScene");
        for (int i = 0; i < 600 && e().activeScene().name != "MenuScene"; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            h().step();
        }
        settle();
    }

    // The page's list (the page itself may be hidden).
    engine::SceneObject* content() {
        engine::SceneObject* ui = e().find("UI Root");
        return ui ? ui->findChild("MorePanel/View/Content") : nullptr;
    }
    std::vector<std::string> itemNames() {
        std::vector<std::string> names;
        engine::SceneObject* list = content();
        for (int i = 0; list && i < list->childCount(); ++i)
            if (engine::SceneObject* item = list->child(i); item->activeSelf()) {
                auto* label = item->findChild("Name")->getComponent<engine::Label>();
                names.push_back(label ? label->text() : "<none>");
            }
        return names;
    }
    engine::SceneObject* item(int i) {
        engine::SceneObject* content = this->content();
        int k = 0;
        for (int c = 0; content && c < content->childCount(); ++c)
            if (content->child(c)->activeSelf() && k++ == i) return content->child(c);
        return nullptr;
    }
    static bool isJpeg(const std::string& name) {
        auto bytes = engine::AppFiles::readBytes(name);
        return bytes && bytes->size() > 3 && (*bytes)[0] == 0xFF && (*bytes)[1] == 0xD8;
    }
    // Every file under the data folder, relative to it.
    static std::set<std::string> dataFiles() {
        std::set<std::string> files;
        const fs::path root = engine::AppPaths::dataDir();
        for (const auto& f : fs::recursive_directory_iterator(root))
            if (f.is_regular_file()) files.insert(fs::relative(f.path(), root).string());
        return files;
    }
};

const std::string kThree = feed(1, {entry("Berry Blast", "com.example.berry", "berry"), entry("Leaf Link", "com.example.leaf", "leaf"),
                                    entry("Moss Maze", "com.example.moss", "moss")});

} // namespace

// A slow answer is waited for in real seconds: a headless run's fast frames
// (more than the time limit's worth of them) do not count as waiting.
TEST_F(PromoTest, ASlowListIsWaitedForInRealTimeNotInFrames) {
    server.set("/adsMore.json", {200, kThree, "application/json", 1500});
    icon("berry", 0xD03050FF), icon("leaf", 0x30A040FF), icon("moss", 0x3060C0FF);
    open("LoadScene");
    h().step(1500); // 25 s of game time, as fast as the frames go
    EXPECT_TRUE(stepUntil([&] { return itemNames().size() == 3; })) << "the list arrives";
    EXPECT_FALSE(h().log().contains("no answer within"));
}

// The process's peak resident memory in MB since the last reset.
double peakMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;
    return -1;
}
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// A short hostile list (60 entries, each a 2048 x 2048 picture that is small
// on the wire) served to both pages: the pages keep a bounded number of
// entries, pictures no larger than they are drawn, and a cache no larger
// than the entries kept; the game's memory stays within bounds throughout.
TEST_F(PromoTest, AHostileListOfManyLargePicturesKeepsMemoryBounded) {
    const std::string picture = png(0x30A040FF, 2048, 2048);
    std::vector<std::string> games;
    for (int i = 0; i < 60; ++i) {
        const std::string n = std::to_string(i);
        games.push_back(entry("Game " + n, "com.example.g" + n, "g" + n));
        server.set("/image/g" + n, {200, picture, "image/png"});
    }
    const std::string list = feed(1, games);
    ASSERT_LT(list.size(), 8000u);
    serveMore(list);
    serveCross(list);
    resetPeak();
    const double before = peakMegabytes();
    openMenu();
    openPage();
    settle();
    const double peak = peakMegabytes();
    EXPECT_EQ(itemNames().size(), game::promo::kMaxFeedEntries) << "the page keeps a screen or two";
    EXPECT_LE(server.requested().size(), 2 + 2 * game::promo::kMaxFeedEntries) << "no picture of a left-out entry is fetched";
    EXPECT_EQ(server.count("/image/g" + std::to_string(game::promo::kMaxFeedEntries)), 0);
    int stored = 0;
    for (const std::string& f : dataFiles()) stored += f.rfind("promo/", 0) == 0 ? 1 : 0;
    EXPECT_LE(stored, 2 + 2 * int(game::promo::kMaxFeedEntries)) << "the cache holds the kept entries only";
    // AddressSanitizer holds freed memory back in its quarantine, so there a peak measures the
    // quarantine, not what the game keeps.
#if defined(__SANITIZE_ADDRESS__)
    const bool peakMeansTheGame = false;
#else
    const bool peakMeansTheGame = true;
#endif
    if (before > 0 && peakMeansTheGame) {
        EXPECT_LT(peak - before, 100) << "peak " << peak << " MB, " << before << " MB before the list";
    }
    std::printf("promotion list: peak %.0f MB, %.0f MB before\n", peak, before);
}

TEST_F(PromoTest, MoreAppsDownloadsCachesAndKeepsItsListForTheDay) {
    serveMore(kThree);
    icon("berry", 0xD03050FF), icon("leaf", 0x30A040FF), icon("moss", 0x3060C0FF);
    openMenu();
    EXPECT_EQ(itemNames(), (std::vector<std::string>{"Berry Blast", "Leaf Link", "Moss Maze"})) << "the own item is replaced";
    EXPECT_TRUE(shown("UI Root/Title/More"));
    EXPECT_EQ(engine::AppFiles::readText("promo/adsMore.json"), kThree) << "stored exactly as downloaded";
    EXPECT_EQ(engine::Prefs::getInt("UpdateAdsMoreTime", 0), 360);
    for (const char* n : {"berry", "leaf", "moss"}) EXPECT_TRUE(isJpeg(std::string("promo/more-icons/") + n + ".png")) << n;

    // Tapping an item opens that app's store page.
    openPage();
    EXPECT_TRUE(shown("UI Root/MorePanel"));
    item(1)->findChild("Button")->getComponent<engine::Button>()->click();
    ASSERT_EQ(store->opened.size(), 1u);
    EXPECT_EQ(store->opened[0], "https://store.example.invalid/details?id=com.example.leaf");

    // Same day, new process: built from the cache, nothing downloaded.
    const int lists = server.count("/adsMore.json"), icons = server.count("/image/leaf");
    restart();
    openMenu();
    EXPECT_EQ(itemNames().size(), 3u);
    EXPECT_EQ(server.count("/adsMore.json"), lists);
    EXPECT_EQ(server.count("/image/leaf"), icons);

    // Next day, same version: asked for, nothing written, no icon fetched again.
    serveMore(feed(1, {entry("Other", "com.example.other", "other")}));
    engine::Clock::advance(86400);
    restart();
    openMenu();
    EXPECT_EQ(server.count("/adsMore.json"), lists + 1);
    EXPECT_EQ(engine::AppFiles::readText("promo/adsMore.json"), kThree);
    EXPECT_EQ(server.count("/image/leaf"), icons);

    // A new version replaces the list, fetches every icon again and drops the old ones.
    const std::string v2 = feed(2, {entry("Leaf Link", "com.example.leaf", "leaf"), entry("Fern Fall", "com.example.fern", "fern")});
    serveMore(v2);
    icon("fern", 0x208020FF);
    engine::Clock::advance(86400);
    restart();
    openMenu();
    EXPECT_EQ(itemNames(), (std::vector<std::string>{"Leaf Link", "Fern Fall"}));
    EXPECT_EQ(engine::AppFiles::readText("promo/adsMore.json"), v2);
    EXPECT_EQ(server.count("/image/leaf"), icons + 1);
    EXPECT_FALSE(engine::AppFiles::exists("promo/more-icons/berry.png"));
    EXPECT_EQ(engine::Prefs::getInt("UpdateAdsMoreTime", 0), 362);
}

TEST_F(PromoTest, MoreAppsWithoutNetworkKeepsItsOwnItemsAndARepairsABrokenCache) {
    server.set("/adsMore.json", {500, "down", "text/plain"});
    openMenu();
    EXPECT_EQ(itemNames(), kOwnItems);
    EXPECT_TRUE(shown("UI Root/Title/More"));
    EXPECT_FALSE(engine::AppFiles::exists("promo/adsMore.json"));
    EXPECT_FALSE(engine::Prefs::hasKey("UpdateAdsMoreTime")) << "a failed download stores no day";

    // A cache that does not parse is fetched again the same day, not kept for good.
    ASSERT_TRUE(engine::AppFiles::writeText("promo/adsMore.json", "{\"Version\": 1, \"games\": [tru"));
    engine::Prefs::setInt("UpdateAdsMoreTime", 360);
    serveMore(kThree);
    icon("berry", 0xD03050FF), icon("leaf", 0x30A040FF), icon("moss", 0x3060C0FF);
    restart();
    openMenu();
    EXPECT_TRUE(h().log().contains(engine::LogLevel::Error, "The stored promotion list " +
                                                                (engine::AppPaths::dataDir() / "promo/adsMore.json").string() +
                                                                " cannot be read"))
        << "the error names the stored file";
    EXPECT_EQ(itemNames().size(), 3u);
    EXPECT_EQ(engine::AppFiles::readText("promo/adsMore.json"), kThree);

    // Preferences wiped, cache kept: the missing day counts as stale.
    const int lists = server.count("/adsMore.json");
    engine::Prefs::deleteAll();
    restart();
    openMenu();
    EXPECT_EQ(server.count("/adsMore.json"), lists + 1);
}

TEST_F(PromoTest, AHostileListWritesNothingOutsideTheCacheAndShowsTheRest) {
    const std::set<std::string> before = [&] {
        open("LoadScene"); // makes the data folder's own files first
        return dataFiles();
    }();
    server.set("/image/big", {200, std::string(3 * 1024 * 1024, 'x'), "image/png"});
    server.set("/image/huge", {200, hugeClaimPng(), "image/png"});
    server.set("/image/bad", {200, "this is no picture", "image/png"});
    icon("good", 0x40C040FF);
    serveMore(feed(3, {entry("Up", "com.example.up", "../../escape"), entry("Abs", "com.example.abs", "/tmp/abs"),
                       entry("Sub", "com.example.sub", "a/b"), entry("Dots", "com.example.dots", ".."),
                       entry("Hidden", "com.example.hidden", ".prefs"), entry("Prefs", "com.example.p", "prefs.sqlite3%00"),
                       entry("Shell", "com.x; rm -rf ~", "shell"), entry("Script", "javascript:alert(1)", "script"),
                       entry("Big", "com.example.big", "big"), entry("Huge", "com.example.huge", "huge"),
                       entry("Bad", "com.example.bad", "bad"), R"({"name": 7, "pkg": "com.example.n", "icon": "n"})",
                       R"("not an object")", entry("Good", "com.example.good", "good")}));
    openMenu();
    EXPECT_EQ(itemNames(), (std::vector<std::string>{"Good"}));
    for (const std::string& p : server.requested())
        EXPECT_TRUE(p == "/adsMore.json" || p == "/adsFull.json" || p == "/image/big" || p == "/image/huge" ||
                    p == "/image/bad" || p == "/image/good")
            << "asked for " << p;

    std::set<std::string> added;
    for (const std::string& f : dataFiles())
        if (!before.count(f)) added.insert(f);
    EXPECT_EQ(added, (std::set<std::string>{"promo/adsMore.json", "promo/more-icons/good.png"}));
    EXPECT_FALSE(fs::exists("/tmp/abs.png"));
    EXPECT_FALSE(fs::exists(engine::AppPaths::dataDir().parent_path() / "escape.png"));

    openPage();
    item(0)->findChild("Button")->getComponent<engine::Button>()->click();
    EXPECT_EQ(store->opened, (std::vector<std::string>{"https://store.example.invalid/details?id=com.example.good"}));
}

TEST_F(PromoTest, EmptyAndOneEntryListsOnBothPages) {
    serveMore(feed(1, {}));
    serveCross(feed(1, {}));
    openMenu();
    EXPECT_EQ(itemNames(), kOwnItems) << "an empty list leaves the own items";
    EXPECT_FALSE(CrossPromoController::AdLoaded);

    // One entry: the page shows it, and the window loads and shows its picture.
    const std::string one = feed(2, {entry("Solo Saga", "com.example.solo", "solo")});
    serveMore(one);
    serveCross(one);
    icon("solo", 0xE0A020FF);
    engine::Clock::advance(86400);
    restart();
    openMenu();
    EXPECT_EQ(itemNames(), (std::vector<std::string>{"Solo Saga"}));
    EXPECT_TRUE(CrossPromoController::AdLoaded);
    EXPECT_TRUE(shown("Promo Root/PromoWindow")) << "not the first launch any more";
    EXPECT_EQ(engine::Prefs::getInt("AdsFullIndex", -1), 0) << "the rotation wraps at once";
}

// Large pictures are kept at no more than the pages show: a long list of
// them would otherwise hold its full size in memory for every entry.
TEST_F(PromoTest, LargePicturesAreKeptAtThePagesSize) {
    const std::string list = feed(1, {entry("Wide Wood", "com.example.wide", "wide"), entry("Small Stone", "com.example.small", "small")});
    serveMore(list);
    serveCross(list);
    server.set("/image/wide", {200, png(0x40A060FF, 2000, 1000), "image/png"});
    server.set("/image/small", {200, png(0xA04060FF, 64, 48), "image/png"});
    openMenu();
    auto storedSize = [](const std::string& name) {
        auto bytes = engine::AppFiles::readBytes(name);
        auto image = bytes ? engine::ImageCodec::decode(*bytes) : std::nullopt;
        return image ? std::make_pair(image->width(), image->height()) : std::make_pair(0, 0);
    };
    EXPECT_EQ(storedSize("promo/more-icons/wide.png"), std::make_pair(256, 128)) << "shrunk, keeping its shape";
    EXPECT_EQ(storedSize("promo/more-icons/small.png"), std::make_pair(64, 48)) << "a small one as it came";
    EXPECT_EQ(storedSize("promo/cross-pictures/wide"), std::make_pair(800, 400));
    ASSERT_EQ(itemNames(), (std::vector<std::string>{"Wide Wood", "Small Stone"}));
    const engine::SpritePtr shown = item(0)->findChild("Icon")->getComponent<engine::UISprite>()->sprite();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->pixelWidth(), 256);
    const uint32_t centre = engine::ImageCodec::decode(*engine::AppFiles::readBytes("promo/more-icons/wide.png"))->pixel(128, 64);
    EXPECT_NEAR(int(centre >> 24), 0x40, 3) << "the same colour after shrinking";
    EXPECT_NEAR(int((centre >> 16) & 0xFF), 0xA0, 3);
}

// A large picture is decoded (and shrunk and encoded) away from the frames:
// they go on while it is read, in the menu and in a scene opened meanwhile,
// and it arrives whole.
TEST_F(PromoTest, FramesGoOnWhileALargePictureIsDecoded) {
    const std::string list = feed(1, {entry("Wide Wood", "com.example.wide", "wide")});
    serveMore(list);
    serveCross(list);
    server.set("/image/wide", {200, png(0x40A060FF, 2048, 2048), "image/png"});
    open("LoadScene");
    bool decoding = false;
    for (int i = 0; i < 3000 && !decoding; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        h().step();
        decoding = game::promo::picturesDecoding() > 0;
    }
    ASSERT_TRUE(decoding) << "a frame ended while a picture was being decoded";
    open("LevelScene");
    h().step(3);
    openMenu();
    EXPECT_EQ(game::promo::picturesDecoding(), 0);
    auto bytes = engine::AppFiles::readBytes("promo/more-icons/wide.png");
    auto stored = bytes ? engine::ImageCodec::decode(*bytes) : std::nullopt;
    ASSERT_TRUE(stored) << "stored whole";
    EXPECT_EQ(stored->width(), 256);
    EXPECT_NEAR(int(stored->pixel(128, 128) >> 24), 0x40, 3);
    EXPECT_EQ(itemNames(), (std::vector<std::string>{"Wide Wood"}));
}

TEST_F(PromoTest, CrossPromotionRotatesOverRunsAndSurvivesASecondMenu) {
    serveCross(kThree);
    icon("berry", 0xD03050FF), icon("leaf", 0x30A040FF), icon("moss", 0x3060C0FF);
    openMenu();
    EXPECT_TRUE(CrossPromoController::AdLoaded) << "loaded on the first launch";
    EXPECT_FALSE(shown("Promo Root/PromoWindow")) << "but not shown on it";
    EXPECT_TRUE(isJpeg("promo/cross-pictures/berry"));
    EXPECT_EQ(engine::Prefs::getString("UpdateAdsFullDay", ""), "2026-12-26T00:00:00");

    std::vector<std::string> promoted;
    for (int run = 0; run < 4; ++run) {
        engine::Clock::advance(3600);
        restart();
        openMenu();
        ASSERT_TRUE(shown("Promo Root/PromoWindow")) << "run " << run;
        e().find("Promo Root/PromoWindow/Play")->getComponent<engine::Button>()->click();
        promoted.push_back(store->opened.back());
        EXPECT_TRUE(e().find("Promo Root/PromoWindow/Picture")->getComponent<engine::UISprite>()->showsPicture());
        e().find("Promo Root/PromoWindow/Close")->getComponent<engine::Button>()->click();
        EXPECT_FALSE(shown("Promo Root/PromoWindow"));
        EXPECT_EQ(engine::Prefs::getInt("FirstShowCross", 0), 1);
        EXPECT_EQ(engine::Prefs::getString("AdsLastShowed", ""), std::to_string(engine::localTicksNow()));
    }
    const std::string prefix = "https://store.example.invalid/details?id=com.example.";
    EXPECT_EQ(promoted, (std::vector<std::string>{prefix + "berry", prefix + "leaf", prefix + "moss", prefix + "berry"}));

    // The menu again in the same process: the copy goes, the live picture stays ready, no second show.
    open("LevelScene");
    open("MenuScene");
    settle();
    EXPECT_TRUE(CrossPromoController::AdLoaded);
    EXPECT_FALSE(shown("Promo Root/PromoWindow"));
    int roots = 0;
    for (engine::SceneObject* o : e().rootObjects()) roots += o->name() == "Promo Root";
    EXPECT_EQ(roots, 1);
}

TEST_F(PromoTest, CrossPromotionTimeRuleStoredDatesAndIndices) {
    serveCross(kThree);
    icon("berry", 0xD03050FF), icon("leaf", 0x30A040FF), icon("moss", 0x3060C0FF);
    openMenu();
    CrossPromoController* cross = CrossPromoController::Instance.get();
    ASSERT_NE(cross, nullptr);
    engine::Prefs::setInt("FirstShowCross", 1);
    engine::Prefs::setString("AdsLastShowed", std::to_string(engine::localTicksNow() - 23LL * 3600 * engine::kTicksPerSecond));
    EXPECT_FALSE(cross->CanShowAds(24));
    EXPECT_TRUE(cross->CanShowAds(23));
    // A clock set back before the last show counts as no time at all.
    engine::Prefs::setString("AdsLastShowed", std::to_string(engine::localTicksNow() + 3600 * engine::kTicksPerSecond));
    EXPECT_FALSE(cross->CanShowAds(1));
    EXPECT_TRUE(cross->CanShowAds(0));
    // An unreadable time counts as long ago instead of blocking every later run.
    engine::Prefs::setString("AdsLastShowed", "26.12.2026 13:00");
    EXPECT_TRUE(cross->CanShowAds(24));

    // A day stored as some machine's locale text is read as stale: the list is asked for again.
    const int lists = server.count("/adsFull.json");
    engine::Prefs::setString("UpdateAdsFullDay", "26.12.2026 00:00:00");
    // A stored index out of range promotes the first entry.
    engine::Prefs::setInt("AdsFullIndex", -7);
    restart();
    openMenu();
    EXPECT_EQ(server.count("/adsFull.json"), lists + 1);
    ASSERT_TRUE(shown("Promo Root/PromoWindow"));
    e().find("Promo Root/PromoWindow/Ok")->getComponent<engine::Button>()->click();
    EXPECT_EQ(store->opened.back(), "https://store.example.invalid/details?id=com.example.berry");
    EXPECT_EQ(engine::Prefs::getInt("AdsFullIndex", 0), 1);
}

TEST_F(PromoTest, ADownloadThatNeverAnswersEndsAsAFailureAtItsTimeLimit) {
    auto web = std::make_shared<engine::WebFakeClient>();
    web->respondText(server.url("/adsMore.json"), kThree);
    web->holdAnswers(true);
    engine::Services::setWeb(web);
    // The limit counts real seconds; the test's own clock passes them.
    double seconds = 1000;
    game::promo::useDownloadClock([&] { return seconds; });
    openMenu();
    ASSERT_EQ(web->pending().size(), 2u) << "both lists asked for";
    h().stepSeconds(game::promo::kDownloadSeconds + 1);
    EXPECT_FALSE(h().log().contains("no answer within")) << "frames are not seconds";
    seconds += game::promo::kDownloadSeconds + 1;
    h().step(5);
    game::promo::useDownloadClock(nullptr);
    EXPECT_TRUE(h().log().contains("no answer within 20 s"));
    EXPECT_EQ(itemNames(), kOwnItems);
    // An answer after the limit is dropped: nothing is stored.
    web->completeInOrder({1, 0});
    h().step(5);
    EXPECT_EQ(itemNames(), kOwnItems);
    EXPECT_FALSE(engine::AppFiles::exists("promo/adsMore.json"));
    EXPECT_FALSE(CrossPromoController::AdLoaded);
}

// The page of the games shipped with this one: reached from the more-apps
// page whether or not a list could be downloaded, one row per shipped icon,
// each opening its store page through the checked store links.
TEST_F(PromoTest, ShippedGamesPageOpensFromTheMoreAppsPageAndLinksToTheStore) {
    server.set("/adsMore.json", {500, "down", "text/plain"});
    openMenu();
    openPage();
    EXPECT_FALSE(shown("UI Root/MoreAppsShipped"));
    ASSERT_TRUE(input().clickWidget("UI Root/MorePanel/OurGames"));
    h().step(40); // the slide up takes half a second
    ASSERT_TRUE(shown("UI Root/MoreAppsShipped"));
    EXPECT_EQ(e().find("UI Root/MoreAppsShipped")->transform().localPosition().y, 0);

    engine::SceneObject* list = e().find("UI Root/MoreAppsShipped/List");
    std::vector<std::string> names;
    std::vector<float> ys;
    for (int i = 0; i < list->childCount(); ++i) {
        engine::SceneObject* row = list->child(i);
        names.push_back(row->findChild("Name")->getComponent<engine::Label>()->text());
        ys.push_back(row->transform().localPosition().y);
        EXPECT_TRUE(row->findChild("Icon")->getComponent<engine::UISprite>()->sprite()) << names.back();
    }
    EXPECT_EQ(names, kOwnItems) << "the shipped games, this one not among them";
    for (size_t i = 1; i < ys.size(); ++i) EXPECT_LT(ys[i], ys[i - 1]) << "rows stack downwards";

    // A tap on a row's button opens that app's store page, and nothing else.
    ASSERT_TRUE(input().clickWidget("UI Root/MoreAppsShipped/List/Pet Parade/Install"));
    EXPECT_EQ(store->opened, (std::vector<std::string>{"https://store.example.invalid/details?id=com.example.petparade"}));
    auto* row = list->child(0)->getComponent<game::promo::ListItem>();
    EXPECT_FALSE(row->openMarket("com.example.x; rm -rf ~")) << "a package id that is not one opens nothing";
    EXPECT_FALSE(row->openMarket("evil&id=1"));
    EXPECT_EQ(store->opened.size(), 1u);

    // Escape slides the page away and leaves the more-apps page, not the game.
    input().pressKey(engine::Key::Escape);
    h().step(40);
    EXPECT_FALSE(shown("UI Root/MoreAppsShipped"));
    EXPECT_TRUE(shown("UI Root/MorePanel"));
    EXPECT_FALSE(shown("UI Root/Exit"));
    // Its close button does the same after a second opening.
    ASSERT_TRUE(input().clickWidget("UI Root/MorePanel/OurGames"));
    h().step(40);
    ASSERT_TRUE(input().clickWidget("UI Root/MoreAppsShipped/Close"));
    h().step(40);
    EXPECT_FALSE(shown("UI Root/MoreAppsShipped"));
    EXPECT_EQ(list->childCount(), 3) << "rows are made once";

    // With only the more-apps page up, Escape closes it (its close clip
    // shrinks it away and hides it) and does not ask to leave.
    input().pressKey(engine::Key::Escape);
    h().step(40);
    EXPECT_FALSE(shown("UI Root/MorePanel")) << "a shrunk page is hidden, not left as a dot on the menu";
    EXPECT_FALSE(shown("UI Root/Exit"));
    input().pressKey(engine::Key::Escape);
    h().step(2);
    EXPECT_TRUE(shown("UI Root/Exit")) << "the next Escape asks to leave";
}

// Without a downloaded list, both pages offer the maker's other games, drawn
// with their icons, and a tap on each offer opens that game's store page:
// never the store page of the game being played.
TEST_F(PromoTest, NeitherPageOffersThisGameItself) {
    server.set("/adsMore.json", {500, "down", "text/plain"});
    openMenu();
    tapAt("UI Root/Title/More");
    h().step(30);
    const std::string own = engine::Services::settings().packageId;
    ASSERT_FALSE(own.empty());
    const std::vector<std::string> others{"https://store.example.invalid/details?id=com.example.gifthunt",
                                          "https://store.example.invalid/details?id=com.example.petparade",
                                          "https://store.example.invalid/details?id=com.example.stargarden"};
    ASSERT_EQ(itemNames(), kOwnItems);
    EXPECT_EQ(testing_support::placeholdersShown(e()), std::vector<std::string>{});
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(item(i)->findChild("Icon")->getComponent<engine::UISprite>()->sprite()) << kOwnItems[size_t(i)];
        // A tap where the row's button is drawn (the rows share one name).
        const engine::Rect button = testing_support::drawnRect(*item(i)->findChild("Button")->getComponent<engine::Widget>());
        testing_support::ScriptedInput(h()).play(testing_support::tapLine(0, button.center()));
        h().step(2);
    }
    EXPECT_EQ(store->opened, others) << "the more-apps page";

    store->opened.clear();
    tapAt("UI Root/MorePanel/OurGames");
    h().step(40);
    EXPECT_EQ(testing_support::placeholdersShown(e()), std::vector<std::string>{});
    for (const std::string& title : kOwnItems) {
        tapAt("UI Root/MoreAppsShipped/List/" + title + "/Install");
        h().step(2);
    }
    EXPECT_EQ(store->opened, others) << "the shipped games' page";
    for (const std::string& link : store->opened) EXPECT_EQ(link.find(own), std::string::npos) << link;
}

// The shipped games' page slides out as a whole: once its frame has left
// the screen, the more-apps page under it is drawn as it was before the
// page came, with no band of the page's veil left at the screen's bottom.
TEST_F(PromoTest, TheShippedGamesPageLeavesNothingBehindAsItSlidesOut) {
    testing_support::RenderSession gfx(h());
    server.set("/adsMore.json", {500, "down", "text/plain"});
    openMenu();
    tapAt("UI Root/Title/More");
    h().step(30);
    // The more-apps page's own background, a little above its bottom button.
    std::vector<uint32_t> before;
    for (int x = 60; x <= 420; x += 40) before.push_back(gfx.pixel(float(x), 150));
    tapAt("UI Root/MorePanel/OurGames");
    h().step(40);
    ASSERT_EQ(topPanel(), "MoreAppsShipped");
    testing_support::ScriptedInput(h()).play("0 key Escape\n");
    const engine::Widget* frame = e().find("UI Root/MoreAppsShipped/Frame")->getComponent<engine::Widget>();
    int checked = 0;
    for (int i = 0; i < 90 && shown("UI Root/MoreAppsShipped"); ++i) {
        h().step();
        const engine::Rect r = testing_support::drawnRect(*frame);
        if (!shown("UI Root/MoreAppsShipped") || r.y + r.h > 0) continue; // hidden, or still on the screen
        ++checked;
        size_t k = 0;
        for (int x = 60; x <= 420; x += 40, ++k)
            EXPECT_TRUE(testing_support::RenderSession::isNear(gfx.pixel(float(x), 150), before[k], 6))
                << "frame " << i << " of the slide, at (" << x << ", 150): " << testing_support::RenderSession::hex(gfx.pixel(float(x), 150));
    }
    EXPECT_FALSE(shown("UI Root/MoreAppsShipped"));
    EXPECT_GT(checked, 0) << "no frame of the slide had the page out of sight";
    EXPECT_TRUE(shown("UI Root/MorePanel"));
}

TEST_F(PromoTest, EscapeClosesTheCrossPromotionWindowBeforeAnythingElse) {
    serveCross(kThree);
    icon("berry", 0xD03050FF), icon("leaf", 0x30A040FF), icon("moss", 0x3060C0FF);
    openMenu();
    engine::Clock::advance(3600);
    restart();
    openMenu();
    ASSERT_TRUE(shown("Promo Root/PromoWindow"));
    input().pressKey(engine::Key::Escape);
    h().step(2);
    EXPECT_FALSE(shown("Promo Root/PromoWindow"));
    EXPECT_FALSE(shown("UI Root/Exit")) << "the same Escape does not also ask to leave";
    input().pressKey(engine::Key::Escape);
    h().step(2);
    EXPECT_TRUE(shown("UI Root/Exit")) << "the next one does";
}

// The promotion tester's panel deletes every preference: players never get it.
class PromoTestPanelTest : public PromoTest {
protected:
    engine::HeadlessGui gui;
    void useShippedSetting(bool panel) {
        engine::ServiceSettings s = engine::Services::settings();
        s.promoTestPanel = panel;
        engine::Services::setSettings(s);
        game::startServiceObjects();
    }
    std::vector<std::string> labels() {
        std::vector<std::string> out;
        for (const auto& b : gui.buttons()) out.push_back(b.label);
        return out;
    }
};

TEST_F(PromoTestPanelTest, AbsentWithTheShippedSetting) {
    EXPECT_FALSE(engine::ServiceSettings::shipped().promoTestPanel);
    useShippedSetting(engine::ServiceSettings::shipped().promoTestPanel);
    openMenu();
    EXPECT_TRUE(e().findObjectsOfType<game::promo::AdsTest>(true).empty());
    for (const char* label : {"Clear", "Back", "TestScene", "AdsScene", "ShowPromoWindow"}) EXPECT_FALSE(gui.find(label)) << label;
}

TEST_F(PromoTestPanelTest, WithTheDeveloperSettingItShowsTheWindowLoadsScenesAndClears) {
    serveCross(kThree);
    icon("berry", 0xD03050FF), icon("leaf", 0x30A040FF), icon("moss", 0x3060C0FF);
    useShippedSetting(true);
    openMenu();
    h().step(70); // the panel looks once a second for a ready picture
    EXPECT_EQ(labels(), (std::vector<std::string>{"ShowPromoWindow", "TestScene", "AdsScene", "Back", "Clear"}));
    for (const auto& b : gui.buttons()) EXPECT_LE(b.rect.y + b.rect.h, 60) << b.label << " sits along the top, clear of the menu";

    // First launch: the menu shows no window, the tester can.
    EXPECT_FALSE(shown("Promo Root/PromoWindow"));
    ASSERT_TRUE(gui.press("ShowPromoWindow"));
    h().step(engine::HeadlessGui::kPressFrames);
    EXPECT_TRUE(shown("Promo Root/PromoWindow"));
    EXPECT_EQ(engine::Prefs::getInt("FirstShowCross", 0), 1);
    e().find("Promo Root/PromoWindow/Close")->getComponent<engine::Button>()->click();

    ASSERT_TRUE(gui.press("AdsScene"));
    EXPECT_TRUE(stepUntilScene("LevelScene"));
    ASSERT_TRUE(gui.press("TestScene"));
    EXPECT_TRUE(stepUntilScene("MenuScene"));
    ASSERT_TRUE(gui.press("Back"));
    EXPECT_TRUE(stepUntilScene("LoadScene"));
    EXPECT_TRUE(stepUntilScene("MenuScene")) << "the loading scene goes on to the menu";

    ASSERT_TRUE(engine::Prefs::hasKey("AdsFullIndex"));
    ASSERT_TRUE(gui.press("Clear"));
    h().step(engine::HeadlessGui::kPressFrames);
    for (const char* key : {"FirstShowCross", "AdsLastShowed", "AdsFullIndex", "UpdateAdsFullDay"})
        EXPECT_FALSE(engine::Prefs::hasKey(key)) << key;

    // Switched off again, it draws nothing more.
    useShippedSetting(false);
    h().step(2);
    EXPECT_FALSE(gui.find("Clear"));
}

// The shipped settings hold placeholder list addresses: both pages stand on what ships with the game,
// request nothing, and a start reports no failed download.
TEST_F(PromoTest, WithTheShippedPlaceholderAddressesNothingIsRequestedOrReportedAsFailing) {
    engine::Services::setSettings(engine::ServiceSettings::shipped());
    auto web = std::make_shared<engine::WebFakeClient>();
    engine::Services::setWeb(web);
    engine::LogCapture log;
    openMenu();
    restart();
    engine::Services::setSettings(engine::ServiceSettings::shipped());
    engine::Services::setWeb(web);
    openMenu(); // a later launch, when the cross-promotion window would look for its list
    EXPECT_TRUE(web->requested().empty());
    for (const engine::LogLine& line : log.lines())
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    EXPECT_EQ(itemNames(), kOwnItems);
}

// A downloaded name of any length is drawn between its row's icon and its
// button, never under either.
TEST_F(PromoTest, ALongNameIsDrawnBetweenItsIconAndItsButton) {
    serveMore(feed(1, {entry("A Very Long Game Title That Goes On And On Forever", "com.example.long", "long"),
                       entry("Leaf Link", "com.example.leaf", "leaf")}));
    serveCross(feed(1, {}));
    icon("long", 0xFF8040FF);
    icon("leaf", 0x40FF80FF);
    openMenu();
    openPage();
    ASSERT_EQ(itemNames().size(), 2u);
    auto apart = [](const engine::Rect& a, const engine::Rect& b) {
        return a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
    };
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(itemNames()[size_t(i)]);
        engine::SceneObject* row = item(i);
        const engine::Rect text = testing_support::drawnTextRect(*row->findChild("Name")->getComponent<engine::Label>());
        const engine::Rect icon = testing_support::drawnRect(*row->findChild("Icon")->getComponent<engine::Widget>());
        const engine::Rect button = testing_support::drawnRect(*row->findChild("Button")->getComponent<engine::Widget>());
        EXPECT_GT(text.w, 0);
        EXPECT_TRUE(apart(text, icon)) << "the name runs under the icon";
        EXPECT_TRUE(apart(text, button)) << "the name runs under the button";
    }
    EXPECT_TRUE(testing_support::unreadableTexts(e()).empty());
}
