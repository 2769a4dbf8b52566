#include "level/MoveMe.hpp"

#include <cmath>

#include "board/BoardEvents.hpp"
#include "board/GameManager.hpp"
#include "board/RunningLevel.hpp"
#include "level/GameUIManager.hpp"
#include "level/WinningConditions.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Graphics.hpp"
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
    if (moving_) drawAtRestShifted();
    if (!liftDue_) return;
    liftDue_ = false;
    if (arrived_ || !pending(*this)) return;
    liftedForPicture_ = true;
    transform().setPosition(rest_ + fromOffset);
}

// Each edge of a cell or piece snaps to the nearest pixel on its own: the
// board drawn where the tween has it, a part of a pixel off the grid, would
// show a piece a pixel taller or shorter now and then and shimmer as it
// slides. The draw sees it in its place instead, moved by the whole pixels
// nearest the tween's, so every picture on it is drawn as at rest (and the
// renderer can move the last frame's pixels of it instead of drawing it
// again); the tween's position is back once the picture is made.
void MoveMe::drawAtRestShifted() {
    engine::Camera* camera = engine::Camera::forLayer(gameObject()->layer());
    if (!camera) return;
    engine::Graphics& graphics = engine::Graphics::get();
    auto output = [&](engine::Vec3 world) {
        const engine::Vec3 s = camera->worldToScreenPoint(world);
        return graphics.screenToOutput({s.x, s.y});
    };
    tweenAt_ = transform().position();
    const engine::Vec2 moved = output(tweenAt_) - output(rest_);
    transform().setPosition(rest_);
    drawnAtRest_ = true;
    graphics.drawShifted(*gameObject(), {std::round(moved.x), std::round(moved.y)});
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
    while (!arrived_) {
        co_await engine::EndOfFrame{};
        if (drawnAtRest_) transform().setPosition(tweenAt_);
        drawnAtRest_ = false;
    }
}

void MoveMe::move() {
    moving_ = true;
    engine::Tween::moveTo(gameObject(),
                          engine::TweenArgs().position(rest_).time(moveSeconds).easing("easeOutBack").oncomplete("onCompelet"));
}

void MoveMe::onCompelet() {
    moving_ = false;
    if (arrived_) return;
    arrived_ = true;
    if (wc && wc->BossPanelobj) wc->BossPanelobj->setActive(true);
    if (!gum) return;
    gum->startGame();
    if (WinningConditions* running = WinningConditions::running.get()) running->showBloodBar();
    if (TutorialHooks::introEnded) TutorialHooks::introEnded();
}

} // namespace game
