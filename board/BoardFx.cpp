#include "board/BoardFx.hpp"

#include "board/GameManager.hpp"

namespace game {

// The sound player and the effect spawner are written with their own
// subsystems; until they are on the board object there is nothing to play.
void BoardFx::playSound(GameManager* gm, const std::string& entryName) {
    if (!gm || !gm->audioScript) return;
    gm->audioScript->callMethod("playEntry", entryName);
}

void BoardFx::doAnim(GameManager* gm, animType type, int x, int y) {
    if (!gm || !gm->animScript) return;
    gm->animScript->callMethod("doAnim", std::array<int, 3>{int(type), x, y});
}

} // namespace game
