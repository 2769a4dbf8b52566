/*
 * Builds a screen of level buttons, one for each consecutive number that has a registered scene,
 * so the level scenes must be registered before it is built. Progress and stars come from the
 * GameDataManager; without one, level 1 alone is open and no stars are lit.
 */
#include "content/scenes/LevelChooser.hpp"

#include <string>

#include "content/scenes/LevelHudKit.hpp"
#include "platform/core/Engine.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/UIRoot.hpp"
#include "state/GameDataManager.hpp"

namespace content {

using namespace engine;
using game::GameDataManager;

namespace {

// The x formula in buildChooser centres exactly three columns, so change both together.
constexpr int kColumns = 3;
const hud::Look kTitle{Color::rgb8(255, 226, 120), Color::rgb8(150, 60, 20), 2, true};

// The number is stored before the load is requested, so the level's scene can read it; without a
// manager the scene is still loaded.
void openLevel(int level) {
    if (GameDataManager* hub = GameDataManager::Instance.get()) hub->setLevelNumber(level);
    Engine::get().loadScene(std::to_string(level));
}

void buildChooser() {
    Engine& e = Engine::get();
    SceneObject* cam = e.create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 0, -50});
    cam->addComponent<Camera>();
    SceneObject* ui = UIRoot::create("UI Root")->gameObject();
    hud::sprite("Background", ui, "map", "map_bg_candyland", {0, 0}, {480, 800}, -10);
    hud::frame("Frame", ui, "dialog_frame", {0, 10}, {420, 560}, 0);
    hud::sprite("Ribbon", ui, "ui", "ribbon", {0, 290}, {320, 80}, 1);
    hud::label("Title", ui, "Choose a level", 30, {0, 294}, {280, 44}, 3, kTitle);

    GameDataManager* hub = GameDataManager::Instance.get();
    // The floor of 1 keeps the first level open when the stored number is lower.
    const int newest = hub ? std::max(1, hub->getCurrentLevelNum()) : 1;
    SceneObject* grid = hud::node("Levels", ui, {0, 40});
    // Stops at the first number without a scene: with 1, 2 and 4 registered, 4 is not listed.
    for (int level = 1; e.hasScene(std::to_string(level)); ++level) {
        const int col = (level - 1) % kColumns, row = (level - 1) / kColumns;
        // Level 5 has col 1 and row 1, so it sits at (0, -10) within the grid.
        const Vec2 at{(col - 1) * 120.f, 130.f - row * 140.f};
        const bool open = level <= newest;
        const int stars = hub ? hub->getLevelStars(level) : 0;
        // The order matters: the newest level looks current even if it already has stars.
        const char* look = !open ? "node_locked" : level == newest ? "node_current" : stars > 0 ? "node_won" : "node_open";
        const std::string name = "Level " + std::to_string(level);
        Button* b = hud::button(name, grid, "map", look, at, {96, 96}, nullptr, {}, open ? std::to_string(level) : std::string(), 2);
        if (open) {
            // Captured by value, since the loop's counter moves on before any tap.
            b->onClick().addListener([level] { openLevel(level); });
        } else {
            b->setIsEnabled(false);
        }
        // Locked levels get no stars at all; the middle star hangs 6 lower than its neighbours.
        for (int s = 0; s < 3 && open; ++s)
            hud::sprite("Star " + std::to_string(s + 1), b->gameObject(), "ui", s < stars ? "star_full" : "star_empty",
                        {(s - 1) * 28.f, -58.f + (s == 1 ? -6.f : 0.f)}, {28, 28}, 3);
    }
}

} // namespace

void registerLevelChooserScene(Engine& engine) {
    if (engine.hasScene("LevelScene")) return;
    engine.registerScene("LevelScene", 2, buildChooser);
}

} // namespace content
