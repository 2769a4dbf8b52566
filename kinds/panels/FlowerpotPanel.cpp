#include "kinds/panels/FlowerpotPanel.hpp"

#include <algorithm>

#include "board/RunningLevel.hpp"
#include "level/WinningConditions.hpp"

namespace game {

void FlowerpotPanel::onPanelCreate(BoardPanel* bp) {
    WinningConditions* goals = wc ? wc.get() : WinningConditions::running.get();
    if (!goals || !bp) return;
    auto& list = goals->flowerpotList;
    if (std::find(list.begin(), list.end(), bp) == list.end()) list.push_back(bp);
}

} // namespace game
