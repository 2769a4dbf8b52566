/*
 * Lets gravity into a hole while the manager counts at least one unfilled cell from it; without a
 * manager or cell it refuses.
 */
#include "kinds/panels/EmptyPanel.hpp"

#include "board/Board.hpp"
#include "board/BoardPanel.hpp"
#include "board/GameManager.hpp"

namespace game {

bool EmptyPanel::allowsGravity(BoardPanel* bp) {
    GameManager* g = gm();
    if (!g || !bp || !bp->master) return false;
    return g->countBlockedUnfilled(bp->master->x(), bp->master->y(), true) > 0;
}

} // namespace game
