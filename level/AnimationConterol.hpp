#pragma once
// The girl above the board: one look per state, shown one at a time.
//
// Idle, Win and Fail hold until the next state; WinOnec (the jump when a
// goal piece reaches its slot) shows for jumpSeconds and falls back to idle,
// unless another state was asked for meanwhile.
#include "platform/core/Component.hpp"

namespace game {

enum class GirlAnimaitonState { Idle = 0, Win = 1, WinOnec = 2, Fail = 3 };

class AnimationConterol : public engine::Component {
public:
    engine::Ref<engine::SceneObject> idle, win, lose, jump;
    float jumpSeconds = 0.6f;
    GirlAnimaitonState state = GirlAnimaitonState::Idle;

    void start() override;
    void AnimationStateMachine(GirlAnimaitonState s);
    void playIdleAnim() { AnimationStateMachine(GirlAnimaitonState::Idle); }
    void playWinAnim() { AnimationStateMachine(GirlAnimaitonState::Win); }
    void playFailAnim() { AnimationStateMachine(GirlAnimaitonState::Fail); }
    void playJumpAnim() { AnimationStateMachine(GirlAnimaitonState::WinOnec); }

private:
    void show(const engine::Ref<engine::SceneObject>& which);
    engine::Routine backToIdle(int ticket);
    int ticket_ = 0;
};

} // namespace game
