#pragma once
// The girl beside the board on levels without the bear: idle, a jump when a
// goal piece reaches its HUD slot, a win pose at the end.
//
// Each look plays its sprite-frame animation once (see CharacterLooks.hpp).
// Asking for the look already shown does nothing; the jump is not taken
// while the win pose shows, and once the jump has played she is idle again.
#include "level/CharacterAnimationControl.hpp"

namespace game {

enum class GirlAnimationState { Idle = 0, Win = 1, WinOnce = 2, Fail = 3 };

class GirlAnimationControl : public CharacterAnimationControl {
public:
    engine::Ref<engine::SceneObject> idle, win, lose, jump;

    void update() override;
    void AnimationStateMachine(GirlAnimationState state);
    void playIdleAnim();
    void playWinAnim();
    void playFailAnim();
    void playJumpAnim();
    // The look shown now.
    GirlAnimationState state() const;

private:
    std::array<const Look*, 4> looks() const override { return {&idle, &win, &lose, &jump}; }
};

} // namespace game
