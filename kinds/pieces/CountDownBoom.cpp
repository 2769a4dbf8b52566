/*
 * Keeps the remaining moves of each countdown bomb and sets off those that run out. Counts sit in
 * one list keyed by weak pointer, added when a piece is created and dropped when it is destroyed
 * or fires; the label is written from them and never read back. The move that brings a count to 0
 * detaches the bomb's object, tells the goal model and flies the object off to the pool.
 */
#include "kinds/pieces/CountDownBoom.hpp"

#include <algorithm>
#include <string>

#include "board/Board.hpp"
#include "board/BoardFx.hpp"
#include "board/GameManager.hpp"
#include "board/GamePiece.hpp"
#include "board/RunningLevel.hpp"
#include "kinds/GoalBoard.hpp"
#include "kinds/pieces/ObstaclePieceSupport.hpp"
#include "platform/render/TextMesh.hpp"
#include "platform/tween/Tween.hpp"

namespace game {

// Clears out entries of dead pieces first. The returned pointer holds only until the list changes
// again, so don't keep it across another lookup, an insertion or forget.
CountDownBoom::Count* CountDownBoom::countOf(const GamePiece* gp) {
    counts_.erase(std::remove_if(counts_.begin(), counts_.end(), [](const Count& c) { return c.piece.expired(); }), counts_.end());
    for (Count& c : counts_)
        if (c.piece.lock().get() == gp) return &c;
    return nullptr;
}

void CountDownBoom::forget(const GamePiece* gp) {
    counts_.erase(std::remove_if(counts_.begin(), counts_.end(),
                                 [gp](const Count& c) { return c.piece.expired() || c.piece.lock().get() == gp; }),
                  counts_.end());
}

void CountDownBoom::show(GamePiece* gp, int left) {
    engine::SceneObject* label = gp && gp->thisPiece ? gp->thisPiece->findChild(labelName) : nullptr;
    countdownText = label ? label->getComponent<engine::TextMesh>() : nullptr;
    if (countdownText) countdownText->setText(std::to_string(left));
}

// A piece dressed again (a new object for the same bomb) keeps its count.
void CountDownBoom::onPieceCreated(GamePiece* gp) {
    if (!gp) return;
    Count* c = countOf(gp);
    if (!c) {
        GoalBoard* goals = obstacle::goals();
        // A new bomb starts at BoomMoves, or at 10 when there is no goal model.
        counts_.push_back({gp->weak_from_this(), goals ? goals->BoomMoves : 10});
        c = &counts_.back();
    }
    show(gp, c->left);
}

void CountDownBoom::onPieceDestroyed(GamePiece* gp) { forget(gp); }
void CountDownBoom::onPieceDestroyed_sign(GamePiece* gp) { forget(gp); }

void CountDownBoom::onPieceDestroyed(GamePiece* gp, float) {
    forget(gp);
    if (gp && gp->master) BoardFx::doAnim(gm(), animType::COUNTDOWNMATCH, gp->master->x(), gp->master->y());
    obstacle::wakeBoard();
}

int CountDownBoom::movesLeft(const Board* board) const {
    if (!board || !board->isFilled() || board->pd() != this) return -1;
    for (const Count& c : counts_)
        if (c.piece.lock() == board->piece()) return c.left;
    return -1;
}

void CountDownBoom::onPlayerMove(Board* board) {
    if (!board || !board->isFilled() || board->pd() != this) return;
    GamePiece* gp = board->piece().get();
    Count* c = countOf(gp);
    // A count already at 0 is ignored, so a bomb fires once: 2 becomes 1, then 1 becomes 0 and it
    // goes off.
    if (!c || c->left <= 0) return;
    c->left -= 1;
    show(gp, c->left);
    if (c->left != 0 || !gp->thisPiece) return;
    // This erases the bomb's entry, so c must not be used after it.
    BoomFireEffect(board);
    if (GoalBoard* goals = obstacle::goals()) goals->CountDownBoomTrigger();
    BoardFx::doAnim(gm(), animType::COUNTDOWNBOOM, 0, 0);
    obstacle::wakeBoard();
}

void CountDownBoom::BoomFireEffect(Board* board) {
    if (!board || !board->isFilled() || !board->piece()->thisPiece) return;
    std::shared_ptr<GamePiece> bomb = board->piece();
    engine::SceneObject* flying = bomb->thisPiece.get();
    // The bomb leaves its cell now; its object is the flight's alone.
    bomb->thisPiece.reset();
    forget(bomb.get());
    bomb->removePiece();
    // Tweens still running on the object would pull against the flight.
    engine::Tween::cancelAll(flying);
    const float z = flying->transform().position().z;
    engine::Ref<engine::SceneObject> handle = flying;
    // A bomb at x 0, y 0 covers 15 units at speed 15, so about one second; bombs further out take
    // longer.
    engine::Tween::moveTo(flying, engine::TweenArgs()
                                      .position({0, 0, z - 15})
                                      .speed(15)
                                      .easing("easeInOutSine")
                                      .oncomplete([this, handle] { onCompelet(handle.get()); }));
    engine::Tween::scaleTo(flying, engine::TweenArgs().scale({10, 10, 1}).speed(15).easing("easeInOutSine"));
}

void CountDownBoom::onCompelet(engine::SceneObject* flying) {
    if (!flying) return;
    engine::Tween::cancelAll(flying);
    // The flight scaled the object up towards 10; it must go back to the pool at normal size for
    // its next user.
    flying->transform().setLocalScale({1, 1, 1});
    RunningLevel::despawn(flying, GamePiece::piecePoolName);
}

PieceDefinition* CountDownBoom::chanceToSpawnThis(int, int) {
    // A weighted spawn skips the goal model's check.
    if (weightedSpawn) return this;
    GoalBoard* goals = obstacle::goals();
    return goals && goals->canSpawnCountdownBoom() ? this : nullptr;
}

} // namespace game
