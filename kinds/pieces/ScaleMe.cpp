/*
 * Chains its tweens through one callback found by name: awake registers it, the grow-in begun by
 * start calls it first, and the drift it starts calls it again.
 */
#include "kinds/pieces/ScaleMe.hpp"

#include "platform/tween/Tween.hpp"

namespace game {

void ScaleMe::awake() {
    registerMethod("onCompete", std::function<void()>([this] { onCompete(); }));
}

void ScaleMe::start() {
    engine::Tween::scaleFrom(gameObject(), engine::TweenArgs().scale({0, 0, 0}).time(1).oncomplete("onCompete"));
}

void ScaleMe::onCompete() {
    if (particle) particle->setActive(true);
    engine::Tween::moveTo(gameObject(), engine::TweenArgs().y(1).time(1).easing("linear").oncomplete("onCompete"));
    engine::Tween::fadeTo(gameObject(), engine::TweenArgs().alpha(0).time(1).easing("linear").includeChildren(false));
}

} // namespace game
