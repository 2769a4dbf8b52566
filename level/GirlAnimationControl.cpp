/*
 * Switches the girl between her looks and plays the sound that goes with winning or losing.
 * AnimationStateMachine turns a requested state into one of the play methods, and update brings
 * her back to idle once the jump has stopped. Her state is not stored: state() reads it from
 * whichever look is shown.
 */
#include "level/GirlAnimationControl.hpp"

#include "board/GameManager.hpp"
#include "board/RunningLevel.hpp"
#include "level/CharacterLooks.hpp"
#include "level/GameUIManager.hpp"

namespace game {

namespace {

void playEntry(const std::string& entry) {
    GameManager* g = RunningLevel::gm.get();
    if (g && g->gum) g->gum->playSound(entry);
}

} // namespace

void GirlAnimationControl::update() {
    if (looks::stopped(jump)) playIdleAnim();
}

void GirlAnimationControl::AnimationStateMachine(GirlAnimationState s) {
    switch (s) {
    case GirlAnimationState::Win: playWinAnim(); break;
    case GirlAnimationState::WinOnce: playJumpAnim(); break;
    case GirlAnimationState::Fail: playFailAnim(); break;
    default: playIdleAnim(); break;
    }
}

void GirlAnimationControl::playIdleAnim() { showAlone(idle); }

void GirlAnimationControl::playWinAnim() {
    // Returning here also keeps a repeated request from playing the sound again.
    if (looks::shown(win)) return;
    playEntry("girl_happy");
    showOnly(win);
}

void GirlAnimationControl::playFailAnim() {
    if (looks::shown(lose)) return;
    playEntry("girl_fail");
    showOnly(lose);
}

void GirlAnimationControl::playJumpAnim() {
    if (looks::shown(jump) || looks::shown(win)) return;
    playFromStart(jump);
}

GirlAnimationState GirlAnimationControl::state() const {
    // With more than one look shown, the first test that holds decides.
    if (looks::shown(win)) return GirlAnimationState::Win;
    if (looks::shown(jump)) return GirlAnimationState::WinOnce;
    if (looks::shown(lose)) return GirlAnimationState::Fail;
    return GirlAnimationState::Idle;
}

} // namespace game
