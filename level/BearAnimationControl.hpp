#pragma once
// The bear beside the board on bear levels, whose life is the level's colour
// goal: idle, a hit each time a collected piece reaches it, an attack when
// it lays an obstacle on the board, and its dead look once the colour goal
// is met, after which it leaves.
//
// Each look plays its sprite-frame animation once (see CharacterLooks.hpp).
// Every 0.5 s ("AmUpdate") a finished hit turns to the dead look when the
// goal is met, else to idle; a finished attack turns to idle; a finished
// dead look hides the bear.
#include <string>

#include "level/CharacterAnimationControl.hpp"
#include "platform/core/Routine.hpp"

namespace game {

enum class BearAnimationState { Idle = 0, HIT = 1, ATTACK = 2, DEAD = 3 };

class BearAnimationControl : public CharacterAnimationControl {
public:
    engine::Ref<engine::SceneObject> idle, hit, attack, dead;
    // Template of the effect shown where the bear is hit.
    std::string hitBearEffect;

    BearAnimationControl();
    void start() override;
    void AnimationStateMachine(BearAnimationState state);
    void playIdleAnim();
    void playHitAnim();
    void playAttackAnim();
    void playDeadAnim();
    void checkHitStatus();
    engine::Routine AmUpdate();
    BearAnimationState state() const;

private:
    std::array<const Look*, 4> looks() const override { return {&idle, &hit, &attack, &dead}; }
    void spawnHitEffect();
};

} // namespace game
