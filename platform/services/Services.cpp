#include "platform/services/Services.hpp"

#include "platform/core/Time.hpp"

#include <chrono>
#include <vector>

#include "platform/core/Log.hpp"
#include "platform/io/AppPaths.hpp"
#include "platform/io/WebCurlClient.hpp"
#include "platform/io/WebFakeClient.hpp"
#include "platform/services/DesktopGameServices.hpp"
#include "platform/services/DesktopMobileAds.hpp"
#include "platform/services/DesktopNotifications.hpp"
#include "platform/services/DesktopShareSheet.hpp"
#include "platform/services/DesktopSocialClient.hpp"
#include "platform/services/DesktopStoreLinks.hpp"
#include "platform/services/DesktopVideoAds.hpp"
#include "platform/services/FakeGameServices.hpp"
#include "platform/services/FakeMobileAds.hpp"
#include "platform/services/FakeNotifications.hpp"
#include "platform/services/FakeShareSheet.hpp"
#include "platform/services/FakeSocialClient.hpp"
#include "platform/services/FakeStoreLinks.hpp"
#include "platform/services/FakeVideoAds.hpp"

namespace engine {
namespace {

struct Registry {
    std::shared_ptr<Notices> notices = std::make_shared<Notices>();
    ServiceSettings settings;
    std::shared_ptr<DesktopAdStage> stage;
    std::shared_ptr<MobileAds> ads;
    std::shared_ptr<VideoAds> videoAds;
    std::shared_ptr<GameServices> gameServices;
    std::shared_ptr<LocalNotifications> notifications;
    std::shared_ptr<ShareSheet> share;
    std::shared_ptr<StoreLinks> store;
    std::shared_ptr<SocialClient> social;
    std::shared_ptr<WebClient> web;
    std::vector<std::function<void()>> tickers;
};

Registry& registry() {
    static Registry r;
    return r;
}

// Stand-ins without files, browser or network: what a slot holds until the
// app or a test fills it.
void installDefaults(Registry& r) {
    r.stage = std::make_shared<DesktopAdStage>(Services::steadySeconds);
    auto ads = std::make_shared<DesktopMobileAds>(r.stage, Services::steadySeconds);
    auto video = std::make_shared<DesktopVideoAds>(r.stage, Services::steadySeconds);
    auto notes = std::make_shared<DesktopNotifications>(std::filesystem::path(), r.notices, Services::wallSeconds);
    r.ads = ads;
    r.videoAds = video;
    r.notifications = notes;
    r.gameServices = std::make_shared<DesktopGameServices>(std::filesystem::path(), r.notices);
    r.share = std::make_shared<DesktopShareSheet>(r.notices);
    r.store = std::make_shared<DesktopStoreLinks>(
        r.settings.storeWebPrefix,
        [](const std::string& url) {
            Log::info("Would open in the browser: " + url);
            return false;
        },
        r.notices);
    r.social = std::make_shared<OfflineSocialClient>();
    r.web = std::make_shared<WebOfflineClient>();
    r.tickers = {[ads] { ads->update(); }, [video] { video->update(); }, [notes] { notes->update(); }};
}

Registry& ready() {
    Registry& r = registry();
    // The ads slot doubles as the mark that defaults are in place. Setting it to null would make
    // the next access install the defaults over the other services too.
    if (!r.ads) installDefaults(r);
    return r;
}

} // namespace

// The references returned here and below belong to the current slot: fetch them again after a
// setter, an install or reset(), because the object may be gone by then.
MobileAds& Services::ads() { return *ready().ads; }
VideoAds& Services::videoAds() { return *ready().videoAds; }
GameServices& Services::gameServices() { return *ready().gameServices; }
LocalNotifications& Services::notifications() { return *ready().notifications; }
ShareSheet& Services::share() { return *ready().share; }
StoreLinks& Services::store() { return *ready().store; }
SocialClient& Services::social() { return *ready().social; }
WebClient& Services::web() { return *ready().web; }
Notices& Services::notices() { return *ready().notices; }
const ServiceSettings& Services::settings() { return ready().settings; }
// Null while the fakes are installed, so the caller has to check.
DesktopAdStage* Services::adStage() { return ready().stage.get(); }

void Services::setAds(std::shared_ptr<MobileAds> s) { ready().ads = std::move(s); }
void Services::setVideoAds(std::shared_ptr<VideoAds> s) { ready().videoAds = std::move(s); }
void Services::setGameServices(std::shared_ptr<GameServices> s) { ready().gameServices = std::move(s); }
void Services::setNotifications(std::shared_ptr<LocalNotifications> s) { ready().notifications = std::move(s); }
void Services::setShare(std::shared_ptr<ShareSheet> s) { ready().share = std::move(s); }
void Services::setStore(std::shared_ptr<StoreLinks> s) { ready().store = std::move(s); }
void Services::setSocial(std::shared_ptr<SocialClient> s) { ready().social = std::move(s); }
void Services::setWeb(std::shared_ptr<WebClient> s) { ready().web = std::move(s); }
// Changes the stored settings only; store links already built are not rebuilt, so call this before
// installFakes() if the fake store should get a new storeWebPrefix.
void Services::setSettings(ServiceSettings s) { ready().settings = std::move(s); }

void Services::installDesktop(DesktopServiceOptions o) {
    Registry& r = ready();
    // What the player waits for (an ad filling, its countdown) follows the
    // game's own time, so a headless run sees what a window would.
    auto clock = o.clock ? o.clock : std::function<double()>([] { return Time::unscaledTime(); });
    // Notifications run on wall time, not the game's clock, because a stored due time must still
    // mean the same moment in a later run.
    auto wall = o.wallClock ? o.wallClock : std::function<double()>(wallSeconds);
    // Set before the services are made: the store links further down are built from
    // r.settings.storeWebPrefix.
    r.settings = std::move(o.settings);
    r.stage = std::make_shared<DesktopAdStage>(clock);
    auto ads = std::make_shared<DesktopMobileAds>(r.stage, clock);
    auto video = std::make_shared<DesktopVideoAds>(r.stage, clock);
    auto notes = std::make_shared<DesktopNotifications>(o.dataFolder, r.notices, wall);
    r.ads = ads;
    r.videoAds = video;
    r.notifications = notes;
    // The title lookup asks Services::settings() at each call, so it follows a later
    // setSettings().
    r.gameServices = std::make_shared<DesktopGameServices>(o.dataFolder, r.notices,
                                                           [](const std::string& id) { return Services::settings().titleOf(id); });
    r.share = std::make_shared<DesktopShareSheet>(r.notices);
    r.store = std::make_shared<DesktopStoreLinks>(r.settings.storeWebPrefix, nullptr, r.notices);
    r.social = std::make_shared<DesktopSocialClient>(AppPaths::contentPath("settings/friends.json"));
    if (o.network) r.web = std::make_shared<WebCurlClient>();
    else r.web = std::make_shared<WebOfflineClient>();
    r.tickers = {[ads] { ads->update(); }, [video] { video->update(); }, [notes] { notes->update(); }};
}

FakeServices Services::installFakes() {
    Registry& r = ready();
    // The returned struct shares its objects with the registry, so a test can steer the same fakes
    // the game uses. Notices and settings stay as they were.
    FakeServices f;
    f.ads = std::make_shared<FakeMobileAds>();
    f.videoAds = std::make_shared<FakeVideoAds>();
    f.gameServices = std::make_shared<FakeGameServices>();
    f.notifications = std::make_shared<FakeNotifications>();
    f.share = std::make_shared<FakeShareSheet>();
    f.store = r.settings.storeWebPrefix.empty() ? std::make_shared<FakeStoreLinks>()
                                                : std::make_shared<FakeStoreLinks>(r.settings.storeWebPrefix);
    f.social = std::make_shared<FakeSocialClient>();
    f.web = std::make_shared<WebFakeClient>();
    r.stage.reset();
    r.ads = f.ads;
    r.videoAds = f.videoAds;
    r.gameServices = f.gameServices;
    r.notifications = f.notifications;
    r.share = f.share;
    r.store = f.store;
    r.social = f.social;
    r.web = f.web;
    r.tickers.clear();
    return f;
}

void Services::reset() {
    // Uses registry() rather than ready(), which could build defaults just to throw them away.
    // Notices still waiting are dropped as well, unlike with the installs.
    Registry& r = registry();
    r = Registry{};
}

void Services::update() {
    // A ticker must not install or reset services, since that would replace the vector this loop
    // is walking.
    for (auto& t : ready().tickers) t();
}

double Services::steadySeconds() {
    using namespace std::chrono;
    // Counts from an arbitrary zero and never goes back, so it suits measuring spans but not times
    // kept between runs.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double Services::wallSeconds() {
    using namespace std::chrono;
    // Follows the system clock, so it can jump either way when that clock is changed.
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

} // namespace engine
