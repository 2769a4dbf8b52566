#pragma once
// Hides its own object when a scene event (an animation's last frame, a
// button) calls "Hide", or, with `hideAfter` set, that many seconds after
// each time the object is shown (a notice that shows and goes).
#include "platform/core/Component.hpp"

namespace game {

class SelfHide : public engine::Cloneable<SelfHide> {
public:
    SelfHide();
    void onEnable() override;
    void Hide();

    float hideAfter = 0; // seconds; 0 waits for the event
};

} // namespace game
