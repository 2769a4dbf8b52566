/*
 * Shows one of four looks at a time, and the look that shows is itself the state, which state()
 * reads back. Requests come through AnimationStateMachine or a play method, which does nothing if
 * its look already shows and otherwise switches through showOnly. Win and fail also play a sound,
 * while update() turns a finished jump back to idle.
 */
#include "level/AnimationConterol.hpp"

#include "board/GameManager.hpp"
#include "board/QelUtils.hpp"
#include "level/CharacterLooks.hpp"
#include "level/GameUIManager.hpp"

namespace game {

namespace {

void playEntry(const std::string& entry) {
    GameManager* g = QelUtils::gm.get();
    if (g && g->gum) g->gum->playSound(entry);
}

} // namespace

void AnimationConterol::update() {
    if (looks::stopped(jump)) playIdleAnim();
}

void AnimationConterol::AnimationStateMachine(GirlAnimaitonState s) {
    switch (s) {
    case GirlAnimaitonState::Win: playWinAnim(); break;
    case GirlAnimaitonState::WinOnec: playJumpAnim(); break;
    case GirlAnimaitonState::Fail: playFailAnim(); break;
    default: playIdleAnim(); break;
    }
}

void AnimationConterol::showOnly(const engine::Ref<engine::SceneObject>& look) {
    for (auto* o : {&idle, &win, &lose, &jump}) looks::setShown(*o, o->get() == look.get());
}

void AnimationConterol::playIdleAnim() {
    if (looks::shown(idle)) return;
    showOnly(idle);
}

void AnimationConterol::playWinAnim() {
    // Leaving before the sound keeps a repeated request from playing it again.
    if (looks::shown(win)) return;
    playEntry("girl_happy");
    showOnly(win);
}

void AnimationConterol::playFailAnim() {
    if (looks::shown(lose)) return;
    playEntry("girl_fail");
    showOnly(lose);
}

void AnimationConterol::playJumpAnim() {
    // A win outranks a jump, so a goal piece that arrives late leaves the win look standing.
    if (looks::shown(jump) || looks::shown(win)) return;
    showOnly(jump);
    looks::restart(jump);
}

GirlAnimaitonState AnimationConterol::state() const {
    if (looks::shown(win)) return GirlAnimaitonState::Win;
    if (looks::shown(jump)) return GirlAnimaitonState::WinOnec;
    if (looks::shown(lose)) return GirlAnimaitonState::Fail;
    return GirlAnimaitonState::Idle;
}

} // namespace game
