/*
 * Shows its object's name as a label and, when clicked, loads the scene of that name.
 */
#include "map/LevelSelectButton.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/ui/Label.hpp"

namespace game {

LevelSelectButton::LevelSelectButton() { registerMethod("levelButtonclick", [this] { levelButtonclick(); }); }

void LevelSelectButton::start() {
    if (levelLabel) levelLabel->setText(gameObject()->name());
}

void LevelSelectButton::levelButtonclick() {
    const std::string& scene = gameObject()->name();
    // A name without a registered scene leaves the current scene running, with a warning in the
    // log.
    if (!engine::Engine::get().hasScene(scene)) {
        engine::Log::warning("No scene is named '" + scene + "'");
        return;
    }
    engine::Engine::get().loadScene(scene);
}

} // namespace game
