#pragma once
// The end of a particle effect: once its particles have had their time
// (start delay, one cycle, the longest particle life), the effect goes back
// to the "Particles" pool when the pools are in use, else it is destroyed.
// Each hand-out of a pooled copy counts from its own enabling.
#include "platform/core/Component.hpp"

namespace game {

class Lifespan : public engine::Cloneable<Lifespan> {
public:
    static constexpr const char* poolName = "Particles";

    void onEnable() override;
    // Seconds the effect on this object needs; negative without a particle system.
    float lifeSeconds() const;

private:
    engine::Routine endAfter(float seconds);
};

} // namespace game
