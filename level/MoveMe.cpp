#include "level/MoveMe.hpp"

#include "board/BoardEvents.hpp"
#include "board/GameManager.hpp"
#include "board/RunningLevel.hpp"
#include "level/GameUIManager.hpp"
#include "level/WinningConditions.hpp"
#include "platform/tween/Tween.hpp"
#include "state/PetGameData.hpp"

namespace game {

MoveMe::MoveMe() { registerMethod("onCompelet", std::function<void()>([this] { onCompelet(); })); }

void MoveMe::start() { startRoutine(MovePanel()); }

engine::Routine MoveMe::MovePanel() {
    rest_ = transform().position();
    // One frame for whatever starts the level before its intro.
    co_await engine::NextFrame{};
    if (GameManager* gm = getComponent<GameManager>(); gm && gm->gameState != GameState::GamePending) {
        onCompelet();
        co_return;
    }
    transform().setPosition(rest_ + fromOffset);
    if (PetGameData::current_click_pet_ID != -1) co_await engine::WaitForSeconds(petWaitSeconds);
    move();
}

void MoveMe::move() {
    engine::Tween::moveTo(gameObject(),
                          engine::TweenArgs().position(rest_).time(moveSeconds).easing("easeOutBack").oncomplete("onCompelet"));
}

void MoveMe::onCompelet() {
    if (arrived_) return;
    arrived_ = true;
    if (wc && wc->BossPanelobj) wc->BossPanelobj->setActive(true);
    if (!gum) return;
    gum->startGame();
    if (WinningConditions* running = WinningConditions::running.get()) running->showBloodBar();
    if (TutorialHooks::introEnded) TutorialHooks::introEnded();
}

} // namespace game
