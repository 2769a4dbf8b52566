// Damage, destruction, conversion, reset and spawning of a cell's piece.
#include "board/Board.hpp"
#include "board/BoardPanel.hpp"
#include "board/GameManager.hpp"
#include "board/GamePiece.hpp"
#include "board/PanelDefinition.hpp"
#include "board/PieceTracker.hpp"
#include "board/SubBoardPanel.hpp"
#include "platform/tween/Tween.hpp"

namespace game {

// Every wall and the panel take the hit, even after one has already reported a change. The cell is
// put up for another match check only if at least one of them did.
void Board::panelHit() {
    bool hit = false;
    for (SubBoardPanel* w : allSubPanels)
        if (w && w->gotHit()) hit = true;
    if (panel && panel->gotHit()) hit = true;
    if (hit) isActive = true;
}

void Board::SplashDamage() {
    if (panel && panel->splashDamage()) isActive = true;
    // The piece is looked up after the panel has reacted, and its own reaction does not mark the
    // cell active here.
    if (isFilled()) pd()->splashDamage(this);
}

void Board::SplashDamageFromMatch(Board* matched) {
    if (panel && panel->splashDamageFromMatch(matched)) isActive = true;
    if (isFilled()) pd()->splashDamage(this);
}

// Uses piece_ without a test, so the caller must have made sure that the cell is filled.
void Board::destroyPiece(DestroyForm form, float waittime) {
    switch (form) {
    case DestroyForm::Plain: piece_->destroy(); break;
    case DestroyForm::Sign: piece_->destroy_sign(); break;
    case DestroyForm::Timed: piece_->destroy(waittime); break;
    }
}

void Board::destroyWithTests(DestroyForm form, float waittime, bool leaveFalling) {
    if ((isFilled() && piece_->justCreated) || !panel || !panel->isDestructible()) return;
    // An empty cell, or one whose piece is already marked, returns before panelHit, so its panel
    // and walls take no hit from this call.
    if (!isFilled() || piece_->markedForDestroy) return;
    std::shared_ptr<GamePiece> keep = piece_; // the hooks below may replace the cell's piece
    PieceDefinition* kind = keep->pd;
    // An indestructible piece stays and isFalling is left as it was, but the panel and walls are
    // still hit.
    if (kind->isDestructible) {
        // A true answer from performPower puts the destruction off: the piece stays, marked, and
        // the panel is not hit until destroyMarked finishes the job.
        if (kind->performPower(arrayRef)) keep->markedForDestroy = true;
        if (keep->markedForDestroy) return;
        kind->splashDamage(this);
        // If a hook has put another piece into the cell, the newcomer is spared.
        if (piece_ == keep && isFilled()) destroyPiece(form, waittime);
        isFalling = leaveFalling;
    }
    panelHit();
}

void Board::destroyBox() { destroyWithTests(DestroyForm::Plain, 0, false); }
void Board::destroyBox_sign() { destroyWithTests(DestroyForm::Sign, 0, false); }
// Leaves isFalling set, so matching and gravity pass over the cell until something else clears it.
void Board::destroyBoxHorizontal() { destroyWithTests(DestroyForm::Plain, 0, true); }
void Board::destroyBox(float waittime) { destroyWithTests(DestroyForm::Timed, waittime, false); }

// Skips the tests for a new piece, the panel and an indestructible kind, and deals no splash
// damage. Empty cells and marked pieces are still left alone.
void Board::forceDestroyBox() {
    if (!isFilled() || piece_->markedForDestroy) return;
    std::shared_ptr<GamePiece> keep = piece_;
    if (keep->pd->performPower(arrayRef)) keep->markedForDestroy = true;
    if (keep->markedForDestroy) return;
    if (piece_ == keep && isFilled()) keep->destroy();
    isFalling = false;
    panelHit();
}

void Board::destroyMarked() {
    if (piece_) {
        // The mark is taken off before destroy is called, and the power is not performed again. A
        // cell without a piece still passes the hit to its panel.
        piece_->markedForDestroy = false;
        piece_->destroy();
    }
    isFalling = false;
    panelHit();
}

void Board::convertToSpecial(PieceDefinition* newPd) {
    if (!piece_) return;
    // The power may replace the cell's piece, so the conversion holds on to the one it started
    // with. The power runs first, while that piece still has its old kind.
    std::shared_ptr<GamePiece> keep = piece_;
    if (keep->pd) keep->pd->performPower(arrayRef);
    keep->destroy();
    keep->specialMe(newPd);
}

void Board::convertToSpecial(PieceDefinition* newPd, int newSlotNum) {
    if (!piece_) return;
    std::shared_ptr<GamePiece> keep = piece_;
    if (keep->pd) keep->pd->performPower(arrayRef);
    keep->destroy();
    // Set before specialMe, so that the new slot number is in place when the piece takes its new
    // kind.
    keep->slotNum = newSlotNum;
    keep->specialMe(newPd);
}

void Board::convertToSpecialNoDestroy(PieceDefinition* newPd, int newSlotNum) {
    if (!piece_) return;
    // The old kind's power is not performed and destroy is not called; the piece is only removed
    // and given its new kind.
    piece_->removePiece();
    piece_->slotNum = newSlotNum;
    piece_->specialMe(newPd);
}

void Board::setSpecialPiece(PieceDefinition* newPd) {
    if (!pnd() || !pnd()->hasStartingPiece || !piece_ || !newPd) return;
    piece_->removePiece();
    // Only special kinds choose their own skin; for the others the slot number the piece already
    // has is kept.
    if (newPd->isSpecial) piece_->slotNum = newPd->skinToUseDuringSpawn(x(), y());
    piece_->pd = newPd;
}

void Board::reset(PieceDefinition* newPd, int skinNum) {
    if (!panel || !panel->isFillable()) return;
    if (!isFilled()) {
        setPiece(std::make_shared<GamePiece>(newPd, this, skinNum, position));
        piece_->init();
    } else {
        // A filled cell keeps its piece object and resets it; only an empty one gets a new object.
        piece_->resetMe(newPd, skinNum);
    }
    isFalling = false;
    isActive = true;
}

void Board::resetBoard(PieceDefinition* newPd, int skinNum) {
    if (!panel || !panel->isFillable()) return;
    reset(newPd, skinNum);
    // These must follow reset, which sets both flags the other way. The cell then stays out of
    // matching and gravity.
    isFalling = true;
    isActive = false;
}

void Board::spawnNew(PieceDefinition* newPd, engine::Vec3 pos, float dropSpeed, int skinNum) {
    // pos is subtracted from the cell's position: for a cell at (2,3), a pos of (0,-1) starts the
    // piece at (2,4), one unit above.
    setPiece(std::make_shared<GamePiece>(newPd, this, skinNum, position - pos));
    piece_->init();
    applyTweening(dropSpeed);
}

void Board::applyTweening(float dropSpeed) {
    engine::SceneObject* obj = piece_ ? piece_->thisPiece.get() : nullptr;
    if (!isFilled() || !obj) {
        // With nothing to move, the flag is dropped at once so that the cell does not stay
        // falling.
        isFalling = false;
        return;
    }
    // The stored position jumps to the target right away, while the scene object travels there.
    piece_->position = position;
    if (auto* t = obj->getComponent<PieceTracker>()) t->arrayRef = arrayRef;
    // Stops the curve started by applyTweeningAfterEffects, which would otherwise move the same
    // object at the same time.
    engine::Tween::cancel(piece_->extraEffectID);
    const engine::Vec3 at = obj->transform().position();
    // Keeps the object's own z, so the move does not change its depth.
    engine::Tween::move(obj, {position.x, position.y, at.z}, dropSpeed);
}

void Board::applyTweeningAfterEffects(float effectSpeed, const std::vector<engine::Vec3>& path) {
    engine::SceneObject* obj = piece_ ? piece_->thisPiece.get() : nullptr;
    // The curve takes exactly the first four points; a shorter path is refused and further points
    // are ignored.
    if (!isFilled() || !obj || path.size() < 4) {
        isFalling = false;
        return;
    }
    piece_->extraEffectID = engine::Tween::bezier(obj, path[0], path[1], path[2], path[3], effectSpeed).id();
}

void Board::spawnNewAppear(PieceDefinition* newPd, float appearSpeed, int skinNum) {
    setPiece(std::make_shared<GamePiece>(newPd, this, skinNum, position));
    piece_->init();
    engine::SceneObject* obj = piece_->thisPiece.get();
    if (!obj) return;
    engine::Tween::cancelAll(obj);
    // The full size is read before the scale is set to zero, and after cancelAll has stopped the
    // object's other tweens. Only x is read, so the piece grows to the same scale on all axes.
    const float full = obj->transform().localScale().x;
    obj->transform().setLocalScale({0, 0, 0});
    engine::Tween::value(obj, 0, full, appearSpeed, [](float v, const std::any& who) {
        // The pointer form of any_cast gives null when the type does not match, so the step is
        // then skipped instead of throwing.
        if (auto* const* o = std::any_cast<engine::SceneObject*>(&who)) appearTweeningSubFunction(v, *o);
    });
}

void Board::appearTweeningSubFunction(float val, engine::SceneObject* go) {
    if (go) go->transform().setLocalScale({val, val, val});
}

} // namespace game
