/*
 * Carries a striped piece from creation through firing to removal, and leaves to the derived kind
 * which runs it accepts and which lines it clears. Single powers and combinations both reach the
 * board through doLinePower, for which the line helpers at the end are the building blocks.
 * SpecialHVNeed drops when a power fires, whereas the goal count and fly-up wait until the piece
 * is destroyed.
 */
#include "kinds/pieces/StripedPiece.hpp"

#include "board/Board.hpp"
#include "board/BoardFx.hpp"
#include "board/GameManager.hpp"
#include "board/GamePiece.hpp"
#include "board/KindIs.hpp"
#include "board/RunningLevel.hpp"
#include "kinds/GoalBoard.hpp"
#include "kinds/KindSkins.hpp"
#include "kinds/pieces/BoardFreeze.hpp"
#include "kinds/pieces/HorizontalPiece.hpp"
#include "kinds/pieces/PowerSweeps.hpp"
#include "kinds/pieces/SpecialGoals.hpp"
#include "kinds/pieces/VerticalPiece.hpp"

namespace game {

bool special::isStriped(const PieceDefinition* pd) { return isAnyKind<HorizontalPiece, VerticalPiece>(pd); }

StripedPiece::StripedPiece(const std::string& skinPrefix) {
    skin = skins::perColour("pieces", skinPrefix);
    isSpecial = true;
    joinsRuns = true; // it keeps the colour of the run that made it
    scorePerCube = 60; // every cell its run, power or combination clears
}

bool StripedPiece::matchConditions(int xPos, int yPos, std::vector<Board*>& X, std::vector<Board*>& Y,
                                   std::vector<Board*>& TRBL, std::vector<Board*>& TLBR) {
    GameManager* g = gm();
    Board* centre = g ? g->board(xPos, yPos) : nullptr;
    // The runs are judged before anything changes, so a refusal leaves the cell as it was for
    // another kind to try.
    if (!centre || !acceptsRuns(X, Y, TRBL, TLBR)) return false;
    centre->convertToSpecial(this);
    centre->panelHit();
    // This runs after the conversion, so the centre now holds a special and flies no glow even if
    // mergeList contains it.
    special::flyMergeEffects(mergeEffects(), mergeList(X, Y), centre, 0.4f);
    g->lockJustCreated(xPos, yPos, 0.3f);
    noteCreatedAt(xPos, yPos);
    startRoutine(playEffect(xPos, yPos));
    BoardFx::playSound(g, "game_merge");
    return true;
}

engine::Routine StripedPiece::playEffect(int x, int y) {
    // Waits as long as the 0.3 s given to lockJustCreated, then looks the level up afresh.
    co_await engine::WaitForSeconds(0.3);
    BoardFx::doAnim(gm(), animType::STRIPEDMADE, x, y);
}

bool StripedPiece::performPower(const CellRef& arrayRef) {
    if (GoalBoard* goals = GoalBoard::ofRunningLevel()) goals->SpecialHVNeed -= 1;
    doLinePower(arrayRef);
    return false;
}

bool StripedPiece::powerMatched(const CellRef& posA, const CellRef& posB, bool execute, GamePiece* thisGp,
                                GamePiece* otherGp) {
    if (!otherGp || !special::isStriped(otherGp->pd)) return false;
    if (!execute) return true;
    // The combination calls the line methods directly and never goes through performPower, so both
    // uses are deducted here.
    if (GoalBoard* goals = GoalBoard::ofRunningLevel()) goals->SpecialHVNeed -= 2;
    // The cells are read now, before the merge and the wait, so the routine does not depend on
    // pieces that may be gone when it resumes.
    startRoutine(doPowerMergeHV(posA, posB, thisGp ? thisGp->master : nullptr, otherGp->master));
    return true;
}

engine::Routine StripedPiece::doPowerMergeHV(CellRef posA, CellRef posB, Board* thisBd, Board* otherBd) {
    GameManager* g = gm();
    if (!g) co_return;
    g->mergePieces(posA, posB, false);
    co_await engine::WaitForSeconds(g->gemSwitchSpeed);
    // The level can end during the wait, so the manager is read again before either cell pointer
    // is touched.
    if (!(g = gm())) co_return;
    // The cells of both swapped pieces are hit at 0.1 s, while the lines through posB start with a
    // delay of 0 at their nearest cells.
    if (thisBd) g->destroyInTimeMarked(thisBd, 0.1f, scorePerCube);
    if (otherBd) g->destroyInTimeMarked(otherBd, 0.1f, scorePerCube);
    BoardFx::playSound(g, "arrowSoundFx");
    doLinePower(posB);
    doCrossingLine(posB);
}

void StripedPiece::onPieceDestroyed(GamePiece* gp) { onPieceDestroyed(gp, 0.0f); }

void StripedPiece::onPieceDestroyed(GamePiece* gp, float waittime) {
    GoalBoard* goals = GoalBoard::ofRunningLevel();
    // Counting precedes removal because the fly-up starts from the object's position. waittime
    // holds back only the colour fly-up; the counts and the other fly-up do not wait.
    if (goals) special::countSpecialGoal(gp, 10, goals->isCollectSpecialHV, goals->isGetTypesGame, waittime);
    special::removeObject(gp);
}

// Removes the object without counting any goal.
void StripedPiece::onPieceDestroyed_sign(GamePiece* gp) { special::removeObject(gp); }

// --- sweeps

void StripedPiece::rowLine(const CellRef& at) {
    GameManager* g = gm();
    // The sweeps begin with the neighbours of this cell, so hitting the cell itself is left to the
    // caller.
    Board* from = g ? g->board(at[0], at[1]) : nullptr;
    if (!from) return;
    BoardFx::doAnim(g, animType::ARROWH, at[0], at[1]);
    special::sweep(g, from, BoardDirection::Left, scorePerCube, special::FlowerRule::Row, false);
    special::sweep(g, from, BoardDirection::Right, scorePerCube, special::FlowerRule::Row, false);
}

void StripedPiece::columnLine(const CellRef& at) {
    GameManager* g = gm();
    Board* from = g ? g->board(at[0], at[1]) : nullptr;
    if (!from) return;
    BoardFx::doAnim(g, animType::ARROWV, at[0], at[1]);
    // Both directions share this pointer, so the column's flowers take one hit between them: with
    // one at row 8 above and one at row 1 below, only row 8 is hit.
    Board* flower = nullptr;
    special::sweep(g, from, BoardDirection::Top, scorePerCube, special::FlowerRule::Column, false, &flower);
    special::sweep(g, from, BoardDirection::Bottom, scorePerCube, special::FlowerRule::Column, false, &flower);
    special::hitColumnFlower(g, flower, scorePerCube);
}

void StripedPiece::diagonalLines(const CellRef& at) {
    GameManager* g = gm();
    Board* from = g ? g->board(at[0], at[1]) : nullptr;
    if (!from) return;
    BoardFx::doAnim(g, animType::ARROWTLBR, at[0], at[1]);
    BoardFx::doAnim(g, animType::ARROWTRBL, at[0], at[1]);
    // No flower rule applies on diagonals, so a flower cell is hit in place like its neighbours.
    for (BoardDirection d : {BoardDirection::TopLeft, BoardDirection::TopRight, BoardDirection::BottomLeft,
                             BoardDirection::BottomRight})
        special::sweep(g, from, d, scorePerCube, special::FlowerRule::None, false);
}

void StripedPiece::freezeAround(const std::function<void()>& sweep) {
    // Even a wait of 0 resumes on the next frame, so the sweep is queued before the cells are
    // held. The release is timed from this call and not from the last hit: a line of eight cells
    // still has hits due at 0.6 and 0.7 s, after the hold has ended.
    startRoutine(special::freezeBoard(0, true));
    sweep();
    startRoutine(special::freezeBoard(0.5f, false));
}

} // namespace game
