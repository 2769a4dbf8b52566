/*
 * Builds two scenes on the front's shared base and registers them with the engine. Each builder
 * calls front::beginScene first, because that creates the camera, the "Audio" object and the UI
 * root that the rest hangs from. The start page routes its button to a component on "Audio", while
 * each button of the level grid handles its own click.
 */
#include "content/scenes/DeveloperScenes.hpp"

#include <string>

#include "content/scenes/FrontScenes.hpp"
#include "content/scenes/LevelHudKit.hpp"
#include "map/FrontKit.hpp"
#include "map/StartPage.hpp"
#include "map/LevelSelectButton.hpp"
#include "platform/core/Engine.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "state/Commondata.hpp"

namespace content {

using namespace engine;

namespace {

const hud::Look kTitle{Color::rgb8(255, 236, 140), Color::rgb8(170, 40, 110), 3, true};
const hud::Look kNumber{Color::white(), Color::rgb8(120, 40, 90), 2, true};

void buildStartPage() {
    SceneObject* ui = front::beginScene();
    front::background(ui);
    SceneObject* audio = Engine::get().find("Audio");
    // Sits on "Audio" because the Start button below sends startButtonClick to that object.
    audio->addComponent<game::StartPage>();
    hud::label("Name", ui, "Candy Grove", 60, {0, 190}, {440, 100}, 5, kTitle);
    hud::sprite("Girl", ui, "characters", "girl_win", {0, -10}, {200, 240}, 2);
    hud::button("Start", ui, "ui", "button_green", {0, -200}, {240, 84}, audio, "startButtonClick", "Start", 3);
}

void buildLevelSelect() {
    SceneObject* ui = front::beginScene();
    front::background(ui);
    hud::frame("Frame", ui, "dialog_frame", {0, 0}, {470, 760}, 0);
    hud::label("Title", ui, "Levels", 32, {0, 348}, {300, 44}, 3, kTitle);
    SceneObject* grid = hud::node("Levels", ui, {0, -20});
    constexpr int kColumns = 10;
    for (int n = 1; n <= game::Commondata::GameTotalLevelNumber; ++n) {
        const int col = (n - 1) % kColumns, row = (n - 1) / kColumns;
        // Ten columns 44 apart, centred on x = 0, with rows going down by 66. Level 27 has col 6
        // and row 2, so it stands at (66, 163).
        const Vec2 at{(float(col) - 4.5f) * 44.f, 295.f - float(row) * 66.f};
        const bool available = game::front::levelAvailable(n);
        // The button and its label are named after the level it opens.
        Button* b = hud::button(std::to_string(n), grid, "map", available ? "node_open" : "node_locked", at, {42, 42},
                                nullptr, {}, {}, 2);
        auto* select = b->gameObject()->addComponent<game::LevelSelectButton>();
        select->levelLabel = hud::label("Label", b->gameObject(), "", 16, {0, 1}, {40, 24}, 3, kNumber);
        if (available)
            b->onClick().add(b->gameObject(), "levelButtonclick");
        else
            b->setIsEnabled(false);
    }
}

} // namespace

void registerDeveloperScenes(Engine& engine) {
    // The front's scenes hold 0 to 2, so 100 levels behind them would put these two at 103 and
    // 104.
    const int after = game::Commondata::GameTotalLevelNumber + 3; // past the levels' build indices
    // A name that is already registered keeps its scene, so a second call changes nothing.
    if (!engine.hasScene(kStartPageScene)) engine.registerScene(kStartPageScene, after, buildStartPage);
    if (!engine.hasScene(kLevelSelectScene)) engine.registerScene(kLevelSelectScene, after + 1, buildLevelSelect);
}

} // namespace content
