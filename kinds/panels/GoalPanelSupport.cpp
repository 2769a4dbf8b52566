/*
 * Small null-tolerant helpers through which goal panels keep their cell lists, report progress and
 * restart the board's polling. The lists hold plain pointers, so adding or removing an entry does
 * not touch the cell itself.
 */
#include "kinds/panels/GoalPanelSupport.hpp"

#include <algorithm>

#include "board/Board.hpp"
#include "board/BoardPanel.hpp"
#include "board/GameManager.hpp"
#include "board/RunningLevel.hpp"

namespace game::goal_panels {

bool listed(const std::vector<BoardPanel*>& list, const BoardPanel* bp) {
    return std::find(list.begin(), list.end(), bp) != list.end();
}

void listOnce(std::vector<BoardPanel*>& list, BoardPanel* bp) {
    if (bp && !listed(list, bp)) list.push_back(bp);
}

void unlist(std::vector<BoardPanel*>& list, const BoardPanel* bp) {
    list.erase(std::remove(list.begin(), list.end(), bp), list.end());
}

void countCollected(GameManager* gm) {
    if (gm) gm->events().goalItemCollected();
}

engine::Vec3 tilePosition(const BoardPanel* bp) {
    // Without a cell the position is the zero vector, so a fly-up can still be given a start.
    if (!bp) return {};
    if (bp->defaultPanel) return bp->defaultPanel->transform().position();
    return bp->master ? bp->master->position : engine::Vec3{};
}

// Size 1 means the last layer, whose hook runs by itself; from 2 upwards the caller has to do the
// hook's work.
bool popsWithoutDestroyHook(const BoardPanel* bp) { return bp && bp->pi.size() > 1; }

void wakeBoard(GameManager* gm) {
    if (!gm) return;
    gm->DotCheckGravity = false;
    gm->DotCheckBoard = false;
}

} // namespace game::goal_panels
