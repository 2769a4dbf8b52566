#pragma once
// What the map's play panel needs the first time it opens, made while the map
// stands and no panel is up, a share a frame (after the sprite sets the map
// loads ahead are in), so that the frame the panel opens in feels no stall:
// the texts' tables, then the goals of the levels the panel can open (their
// files read and checked, two frames a level): the stored level first, the
// newest next, then the rest down to the first.
#include <vector>

#include "platform/core/Component.hpp"

namespace game {

class PlayPanelAhead : public engine::Component {
public:
    void update() override;

    // Whether everything is made (the component then stops working).
    bool done() const { return done_; }

private:
    void plan();
    bool started_ = false, done_ = false;
    std::vector<int> levels_; // still to read, the next first
};

} // namespace game
