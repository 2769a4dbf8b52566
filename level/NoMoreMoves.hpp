#pragma once
// The no-moves notice: it bounces up to twice its width and height as it
// appears (its depth stays as it is).
#include "platform/core/Component.hpp"

namespace game {

class NoMoreMoves : public engine::Cloneable<NoMoreMoves> {
public:
    static constexpr float growSeconds = 0.5f;
    void start() override;
};

} // namespace game
