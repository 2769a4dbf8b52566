/*
 * Reports a departing special to the running level as fly-ups and goal events, and separately has
 * the piece drop its object. Counting has to come before removal, because it still reads the
 * piece's position and colour slot.
 */
#include "kinds/pieces/SpecialGoals.hpp"

#include "board/GameManager.hpp"
#include "board/GamePiece.hpp"
#include "board/RunningLevel.hpp"
#include "kinds/pieces/MergeEffects.hpp"

namespace game::special {

void countSpecialGoal(GamePiece* gp, int flyKind, bool collectGoal, bool colourGoals, float colourWait) {
    GameManager* gm = RunningLevel::gm.get();
    if (!gm || !gp) return;
    const engine::Vec3 at = piecePosition(gp);
    if (collectGoal) {
        gm->PieceFlyup(flyKind, at, gp->slotNum, 0);
        gm->events().goalItemCollected();
    }
    if (!colourGoals) return;
    for (int slot : gm->slotList) {
        if (slot != gp->slotNum) continue;
        gm->events().goalItemCollected();
        gm->PieceFlyup(1, at, slot, colourWait);
    }
}

void removeObject(GamePiece* gp) {
    if (gp) gp->destroyCall();
}

} // namespace game::special
