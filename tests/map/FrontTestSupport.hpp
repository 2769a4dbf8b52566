#pragma once
// The fixture of the front's tests: a fresh engine and preferences store
// with the whole game registered as the app registers it, and a restart that
// starts a new process on the same stored data.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameBoot.hpp"
#include "game_harness/ScriptedInput.hpp"
#include "harness/Harness.hpp"
#include "harness/RecordedAudio.hpp"
#include "harness/TempPrefs.hpp"
#include "harness/UiInput.hpp"
#include "platform/core/Clock.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Time.hpp"
#include "platform/io/Prefs.hpp"
#include "platform/services/Services.hpp"
#include "platform/ui/ServiceOverlay.hpp"
#include "services/ServiceObjects.hpp"
#include "state/GameData.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Panel.hpp"
#include "platform/ui/UISprite.hpp"
#include "platform/ui/Widget.hpp"

namespace front_tests {

// The bottom bar's panels, each opened by its own button: the wheel, the star
// milestones, the missions (the three the map builds ahead), then the shop.
struct BarPanel {
    const char* button;
    const char* panel;
};
inline constexpr BarPanel kBarPanels[] = {
    {"UI Root/BottomBar/Spin", "PanelLucky"},
    {"UI Root/BottomBar/Snow", "PanelSnowMission"},
    {"UI Root/BottomBar/Cookie", "PanelCookie"},
    {"UI Root/BottomBar/Shop", "PanelShop"},
};

class FrontTest : public ::testing::Test {
protected:
    FrontTest() { boot(); }
    ~FrontTest() override { engine::Clock::useRealClock(); }

    testing_support::Harness& h() { return *harness_; }
    testing_support::UiInput& input() { return *input_; }
    engine::Engine& e() { return harness_->engine(); }
    engine::RecordingAudio& audio() { return *audio_; }

    // The game closes and starts again on what it stored.
    void restartProcess() {
        input_.reset();
        harness_.reset();
        prefs_.restart();
        harness_ = std::make_unique<testing_support::Harness>();
        boot();
    }

    // The outside services as the shipped game has them on a desktop: the
    // stand-ins with their placeholder ads, and the game's service objects.
    // Undone by dropDesktopServices.
    void useDesktopServices(engine::ServiceSettings settings = engine::ServiceSettings::shipped()) {
        auto clock = [] { return engine::Time::unscaledTime(); };
        engine::Services::installDesktop({{}, std::move(settings), clock, clock, false});
        e().addPhaseHook(engine::FramePhase::Input, [] { engine::Services::update(); });
        engine::ServiceOverlay::install();
        game::startServiceObjects();
    }
    static void dropDesktopServices() { engine::Services::reset(); }

    void open(const std::string& scene) {
        e().loadSceneNow(scene);
        h().step();
    }
    // Frames until the named scene is the active one (at most `limit`); false when it never comes.
    bool stepUntilScene(const std::string& scene, int limit = 600) {
        for (int i = 0; i < limit && e().activeScene().name != scene; ++i) h().step();
        return e().activeScene().name == scene;
    }
    // A start of the game as a player makes it: the loading bar, the menu's
    // Play, the pet room's Play, and the map's first frames.
    void throughTheMenuToTheMap() {
        open("LoadScene");
        ASSERT_TRUE(stepUntilScene("MenuScene", 200));
        h().stepSeconds(0.5);
        ASSERT_TRUE(input().clickWidget("UI Root/Title/Play"));
        ASSERT_TRUE(input().clickWidget("UI Root/Room/Play"));
        ASSERT_TRUE(stepUntilScene("LevelScene", 5));
        h().stepSeconds(0.5);
    }
    // A level opened as a player opens it: its button on the map, then the play panel's Play.
    void playFromTheMap(int level) {
        ASSERT_TRUE(input().clickWidget("UI Root/Map/Levels/" + std::to_string(level)));
        h().stepSeconds(0.7);
        ASSERT_TRUE(input().clickWidget("UI Root/PanelPlay/bg2/Play"));
        ASSERT_TRUE(stepUntilScene(std::to_string(level), 5));
    }
    bool shown(const std::string& path) {
        engine::SceneObject* o = e().find(path);
        return o && o->activeInHierarchy();
    }
    // The screen's top panel as drawn: the layer under the UI root that
    // holds the top-most widget drawn at the middle of the screen (a panel's
    // own rectangle draws nothing).
    std::string topPanel() {
        const engine::SceneObject* root = e().find("UI Root");
        if (!root) return "<no UI>";
        const engine::Widget* top = nullptr;
        for (const engine::Widget* w : root->getComponentsInChildren<engine::Widget>()) {
            if (dynamic_cast<const engine::Panel*>(w) || !w->isActiveAndEnabled() || w->finalAlpha() <= 0.01f ||
                !w->containsScreenPoint({240, 400}))
                continue;
            if (!top || std::pair{w->drawOrder(), w->sequence()} > std::pair{top->drawOrder(), top->sequence()}) top = w;
        }
        engine::SceneObject* o = top ? top->gameObject() : nullptr;
        while (o && o->parent() && o->parent() != root) o = o->parent();
        return o ? o->name() : "<nothing>";
    }
    // The sprite a UI sprite at `path` draws.
    std::string spriteNameAt(const std::string& path) {
        engine::SceneObject* o = e().find(path);
        auto* s = o ? o->getComponent<engine::UISprite>() : nullptr;
        return s ? s->spriteName() : "<none>";
    }
    // A player's tap on the widget at `path`, through the input script; the widget must be drawn.
    void tapAt(const std::string& path) {
        ASSERT_TRUE(shown(path)) << "nothing to tap at " << path;
        testing_support::ScriptedInput(h()).play(testing_support::tapLine(0, input().widgetCentre(path)));
    }
    // The player's first launch, then the clock past the days in which a new player meets no ad.
    void firstLaunchThenPastTheAdFreeDays() {
        open("MenuScene");
        h().stepSeconds(1);
        engine::Clock::advance(4 * 86400);
    }
    // Back until no panel stands open (the map's arrival opens some by itself).
    void closeOpenPanels() {
        for (int i = 0; i < 10 && game::GameData::isPanelOpen; ++i) {
            input().pressKey(engine::Key::Escape);
            h().stepSeconds(0.5);
        }
    }
    // The text the label at `path` draws, its lines joined by spaces.
    std::string drawnText(const std::string& path) {
        engine::SceneObject* o = e().find(path);
        auto* l = o ? o->getComponent<engine::Label>() : nullptr;
        if (!l) return "<none>";
        std::string out;
        for (const std::string& line : l->lines()) out += (out.empty() ? "" : " ") + line;
        return out;
    }
    std::string text(const std::string& path) {
        engine::SceneObject* o = e().find(path);
        auto* l = o ? o->getComponent<engine::Label>() : nullptr;
        return l ? l->text() : "<none>";
    }
    // On the map: the settings' trophy, then the sign-in offer's button; the
    // game-services panel stands open after it.
    void signInFromTheMap() {
        ASSERT_TRUE(input().clickWidget("UI Root/BottomBar/Settings"));
        h().stepSeconds(0.4);
        ASSERT_TRUE(input().clickWidget("UI Root/BottomBar/PauseButtons/Trophy"));
        ASSERT_TRUE(input().clickWidget("UI Root/GoogleLogin/GoogleLoginPanel/SignIn"));
        h().step(3);
        ASSERT_TRUE(shown("UI Root/GoogleLogin/GoogleCenterPanel"));
    }

private:
    void boot() {
        game::registerGame(harness_->engine());
        input_ = std::make_unique<testing_support::UiInput>(*harness_);
    }

    testing_support::TempDataFolder folder_;
    testing_support::TempPrefs prefs_{folder_.path()};
    testing_support::RecordedAudio audio_;
    std::unique_ptr<testing_support::Harness> harness_ = std::make_unique<testing_support::Harness>();
    std::unique_ptr<testing_support::UiInput> input_;
};

} // namespace front_tests
