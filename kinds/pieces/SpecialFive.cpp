/*
 * Makes the colour bomb from a long run, fires it and carries out its swaps. A hit by another
 * power and a swap with a normal piece both end in specialFiveColored, which clears one colour. A
 * swap with a striped piece or a bomb converts the partner's colour and fires the converted pieces
 * one by one, and two colour bombs send a diamond wave over the board. The effects run as
 * routines, which hold the pieces they need by shared pointer and look the manager up again after
 * a wait, as the level may have ended.
 */
#include "kinds/pieces/SpecialFive.hpp"

#include "board/Board.hpp"
#include "board/BoardFx.hpp"
#include "board/BoardPanel.hpp"
#include "board/GameManager.hpp"
#include "board/GamePiece.hpp"
#include "board/KindIs.hpp"
#include "board/RunningLevel.hpp"
#include "kinds/GoalBoard.hpp"
#include "kinds/KindSkins.hpp"
#include "kinds/panels/FlowerPanel.hpp"
#include "kinds/panels/FrostPanel.hpp"
#include "kinds/panels/LockedPanel.hpp"
#include "kinds/panels/RandomMonsterPanel.hpp"
#include "kinds/pieces/BoardFreeze.hpp"
#include "kinds/pieces/BombPiece.hpp"
#include "kinds/pieces/HorizontalPiece.hpp"
#include "kinds/pieces/MoveUpMonster.hpp"
#include "kinds/pieces/NormalPiece.hpp"
#include "kinds/pieces/PopPieceOff.hpp"
#include "kinds/pieces/PowerSweeps.hpp"
#include "kinds/pieces/SpecialGoals.hpp"
#include "kinds/pieces/VerticalPiece.hpp"
#include "platform/core/Random.hpp"

namespace game {

namespace {

// The cell counts only when piece and cell point at each other. A record may still name a cell
// that has since taken another piece, and acting on that cell would hit the wrong one.
Board* cellOf(const std::shared_ptr<GamePiece>& p) { return p && p->master && p->master->piece() == p ? p->master : nullptr; }

engine::Vec3 tilePosition(Board* cell) {
    if (cell && cell->panel && cell->panel->defaultPanel) return cell->panel->defaultPanel->transform().position();
    return cell ? cell->position : engine::Vec3{};
}

} // namespace

SpecialFive::SpecialFive() {
    fiveMergeEffect = special::defaultMergeEffects();
    skin = skins::one("pieces", "colour_bomb");
    isSpecial = true;
    scorePerCube = 60; // every cell its run, power or combination clears
}

// Used both before and after the wait in specialFiveColored. Specials are left out even when their
// slot matches, and so are ordinary pieces under the four panels listed. The isFilled test has to
// stay ahead of the reads through pd() and piece().
bool SpecialFive::isColourTarget(const Board* cell, int c) {
    if (!cell || !cell->isFilled() || cell->pd()->isSpecial || cell->piece()->slotNum != c) return false;
    if (isAnyKind<PopPieceOff, MoveUpMonster>(cell->pd())) return false;
    return !isAnyKind<RandomMonsterPanel, FlowerPanel, LockedPanel, FrostPanel>(cell->pnd());
}

bool SpecialFive::matchConditions(int xPos, int yPos, std::vector<Board*>& X, std::vector<Board*>& Y, std::vector<Board*>& TRBL,
                                  std::vector<Board*>& TLBR) {
    bool five = false;
    // The lists leave out the centre, so four entries make a run of five. They are not added
    // together: two in X and two in Y do not qualify.
    for (const auto* list : {&X, &Y, &TRBL, &TLBR})
        if (list->size() >= 4) five = true;
    GameManager* g = gm();
    Board* centre = g ? g->board(xPos, yPos) : nullptr;
    if (!five || !centre) return false;
    BoardFx::playSound(g, "game_merge");
    centre->convertToSpecial(this, 0);
    centre->panelHit();
    special::flyMergeEffects(fiveMergeEffect, X, centre, 0.7f);
    special::flyMergeEffects(fiveMergeEffect, Y, centre, 0.4f);
    g->lockJustCreated(xPos, yPos, 0.3f);
    return true;
}

bool SpecialFive::performPower(const CellRef& arrayRef) {
    GameManager* g = gm();
    Board* cell = g ? g->board(arrayRef[0], arrayRef[1]) : nullptr;
    if (!cell) return false;
    if (GoalBoard* w = GoalBoard::ofRunningLevel()) w->SpecialRainbowNeed -= 1;
    // The upper bound is exclusive, so five active colours draw a slot from 0 to 4.
    const int colour = g->NumOfActiveType > 0 ? engine::Random::range(0, g->NumOfActiveType) : 0;
    // The destroy that reached the colour bomb removes it now, so the clearing
    // holds no piece of its own: a piece that falls into the cell meanwhile
    // must not be taken for it.
    startRoutine(specialFiveColored(arrayRef, cell, colour, 2.0f, true, nullptr));
    return false;
}

// Goes over the board twice: the first pass sends the glows and gathers the target objects, the
// second, after the delay, schedules the destroys. The second pass tests each cell afresh, so what
// stands there then decides, not what was gathered before.
engine::Routine SpecialFive::specialFiveColored(CellRef arrayRef, Board*, int slotNum, float delay, bool visuals,
                                                std::shared_ptr<GamePiece> own) {
    GameManager* g = gm();
    if (!g) co_return;
    // Set off by another power, the colour bomb has left the board already:
    // the board waits for its clearing all the same.
    const ClearingAhead ahead(g);
    if (visuals) {
        BoardFx::playSound(g, "matchFiveSoundFx");
        BoardFx::doAnim(g, animType::RAINBOW, arrayRef[0], arrayRef[1]);
        co_await engine::WaitForSeconds(0.5);
        if (!(g = gm())) co_return;
        // Only the swap with a normal piece passes its own record. Its object is hidden here,
        // while the piece itself stays until the marked destroy set in specialMergeFive.
        if (own && own->pd && own->thisPiece) own->thisPiece->setActive(false);
    }
    Board* centre = g->board(arrayRef[0], arrayRef[1]);
    const std::string effect = special::effectFor(fiveMergeEffect, slotNum);
    for (Board* cell : g->cells()) {
        if (!isColourTarget(cell, slotNum)) continue;
        // The glow has to be spawned first: it starts at the piece's object, which is moved onto
        // the centre's object just below.
        special::flyEffect(effect, cell->piece().get(), centre, 0.5f);
        GamePiece* target = cell->piece().get();
        if (target->thisPiece && centre->isFilled() && centre->piece()->thisPiece)
            target->thisPiece->transform().setPosition(centre->piece()->thisPiece->transform().position());
    }
    co_await engine::WaitForSeconds(delay);
    if (!(g = gm())) co_return;
    centre = g->board(arrayRef[0], arrayRef[1]);
    const engine::Vec3 flyFrom = tilePosition(centre);
    float wait = 0;
    for (Board* cell : g->cells()) {
        // Set on every cell, target or not, and taken back by the last step of this routine one
        // second later.
        cell->isFalling = true;
        if (!isColourTarget(cell, slotNum)) continue;
        g->destroyInTime(cell, wait, scorePerCube, flyFrom);
        // Spreads the hits out: the first target goes at once, the third between 0.2 and 0.6 s
        // later.
        wait += engine::Random::range(0.1f, 0.3f);
    }
    co_await engine::WaitForSeconds(1);
    special::setAllFalling(gm(), false);
}

// With execute false this only answers whether the pair combines and changes nothing. With execute
// true it also lowers the rainbow need, by 2 for two colour bombs since both are spent, and starts
// the matching routine.
bool SpecialFive::powerMatched(const CellRef& posA, const CellRef& posB, bool execute, GamePiece* thisGp, GamePiece* otherGp) {
    if (!thisGp || !otherGp || !otherGp->pd) return false;
    const PieceDefinition* partner = otherGp->pd;
    const bool normal = isKind<NormalPiece>(partner);
    const bool striped = special::isStriped(partner);
    const bool bomb = isKind<BombPiece>(partner);
    const bool five = isKind<SpecialFive>(partner);
    if (!normal && !striped && !bomb && !five) return false;
    if (!execute) return true;
    if (GoalBoard* w = GoalBoard::ofRunningLevel()) w->SpecialRainbowNeed -= five ? 2 : 1;
    // The routines wait through the swap, so they take shared ownership; a raw pointer could
    // outlive its record.
    auto self = thisGp->shared_from_this(), other = otherGp->shared_from_this();
    if (normal) startRoutine(specialMergeFive(posA, posB, self, other, 0));
    else if (striped) startRoutine(doPowerMergeFiveVH(posA, posB, self, other, 0.6f));
    else if (bomb) startRoutine(doPowerMergeFiveX(posA, posB, self, other, 0.6f));
    else startRoutine(doPowerMergeFiveFive(posA, posB, self, other));
    return true;
}

engine::Routine SpecialFive::specialMergeFive(CellRef posA, CellRef posB, std::shared_ptr<GamePiece> thisGp,
                                              std::shared_ptr<GamePiece> otherGp, float) {
    GameManager* g = gm();
    if (!g) co_return;
    // Read before the merge, so the colour does not depend on what the merge does to the partner.
    const int colour = otherGp->slotNum;
    g->mergePieces(posA, posB, false);
    co_await engine::WaitForSeconds(g->gemSwitchSpeed);
    if (!(g = gm())) co_return;
    Board* thisBd = cellOf(thisGp);
    // Reserved at once, so that neither the player nor another power can use
    // the colour bomb again while its clearing runs; it leaves with its targets.
    if (thisBd) g->destroyInTimeMarked(thisBd, 0.5f + 0.5f, scorePerCube);
    // The 0.5 s passed here and the 0.5 s animation wait inside the routine add up to the 1 s of
    // the marked destroy above, so the colour bomb leaves as the first target is hit. Change these
    // times together.
    startRoutine(specialFiveColored(posB, thisBd, colour, 0.5f, true, thisGp));
}

engine::Routine SpecialFive::doPowerMergeFiveVH(CellRef posA, CellRef posB, std::shared_ptr<GamePiece> thisGp,
                                                std::shared_ptr<GamePiece> otherGp, float delay) {
    // This is a plain function, not a routine, so the partner's slot is read at the call, before
    // any merging, and only the number travels on.
    return convertAndFire(posA, posB, std::move(thisGp), otherGp->slotNum, delay, false);
}

engine::Routine SpecialFive::doPowerMergeFiveX(CellRef posA, CellRef posB, std::shared_ptr<GamePiece> thisGp,
                                               std::shared_ptr<GamePiece> otherGp, float delay) {
    return convertAndFire(posA, posB, std::move(thisGp), otherGp->slotNum, delay, true);
}

// Converts the normal pieces of the partner's colour into bombs or striped pieces, waits for the
// delay so the change can be seen, then fires them in random order. The colour bomb itself is
// removed before the conversion starts.
engine::Routine SpecialFive::convertAndFire(CellRef posA, CellRef posB, std::shared_ptr<GamePiece> thisGp, int partnerSlot,
                                            float delay, bool toBomb) {
    GameManager* g = gm();
    if (!g) co_return;
    g->mergePieces(posA, posB, true);
    co_await engine::WaitForSeconds(g->gemSwitchSpeed);
    if (!(g = gm()) || !g->pieceManager) co_return;
    BoardFx::playSound(g, toBomb ? "bombSoundFx" : "specialMatchSoundFx");
    if (Board* at = cellOf(thisGp)) g->destroyInTimeMarked(at, 0, scorePerCube);

    PieceDefinition* bombKind = g->pieceManager->getComponent<BombPiece>();
    PieceDefinition* stripedKinds[2] = {g->pieceManager->getComponent<VerticalPiece>(),
                                        g->pieceManager->getComponent<HorizontalPiece>()};
    // Holds the records, not the cells, because pieces can move or be destroyed by each other's
    // power while the firing goes on.
    std::vector<std::shared_ptr<GamePiece>> toBeDestroyed;
    for (Board* cell : g->cells()) {
        // Only ordinary pieces: a goal piece re-dressed as a special would
        // stay listed by the goal model without its kind.
        if (!cell->isFilled() || !isKind<NormalPiece>(cell->pd()) || cell->piece()->slotNum != partnerSlot)
            continue;
        // Drawn per cell, so one swap gives a mix of vertical and horizontal pieces.
        PieceDefinition* kind = toBomb ? bombKind : stripedKinds[engine::Random::range(0, 2)];
        if (!kind) continue;
        cell->piece()->specialMe(kind);
        BoardFx::doAnim(g, toBomb ? animType::BOMB : animType::CONVERTSPEC, cell->x(), cell->y());
        toBeDestroyed.push_back(cell->piece());
    }
    co_await engine::WaitForSeconds(delay);

    while (!toBeDestroyed.empty()) {
        if (!gm()) co_return;
        const size_t pick = size_t(engine::Random::range(0, int(toBeDestroyed.size())));
        const std::shared_ptr<GamePiece> p = toBeDestroyed[pick];
        // A piece caught by an earlier blast, or changed to another kind, is dropped without a
        // pause. If two of five converted pieces go that way, only three waits of 0.2 s remain.
        const bool stillConverted = p->pd && (toBomb ? isKind<BombPiece>(p->pd) : special::isStriped(p->pd));
        Board* at = cellOf(p);
        if (!stillConverted || !at) {
            toBeDestroyed.erase(toBeDestroyed.begin() + std::ptrdiff_t(pick));
            continue;
        }
        at->destroyBox();
        co_await engine::WaitForSeconds(0.2);
        // The index is still valid after the wait, because the vector belongs to this routine and
        // nothing else changes it.
        toBeDestroyed.erase(toBeDestroyed.begin() + std::ptrdiff_t(pick));
    }
}

// Works from the two cells and needs neither record. Both cells are marked for destruction at
// once, then the wave spreads from posB, reaching a cell four steps away after 0.2 s.
engine::Routine SpecialFive::doPowerMergeFiveFive(CellRef posA, CellRef posB, std::shared_ptr<GamePiece>,
                                                  std::shared_ptr<GamePiece>) {
    GameManager* g = gm();
    if (!g) co_return;
    g->mergePieces(posA, posB, false);
    co_await engine::WaitForSeconds(g->gemSwitchSpeed);
    if (!(g = gm())) co_return;
    BoardFx::playSound(g, "bombSoundFx");
    BoardFx::doAnim(g, animType::BOMB, posB[0], posB[1]);
    g->destroyInTimeMarked(posA, 0, scorePerCube);
    g->destroyInTimeMarked(posB, 0, scorePerCube);
    special::diamondWave(g, posB, scorePerCube);
}

// Of the three destroy hooks only this one counts towards the special goal; the other two just
// remove the object.
void SpecialFive::onPieceDestroyed(GamePiece* gp) {
    if (GoalBoard* w = GoalBoard::ofRunningLevel()) special::countSpecialGoal(gp, 12, w->isCollectSpecialRainbow, false, 0);
    special::removeObject(gp);
}

void SpecialFive::onPieceDestroyed(GamePiece* gp, float) { special::removeObject(gp); }
void SpecialFive::onPieceDestroyed_sign(GamePiece* gp) { special::removeObject(gp); }

void SpecialFive::extraPiecePositioning(engine::SceneObject* thisPiece) {
    if (!thisPiece) return;
    engine::Vec3 p = thisPiece->transform().localPosition();
    // Lowers z by the object's own z scale: from z 0 with scale 1 it goes to -1. Each call shifts
    // it again, so call it once per object.
    p.z -= thisPiece->transform().localScale().z;
    thisPiece->transform().setLocalPosition(p);
}

} // namespace game
