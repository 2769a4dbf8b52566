#pragma once
// A button's press animation: the clip "ButtonAnimation" on its own object.
#include "platform/core/Component.hpp"

namespace game {

class ButtonAnimationPlay : public engine::Component {
public:
    ButtonAnimationPlay();
    void PlayButtonAnimation();
};

} // namespace game
