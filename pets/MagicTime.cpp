/*
 * Gives an animation clip a named method that plays a sound and spawns a board effect through the
 * running level, which is looked up afresh at each call.
 */
#include "pets/MagicTime.hpp"

#include "board/BoardFx.hpp"
#include "board/CustomAnimations.hpp"
#include "board/GameManager.hpp"
#include "board/RunningLevel.hpp"

namespace game {

MagicTime::MagicTime() { registerMethod("doMagicTime", std::function<void()>([this] { doMagicTime(); })); }

GameManager* MagicTime::gm() const { return RunningLevel::gm.get(); }

void MagicTime::doMagicTime() {
    GameManager* level = gm();
    if (!level) return;
    BoardFx::playSound(level, "game_petmagic");
    // Kept once found on the manager's object; a later call searches again just while the
    // reference is empty.
    if (!animationScript) animationScript = level->gameObject()->getComponent<CustomAnimations>();
    if (animationScript) animationScript->doAnim(animType::MAGICTIME, 0, 0);
}

} // namespace game
