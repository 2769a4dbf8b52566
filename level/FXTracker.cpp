#include "level/FXTracker.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"

namespace game {

// Resolves the toggle once and forwards clicks with this button's IamA; if the lookup fails, an
// error is logged and clicks are ignored.
void FXTracker::start() {
    engine::SceneObject* holder = engine::Engine::get().find(toggleObjectName);
    toggle_ = holder ? holder->getComponent<FXToggle>() : nullptr;
    if (!toggle_) engine::Log::error(FXToggle::missingButtonLine("FXTracker"));
}

void FXTracker::onPointerClick(const engine::PointerEventData&) {
    if (toggle_) toggle_->slaveClick(IamA);
}

} // namespace game
