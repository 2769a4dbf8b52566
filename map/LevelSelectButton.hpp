#pragma once
// A developer's level button: named after the scene it opens ("1" to "100"
// open the levels), its label showing that name.
#include "platform/core/Component.hpp"

namespace engine {
class Label;
}

namespace game {

class LevelSelectButton : public engine::Component {
public:
    engine::Ref<engine::Label> levelLabel;

    LevelSelectButton();
    void start() override;

    void levelButtonclick();
};

} // namespace game
