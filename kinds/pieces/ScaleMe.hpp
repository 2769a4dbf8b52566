#pragma once
// A decorative pop-up: the object grows in from nothing over 1 s, then starts
// its particle effect and drifts to world height 1 while fading out. The
// drift's completion runs the same step again, once a second, for as long as
// the object lives (by then it no longer changes); the object is never
// destroyed here.
#include "platform/core/Component.hpp"
#include "platform/core/Object.hpp"

namespace game {

class ScaleMe : public engine::Component {
public:
    // Shown when the object has grown in; may be unset.
    engine::Ref<engine::SceneObject> particle;

    void awake() override;
    void start() override;
    void onCompete();
};

} // namespace game
