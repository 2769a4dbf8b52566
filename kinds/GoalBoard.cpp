#include "kinds/GoalBoard.hpp"

#include "board/GameManager.hpp"
#include "board/RunningLevel.hpp"

namespace game {

// The board reports to its level's goal model, which is the goal board too:
// whatever the running board reports to answers here, so the kinds and the
// board always speak to the same level.
GoalBoard* GoalBoard::ofRunningLevel() {
    GameManager* gm = RunningLevel::gm.get();
    return gm ? dynamic_cast<GoalBoard*>(&gm->events()) : nullptr;
}

} // namespace game
