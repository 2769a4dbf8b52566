/*
 * Enters a new pot in the running level's flowerpotList; repeated creation of the same cell's
 * layer adds no second entry.
 */
#include "kinds/panels/FlowerpotPanel.hpp"

#include <algorithm>

#include "board/RunningLevel.hpp"
#include "kinds/GoalBoard.hpp"

namespace game {

void FlowerpotPanel::onPanelCreate(BoardPanel* bp) {
    GoalBoard* goals = GoalBoard::ofRunningLevel();
    if (!goals || !bp) return;
    auto& list = goals->flowerpotList;
    if (std::find(list.begin(), list.end(), bp) == list.end()) list.push_back(bp);
}

} // namespace game
