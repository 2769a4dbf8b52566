#pragma once
// Marks the level's treasure and climbing-monster goal cells with the goal
// frame, behind the pieces, once the board has been laid out.
#include "platform/core/Component.hpp"

namespace content {

class GoalCellMarks : public engine::Component {
public:
    void start() override;
};

} // namespace content
