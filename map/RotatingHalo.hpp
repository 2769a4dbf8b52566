#pragma once
// A decoration that turns about its own depth axis, -300 degrees a second.
#include "platform/core/Component.hpp"

namespace game {

class RotatingHalo : public engine::Component {
public:
    static constexpr float kDegreesPerSecond = -300;
    void update() override;
};

} // namespace game
