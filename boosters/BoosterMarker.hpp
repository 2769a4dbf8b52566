#pragma once
// On a booster marker: hides the marker when its fade has run out.
#include "platform/core/Component.hpp"
#include "platform/core/SceneObject.hpp"

namespace game {

class BoosterMarker : public engine::Cloneable<BoosterMarker> {
public:
    void hidegameobject() { gameObject()->setActive(false); }
};

} // namespace game
