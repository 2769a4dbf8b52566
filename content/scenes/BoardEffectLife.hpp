#pragma once
// The life of one board effect copy: it grows to `grow` times its size and
// fades out over `seconds`, then goes back to the "Particles" pool (when it
// came from there) or is destroyed. Starts again on every spawn from the pool.
#include "platform/core/Component.hpp"

namespace content {

class BoardEffectLife : public engine::Cloneable<BoardEffectLife> {
public:
    float seconds = 0.5f;
    float grow = 1.6f;

    BoardEffectLife() = default;
    BoardEffectLife(float s, float g) : seconds(s), grow(g) {}

    void onEnable() override;

private:
    engine::Routine live();
};

} // namespace content
