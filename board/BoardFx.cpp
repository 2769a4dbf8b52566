#include "board/BoardFx.hpp"

#include "board/CustomAnimations.hpp"
#include "board/GameManager.hpp"

namespace game {

// The sound player is reached by its entry names, so a level without one
// (some tests) plays nothing.
void BoardFx::playSound(GameManager* gm, const std::string& entryName) {
    if (!gm || !gm->audioScript) return;
    gm->audioScript->callMethod("playEntry", entryName);
}

void BoardFx::doAnim(GameManager* gm, animType type, int x, int y) {
    if (!gm) return;
    if (auto* fx = dynamic_cast<CustomAnimations*>(gm->animScript.get())) fx->doAnim(type, x, y);
}

} // namespace game
