#pragma once
// Hides its own object when a scene event (an animation's last frame, a
// button) calls "Hide".
#include "platform/core/Component.hpp"

namespace game {

class SelfHide : public engine::Cloneable<SelfHide> {
public:
    SelfHide();
    void Hide();
};

} // namespace game
