#pragma once
// Gives its object's drawing a place of its own in the draw order: render
// queue 3000 is the usual place of see-through sprites and effects, higher
// draws above, lower below. Acts once when the scene starts.
#include "platform/core/Component.hpp"

namespace game {

class SetRenderQueue : public engine::Component {
public:
    static constexpr int kDefaultQueue = 3000;
    int renderQueue = kDefaultQueue;

    void start() override;
};

} // namespace game
