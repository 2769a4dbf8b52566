#pragma once
// On a booster marker: hides the marker when its fade has run out.
#include "platform/core/Component.hpp"
#include "platform/core/SceneObject.hpp"

namespace game {

class SpritePropertyDi : public engine::Cloneable<SpritePropertyDi> {
public:
    void hidegameobject() { gameObject()->setActive(false); }
};

} // namespace game
