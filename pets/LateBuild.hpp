#pragma once
// Objects of a scene built after the scene itself (a popup built the first
// time it is opened): their components wake once the builder has wired them
// all, as a scene's do when it loads.
#include <functional>

#include "platform/core/Engine.hpp"

namespace game {

inline engine::SceneObject* buildLate(const std::function<engine::SceneObject*()>& build) {
    engine::Engine& e = engine::Engine::get();
    e.beginBatch();
    engine::SceneObject* made = build();
    e.endBatch();
    return made;
}

} // namespace game
