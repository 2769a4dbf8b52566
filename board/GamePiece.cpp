#include "board/GamePiece.hpp"

#include "board/Board.hpp"
#include "board/BoardFx.hpp"
#include "board/GameManager.hpp"
#include "board/PieceDefinition.hpp"
#include "board/PieceTracker.hpp"
#include "board/RunningLevel.hpp"
#include "platform/input/Collider2D.hpp"
#include "platform/tween/Tween.hpp"

namespace game {

GamePiece::GamePiece(PieceDefinition* newPd, Board* newMaster, int type, engine::Vec3 newPosition)
    : slotNum(type), master(newMaster), pd(newPd), position(newPosition) {}

void GamePiece::init() { dressMe(); }

void GamePiece::dressMe() {
    destroyCall();
    if (!pd) return;
    engine::SceneObject* holder = pd->gameObject();
    engine::SceneObject* obj = RunningLevel::spawn(pd->getSkin(slotNum), piecePoolName, position, holder);
    if (!obj) return;
    obj->setActive(true);
    thisPiece = obj;
    pd->onPieceCreated(this);
    if (!thisPiece) return; // the hook may have removed it
    obj->setParent(holder);
    obj->transform().setPosition(position);
    if (!obj->getComponent<engine::Collider2D>()) obj->addComponent<engine::BoxCollider2D>();
    RunningLevel::autoScalePadded(obj);
    pd->extraPiecePositioning(obj);
    auto* tracker = obj->getComponent<PieceTracker>();
    if (!tracker) tracker = obj->addComponent<PieceTracker>();
    if (master) tracker->arrayRef = master->arrayRef;
}

void GamePiece::quietObject() {
    engine::SceneObject* obj = thisPiece.get();
    if (!obj) return;
    if (auto* t = obj->getComponent<PieceTracker>()) t->setEnabled(true);
    engine::Tween::cancelAll(obj);
    obj->transform().setLocalScale({1, 1, 1});
}

void GamePiece::destroyCall() {
    engine::SceneObject* obj = thisPiece.get();
    if (!obj) {
        thisPiece.reset();
        return;
    }
    if (RunningLevel::isPooling()) quietObject();
    RunningLevel::despawn(obj, piecePoolName);
    thisPiece.reset();
}

void GamePiece::destroyWith(Hook hook, float waittime) {
    if (!pd) return;
    std::shared_ptr<GamePiece> self = shared_from_this(); // the hooks may drop the cell's hold on us
    PieceDefinition* kind = pd;
    GameManager* gm = RunningLevel::gm.get();
    // A special that stands in runs of its colour counts for that colour's goal as any piece of it.
    if (kind->standsInRuns() && gm && slotNum >= 0 && slotNum < int(gm->matchCount.size())) gm->matchCount[size_t(slotNum)] += 1;
    if (!kind->isSpecial) {
        if (RunningLevel::isPooling() && thisPiece) {
            quietObject();
            thisPiece->setActive(false);
        }
        kind->DelayDestroy(this);
    }
    switch (hook) {
    case Hook::Plain: kind->onPieceDestroyed(this); break;
    case Hook::Sign: kind->onPieceDestroyed_sign(this); break;
    case Hook::Timed: kind->onPieceDestroyed(this, waittime); break;
    }
    Board* at = master;
    pd = nullptr;
    // The cell is empty now: whatever cleared it (the match pass, a power, a
    // pop piece opening after the move), a board searched before is no more
    // settled, or a swap and the end of the level would be taken on its hole.
    if (gm && at) gm->notifyBoardHasChanged();
    if (at) BoardFx::doAnim(gm, animType::GLOBALDESTROY, at->x(), at->y());
}

void GamePiece::destroy() { destroyWith(Hook::Plain, 0); }
void GamePiece::destroy_sign() { destroyWith(Hook::Sign, 0); }
void GamePiece::destroy(float waittime) { destroyWith(Hook::Timed, waittime); }

void GamePiece::DestroyThisPiece() {
    if (pd) {
        if (thisPiece) thisPiece->setActive(true);
        return;
    }
    destroyCall();
}

void GamePiece::removePiece() {
    pd = nullptr;
    destroyCall();
}

void GamePiece::resetMe(PieceDefinition* pieceType, int skinNum) {
    if (!pd || slotNum == 7 || pd->ignoreReset) return;
    slotNum = skinNum;
    pd = pieceType;
    dressMe();
}

void GamePiece::specialMe(PieceDefinition* specialType) {
    pd = specialType;
    dressMe();
}

} // namespace game
