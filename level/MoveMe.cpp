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

namespace {

bool pending(MoveMe& intro) {
    GameManager* gm = intro.getComponent<GameManager>();
    return !gm || gm->gameState == GameState::GamePending;
}

} // namespace

void MoveMe::start() {
    liftDue_ = true;
    startRoutine(MovePanel());
}

// The level's first picture shows the board where the intro starts it, above
// the screen: drawn in its place for that one frame, it would flash there
// before the intro brings it in. Only the draw sees it lifted: the board is
// back in its place once the picture is made (MovePanel).
void MoveMe::lateUpdate() {
    if (!liftDue_) return;
    liftDue_ = false;
    if (arrived_ || !pending(*this)) return;
    liftedForPicture_ = true;
    transform().setPosition(rest_ + fromOffset);
}

engine::Routine MoveMe::MovePanel() {
    rest_ = transform().position();
    co_await engine::EndOfFrame{};
    if (liftedForPicture_) transform().setPosition(rest_);
    liftedForPicture_ = false;
    // One frame for whatever starts the level before its intro.
    co_await engine::NextFrame{};
    if (!pending(*this)) {
        transform().setPosition(rest_);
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
