#include "kinds/pieces/BoardFreeze.hpp"

#include "board/Board.hpp"
#include "board/GameManager.hpp"
#include "board/RunningLevel.hpp"

namespace game::special {

void setAllFalling(GameManager* gm, bool fall) {
    if (!gm) return;
    for (Board* b : gm->cells())
        if (b) b->isFalling = fall;
    // The gravity pass may have found every cell held and gone idle: the
    // released cells must be looked at again, or the board never settles.
    if (!fall) gm->landed();
}

engine::Routine freezeBoard(float time, bool fall) {
    co_await engine::WaitForSeconds(time);
    setAllFalling(RunningLevel::gm.get(), fall);
}

} // namespace game::special
