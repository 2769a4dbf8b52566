#pragma once
// Where the game finds its outside services.
//
// The app fills the registry with the desktop stand-ins (installDesktop), a
// test with fakes (installFakes); until then every slot holds a harmless
// default (in-memory stand-ins, no network), so a service is never missing.
// update() runs the stand-ins' timers and must be called once a frame on the
// main thread (the fakes need no ticking). Main thread only.
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/io/WebClient.hpp"
#include "platform/services/DesktopAdStage.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/services/LocalNotifications.hpp"
#include "platform/services/MobileAds.hpp"
#include "platform/services/Notices.hpp"
#include "platform/services/ServiceSettings.hpp"
#include "platform/services/ShareSheet.hpp"
#include "platform/services/SocialClient.hpp"
#include "platform/services/StoreLinks.hpp"
#include "platform/services/VideoAds.hpp"

namespace engine {

class FakeMobileAds;
class FakeVideoAds;
class FakeGameServices;
class FakeNotifications;
class FakeShareSheet;
class FakeStoreLinks;
class FakeSocialClient;
class WebFakeClient;

struct FakeServices {
    std::shared_ptr<FakeMobileAds> ads;
    std::shared_ptr<FakeVideoAds> videoAds;
    std::shared_ptr<FakeGameServices> gameServices;
    std::shared_ptr<FakeNotifications> notifications;
    std::shared_ptr<FakeShareSheet> share;
    std::shared_ptr<FakeStoreLinks> store;
    std::shared_ptr<FakeSocialClient> social;
    std::shared_ptr<WebFakeClient> web;
};

struct DesktopServiceOptions {
    // Where the stand-ins keep their files; empty keeps everything in memory.
    std::filesystem::path dataFolder;
    ServiceSettings settings;
    // Seconds of the game's unscaled time by default (ad timings: what the
    // player waits for in the game) and since 1970 (notifications).
    std::function<double()> clock;
    std::function<double()> wallClock;
    // False gives an offline web client (no requests leave the machine).
    bool network = true;
};

class Services {
public:
    static MobileAds& ads();
    static VideoAds& videoAds();
    static GameServices& gameServices();
    static LocalNotifications& notifications();
    static ShareSheet& share();
    static StoreLinks& store();
    static SocialClient& social();
    static WebClient& web();
    static Notices& notices();
    static const ServiceSettings& settings();
    // The placeholder stage of the desktop ad stand-ins, or null.
    static DesktopAdStage* adStage();

    static void setAds(std::shared_ptr<MobileAds> s);
    static void setVideoAds(std::shared_ptr<VideoAds> s);
    static void setGameServices(std::shared_ptr<GameServices> s);
    static void setNotifications(std::shared_ptr<LocalNotifications> s);
    static void setShare(std::shared_ptr<ShareSheet> s);
    static void setStore(std::shared_ptr<StoreLinks> s);
    static void setSocial(std::shared_ptr<SocialClient> s);
    static void setWeb(std::shared_ptr<WebClient> s);
    static void setSettings(ServiceSettings s);

    static void installDesktop(DesktopServiceOptions options);
    // Fills every slot with a new fake (settings and notices stay) and hands
    // them to the test.
    static FakeServices installFakes();
    // Back to the defaults; drops every installed service.
    static void reset();
    static void update();

    // A steady clock in seconds and the wall clock in seconds since 1970.
    static double steadySeconds();
    static double wallSeconds();
};

} // namespace engine
