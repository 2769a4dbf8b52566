#include "level/LoadThisLevel.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"

namespace game {

void LoadThisLevel::onPointerClick(const engine::PointerEventData&) { load(); }

bool LoadThisLevel::load() {
    engine::Engine& e = engine::Engine::get();
    // The placeholder name or a typo in the scene data: say so and stay put
    // rather than leave the player in a scene that never comes.
    if (!e.hasScene(sceneName)) {
        engine::Log::error("LoadThisLevel: there is no scene named \"" + sceneName + "\"");
        return false;
    }
    e.loadScene(sceneName);
    return true;
}

} // namespace game
