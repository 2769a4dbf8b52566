/*
 * Turns crossing runs into a bomb and plays out its blasts, alone or merged with a striped piece
 * or another bomb. matchConditions makes the piece; performPower and powerMatched settle the goal
 * count and start routines that mark the pieces for destruction before calling doBombPower. Bombs
 * that blast twice are followed by piece rather than by cell, because the board may move between
 * the blasts. The merge routines fetch the game manager again after waiting, since the level may
 * be gone by then.
 */
#include "kinds/pieces/BombPiece.hpp"

#include "board/Board.hpp"
#include "board/BoardFx.hpp"
#include "board/GameManager.hpp"
#include "board/GamePiece.hpp"
#include "board/KindIs.hpp"
#include "board/PieceTracker.hpp"
#include "board/RunningLevel.hpp"
#include "kinds/GoalBoard.hpp"
#include "kinds/KindSkins.hpp"
#include "kinds/pieces/PowerSweeps.hpp"
#include "kinds/pieces/SpecialGoals.hpp"
#include "kinds/pieces/StripedPiece.hpp"
#include "platform/render/Camera.hpp"
#include "platform/tween/Tween.hpp"

namespace game {

namespace {

// Callers mark the piece for destruction first, so its tracker is not switched back on here. A
// piece without an object or tracker is left as it is.
void lockInput(const std::shared_ptr<GamePiece>& p) {
    if (!p || !p->thisPiece) return;
    if (auto* t = p->thisPiece->getComponent<PieceTracker>()) t->setEnabled(false);
}

// The cell holding the piece now, or null once it has left the board.
Board* cellOf(const std::shared_ptr<GamePiece>& p) { return p && p->master && p->master->piece() == p ? p->master : nullptr; }

} // namespace

BombPiece::BombPiece() {
    BoomMergeEffect = special::defaultMergeEffects();
    skin = skins::perColour("pieces", "bomb_");
    isSpecial = true;
    joinsRuns = true; // it keeps the colour of the run that made it
    scorePerCube = 60; // every cell its run, power or combination clears
}

bool BombPiece::matchConditions(int xPos, int yPos, std::vector<Board*>& X, std::vector<Board*>& Y, std::vector<Board*>& TRBL,
                                std::vector<Board*>& TLBR) {
    int axes = 0;
    // The lists leave out the centre cell, so two entries mean a run of three. X and Y with 2 each
    // give two axes and a bomb; X with 3 and Y with 1 give one axis and none.
    for (const auto* list : {&X, &Y, &TRBL, &TLBR})
        if (list->size() > 1) ++axes;
    GameManager* g = gm();
    Board* centre = g ? g->board(xPos, yPos) : nullptr;
    // Nothing has changed on the board up to here, so a refusal leaves the runs as they were.
    if (axes < 2 || !centre) return false;
    centre->convertToSpecial(this);
    centre->panelHit();
    special::flyMergeEffects(BoomMergeEffect, X, centre, 0.7f);
    special::flyMergeEffects(BoomMergeEffect, Y, centre, 0.4f);
    g->lockJustCreated(xPos, yPos, 0.3f);
    return true;
}

bool BombPiece::performPower(const CellRef& arrayRef) {
    // Counted here, once per bomb, and not in doBombPower, which runs twice for the same bomb.
    if (GoalBoard* w = GoalBoard::ofRunningLevel()) w->SpecialBoomNeed -= 1;
    startRoutine(newDoBombPower(arrayRef));
    return false;
}

engine::Routine BombPiece::newDoBombPower(CellRef arrayRef) {
    GameManager* g = gm();
    Board* cell = g ? g->board(arrayRef[0], arrayRef[1]) : nullptr;
    if (!cell) co_return;
    const std::shared_ptr<GamePiece> thisGp = cell->piece();
    // The mark runs out 0.1 s after the second blast at 2 s, so the bomb is still on the board
    // when cellOf looks for it. A shorter time would lose the second blast.
    g->destroyInTimeMarked(arrayRef, 2.1f, scorePerCube);
    lockInput(thisGp);
    doBombPower(arrayRef, 1);
    co_await engine::WaitForSeconds(2);
    if (Board* now = cellOf(thisGp)) doBombPower(now->arrayRef, 1);
}

void BombPiece::shake() {
    GMPanel = gameObject();
    // Pieces are children of the holder, and a fall that ends mid-shake
    // would keep the shaken offset; the camera gives the same jolt safely.
    engine::Camera* cam = engine::Camera::main();
    if (!GMPanel || !cam) return;
    engine::Tween::shakePosition(cam->gameObject(), engine::TweenArgs().amount({0, 0.5f, 0}).time(0.8f));
}

void BombPiece::doBombPower(const CellRef& arrayRef, int radius) {
    GameManager* g = gm();
    if (!g || !g->board(arrayRef[0], arrayRef[1])) return;
    BoardFx::doAnim(g, animType::BOMB, arrayRef[0], arrayRef[1]);
    startRoutine(doBombPowerDelayTime(0, true));
    BoardFx::playSound(g, "bombSoundFx");
    shake();
    // The ring starts at distance 1, so the bomb's own cell is not hit; the bomb goes by the mark
    // its caller set. A flower cell hands its hit to the cell highestOtherFlower picks.
    for (Board* cell : g->getBoardsFromDistance(arrayRef, 1, radius)) {
        Board* target = special::isFlowerCell(cell) ? special::highestOtherFlower(cell) : cell;
        g->destroyInTime(target, 0.1f, scorePerCube);
    }
    // Undoes the hold started above. Without it the cells would stay marked as falling and the
    // board could not settle.
    startRoutine(doBombPowerDelayTime(0.3f, false));
}

bool BombPiece::powerMatched(const CellRef& posA, const CellRef& posB, bool execute, GamePiece* thisGp, GamePiece* otherGp) {
    if (!otherGp || !otherGp->pd || !thisGp) return false;
    const bool striped = special::isStriped(otherGp->pd);
    const bool bomb = isKind<BombPiece>(otherGp->pd);
    if (!striped && !bomb) return false;
    // With execute false this only answers whether the two pieces combine; goals and board stay
    // untouched.
    if (!execute) return true;
    GoalBoard* w = GoalBoard::ofRunningLevel();
    if (striped) {
        if (w) w->SpecialBoomNeed -= 1;
        startRoutine(doPowerMergeX(posA, posB, 1));
    } else {
        if (w) w->SpecialBoomNeed -= 2;
        // The routine outlives this call, so it takes shared ownership of both pieces instead of
        // the raw pointers.
        startRoutine(doPowerMergeXX(posA, posB, 2, thisGp->shared_from_this(), otherGp->shared_from_this()));
    }
    return true;
}

void BombPiece::line(Board* at, BoardDirection dir) {
    special::sweep(gm(), at, dir, scorePerCube, special::FlowerRule::None, true);
}

engine::Routine BombPiece::doPowerMergeX(CellRef posA, CellRef posB, int radius) {
    GameManager* g = gm();
    if (!g) co_return;
    g->mergePieces(posA, posB, false);
    // Lets the swap movement finish, so that the blast and the lines start from posB with the
    // pieces merged.
    co_await engine::WaitForSeconds(g->gemSwitchSpeed);
    if (!(g = gm())) co_return;
    Board* b = g->board(posB[0], posB[1]);
    g->destroyInTimeMarked(posA, 0.1f, scorePerCube);
    g->destroyInTimeMarked(posB, 0.1f, scorePerCube);
    doBombPower(posB, radius);
    BoardFx::playSound(g, "arrowSoundFx");
    BoardFx::doAnim(g, animType::ARROWV, posB[0], posB[1]);
    line(b, BoardDirection::Top);
    line(b, BoardDirection::Bottom);
    if (g->boardType == BoardType::Hexagon) {
        BoardFx::doAnim(g, animType::ARROWTLBR, posB[0], posB[1]);
        BoardFx::doAnim(g, animType::ARROWTRBL, posB[0], posB[1]);
        for (BoardDirection d : {BoardDirection::TopLeft, BoardDirection::TopRight, BoardDirection::BottomLeft,
                                 BoardDirection::BottomRight})
            line(b, d);
        co_return;
    }
    BoardFx::doAnim(g, animType::ARROWVH, posB[0], posB[1]);
    line(b, BoardDirection::Left);
    line(b, BoardDirection::Right);
    // The neighbours add the outer rows, and the next loop the outer columns. A missing neighbour
    // is skipped: in the top row only two rows are cleared, while the three columns remain if both
    // sides exist.
    for (Board* n : {b->top, b->bottom}) {
        if (!n) continue;
        BoardFx::doAnim(g, animType::ARROWH, n->x(), n->y());
        line(n, BoardDirection::Left);
        line(n, BoardDirection::Right);
    }
    for (Board* n : {b->left, b->right}) {
        if (!n) continue;
        BoardFx::doAnim(g, animType::ARROWV, n->x(), n->y());
        line(n, BoardDirection::Top);
        line(n, BoardDirection::Bottom);
    }
}

engine::Routine BombPiece::doPowerMergeXX(CellRef posA, CellRef posB, int radius, std::shared_ptr<GamePiece> thisGp,
                                          std::shared_ptr<GamePiece> otherGp) {
    GameManager* g = gm();
    if (!g) co_return;
    g->mergePieces(posA, posB, true);
    co_await engine::WaitForSeconds(g->gemSwitchSpeed);
    if (!(g = gm())) co_return;
    g->destroyInTimeMarked(posA, 2.1f, scorePerCube);
    g->destroyInTimeMarked(posB, 2.1f, scorePerCube);
    // Both pieces pulse from this one scale: at 1 they swing between 1 and 1.45 in x and y, half a
    // second each way, with z unchanged.
    const engine::Vec3 base = thisGp->thisPiece ? thisGp->thisPiece->transform().localScale() : engine::Vec3{1, 1, 1};
    for (const auto& p : {thisGp, otherGp})
        if (p->thisPiece)
            engine::Tween::scale(p->thisPiece.get(), {base.x * 1.45f, base.y * 1.45f, base.z}, 0.5f).setLoopPingPong();
    lockInput(thisGp);
    lockInput(otherGp);
    doBombPower(posA, radius);
    doBombPower(posB, radius);
    co_await engine::WaitForSeconds(2);
    if (!gm()) co_return;
    // Each bomb is looked up separately, so one that has already left the board does not stop the
    // other's second blast.
    if (Board* at = cellOf(thisGp)) doBombPower(at->arrayRef, 1);
    if (Board* at = cellOf(otherGp)) doBombPower(at->arrayRef, 1);
}

void BombPiece::onPieceDestroyed(GamePiece* gp) { onPieceDestroyed(gp, 0.0f); }

void BombPiece::onPieceDestroyed(GamePiece* gp, float waittime) {
    // Counting comes before removal, while the piece still has its object.
    if (GoalBoard* w = GoalBoard::ofRunningLevel()) special::countSpecialGoal(gp, 11, w->isCollectSpecialBoom, w->isGetTypesGame, waittime);
    special::removeObject(gp);
}

// This way out removes the object without counting towards the special goal.
void BombPiece::onPieceDestroyed_sign(GamePiece* gp) { special::removeObject(gp); }

} // namespace game
