/*
 * Switches the bear between its looks and keeps no state beside them: the look that shows is the
 * state. Requests enter through AnimationStateMachine, directly or by its registered name, and
 * start a look. What follows a finished look is decided in checkHitStatus, which the AmUpdate
 * routine polls for as long as it runs.
 */
#include "level/BearAnimationControl.hpp"

#include "board/GameManager.hpp"
#include "board/RunningLevel.hpp"
#include "level/CharacterLooks.hpp"
#include "level/GameUIManager.hpp"
#include "level/WinningConditions.hpp"

namespace game {

BearAnimationControl::BearAnimationControl() {
    registerRoutine("AmUpdate", [this](const std::any&) { return AmUpdate(); });
    // The board's fly-up asks by name when a collected piece reaches the bear.
    registerMethod("AnimationStateMachine", [this](const std::any& a) {
        // The argument may be the enum or its name. The cast needs the exact type, so a plain
        // character pointer matches neither and gives Idle, as an unknown name does.
        if (const auto* s = std::any_cast<BearAnimationState>(&a)) return AnimationStateMachine(*s);
        const auto* name = std::any_cast<std::string>(&a);
        if (!name) return AnimationStateMachine(BearAnimationState::Idle);
        AnimationStateMachine(*name == "HIT"      ? BearAnimationState::HIT
                              : *name == "ATTACK" ? BearAnimationState::ATTACK
                              : *name == "DEAD"   ? BearAnimationState::DEAD
                                                  : BearAnimationState::Idle);
    });
}

// Started by name, so this string must match the one registered in the constructor.
void BearAnimationControl::start() { startRoutine("AmUpdate"); }

void BearAnimationControl::AnimationStateMachine(BearAnimationState s) {
    switch (s) {
    case BearAnimationState::HIT: playHitAnim(); break;
    case BearAnimationState::ATTACK: playAttackAnim(); break;
    case BearAnimationState::DEAD: playDeadAnim(); break;
    default: playIdleAnim(); break;
    }
}

void BearAnimationControl::playIdleAnim() { showAlone(idle); }

void BearAnimationControl::playAttackAnim() {
    // A second request during an attack lets the first play on instead of starting it over.
    if (looks::shown(attack)) return;
    playFromStart(attack);
}

void BearAnimationControl::playDeadAnim() { showAlone(dead); }

void BearAnimationControl::spawnHitEffect() {
    // The effect takes its position from the hit look, so without that look, or without a template
    // name, none is spawned.
    if (hitBearEffect.empty() || !hit) return;
    RunningLevel::spawn(hitBearEffect, RunningLevel::particlePoolName, hit->transform().position(), gameObject());
}

void BearAnimationControl::playHitAnim() {
    // A dead bear takes no more hits.
    if (!looks::shown(hit) && !looks::shown(dead)) {
        playFromStart(hit);
        spawnHitEffect();
    }
    // A hit that lands while the look still plays starts it over, so quick hits need not wait for
    // the animation to end.
    if (!looks::running(hit)) return;
    looks::restart(hit);
    spawnHitEffect();
    GameManager* g = RunningLevel::gm.get();
    // Each hit is heard, however close the next one follows.
    if (g && g->gum) g->gum->playSound("game_bearHit", true);
}

void BearAnimationControl::checkHitStatus() {
    if (looks::stopped(hit)) {
        // The goal is looked at only once the hit has finished, so the last hit plays out before
        // the dead look replaces it.
        WinningConditions* w = WinningConditions::running.get();
        if (w && w->collectedAll)
            playDeadAnim();
        else
            playIdleAnim();
    }
    if (looks::stopped(attack)) playIdleAnim();
    if (looks::stopped(dead)) {
        GameManager* g = RunningLevel::gm.get();
        if (g && g->gum) g->gum->hideBearAndUI();
    }
}

engine::Routine BearAnimationControl::AmUpdate() {
    for (;;) {
        // The wait comes before the check, so a finished look can stand for up to about half a
        // second before it changes.
        co_await engine::WaitForSeconds(0.5);
        checkHitStatus();
    }
}

BearAnimationState BearAnimationControl::state() const {
    if (looks::shown(dead)) return BearAnimationState::DEAD;
    if (looks::shown(hit)) return BearAnimationState::HIT;
    if (looks::shown(attack)) return BearAnimationState::ATTACK;
    return BearAnimationState::Idle;
}

} // namespace game
