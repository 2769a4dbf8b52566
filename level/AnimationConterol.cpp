#include "level/AnimationConterol.hpp"

namespace game {

void AnimationConterol::start() { show(idle); }

void AnimationConterol::show(const engine::Ref<engine::SceneObject>& which) {
    for (auto* o : {&idle, &win, &lose, &jump})
        if (*o) (*o)->setActive(o->get() == which.get());
}

void AnimationConterol::AnimationStateMachine(GirlAnimaitonState s) {
    state = s;
    ticket_ += 1;
    switch (s) {
    case GirlAnimaitonState::Idle: show(idle); break;
    case GirlAnimaitonState::Win: show(win); break;
    case GirlAnimaitonState::Fail: show(lose); break;
    case GirlAnimaitonState::WinOnec:
        show(jump);
        startRoutine(backToIdle(ticket_));
        break;
    }
}

engine::Routine AnimationConterol::backToIdle(int ticket) {
    co_await engine::WaitForSeconds(jumpSeconds);
    if (ticket == ticket_) {
        state = GirlAnimaitonState::Idle;
        show(idle);
    }
}

} // namespace game
