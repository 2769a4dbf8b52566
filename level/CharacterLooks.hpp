#pragma once
// The level characters' looks: each look is a scene object with a
// sprite-frame animation that plays once; a look is shown while its object
// is active, and has stopped once its animation played its last frame.
#include "platform/core/Object.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/SpriteAnimation.hpp"

namespace game::looks {

inline bool shown(const engine::Ref<engine::SceneObject>& o) { return o && o->activeSelf(); }

inline void setShown(const engine::Ref<engine::SceneObject>& o, bool on) {
    if (o) o->setActive(on);
}

inline engine::SpriteAnimation* animationOf(const engine::Ref<engine::SceneObject>& o) {
    return o ? o->getComponent<engine::SpriteAnimation>() : nullptr;
}

// Back to the first frame, playing.
inline void restart(const engine::Ref<engine::SceneObject>& o) {
    if (auto* a = animationOf(o)) a->restart();
}

inline bool running(const engine::Ref<engine::SceneObject>& o) {
    auto* a = animationOf(o);
    return a && a->isPlaying();
}

// Shown and played to its end (a look without an animation never stops).
inline bool stopped(const engine::Ref<engine::SceneObject>& o) {
    auto* a = animationOf(o);
    return shown(o) && a && !a->isPlaying();
}

} // namespace game::looks
