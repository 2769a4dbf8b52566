/*
 * Creates the piece from a long run and fires its wave along two paths that meet in doPower6Match.
 * performPower fires at once from the given cell, while powerMatched starts a routine that merges
 * the two pieces, waits for the switch to finish and fires from the second position.
 */
#include "kinds/pieces/SpecialSix.hpp"

#include "board/Board.hpp"
#include "board/BoardFx.hpp"
#include "board/GameManager.hpp"
#include "kinds/KindSkins.hpp"
#include "kinds/pieces/PowerSweeps.hpp"
#include "kinds/pieces/SpecialGoals.hpp"

namespace game {

SpecialSix::SpecialSix() {
    skin = skins::one("pieces", "six_match");
    isSpecial = true;
    scorePerCube = 60; // every cell its run, power or combination clears
}

bool SpecialSix::matchConditions(int xPos, int yPos, std::vector<Board*>& X, std::vector<Board*>& Y, std::vector<Board*>& TRBL,
                                 std::vector<Board*>& TLBR) {
    bool six = false;
    // Each direction is judged alone: five linked cells plus the centre make a run of six, while
    // four in X and four in Y do not qualify.
    for (const auto* list : {&X, &Y, &TRBL, &TLBR})
        if (list->size() >= 5) six = true;
    GameManager* g = gm();
    Board* centre = g ? g->board(xPos, yPos) : nullptr;
    if (!six || !centre) return false;
    centre->convertToSpecial(this, 0);
    centre->panelHit();
    g->lockJustCreated(xPos, yPos, 0.3f);
    return true;
}

bool SpecialSix::performPower(const CellRef& arrayRef) {
    doPower6Match(arrayRef);
    return false;
}

void SpecialSix::doPower6Match(const CellRef& pos) {
    GameManager* g = gm();
    if (!g || !g->board(pos[0], pos[1])) return;
    BoardFx::playSound(g, "bombSoundFx");
    BoardFx::doAnim(g, animType::BOMB, pos[0], pos[1]);
    // The piece's own cell is handed over first through the marked call, before the wave reaches
    // that same cell with a delay of 0.
    g->destroyInTimeMarked(pos, 0, waveScore);
    special::diamondWave(g, pos, waveScore);
}

bool SpecialSix::powerMatched(int posX1, int posY1, int posX2, int posY2, bool execute, PieceDefinition*,
                              PieceDefinition* otherPd) {
    // A missing or indestructible partner is refused before anything starts. With execute false
    // the answer is the same, but the board is left alone.
    if (!otherPd || !otherPd->isDestructible) return false;
    if (execute) startRoutine(doPower6Merge(posX1, posY1, posX2, posY2));
    return true;
}

engine::Routine SpecialSix::doPower6Merge(int posX1, int posY1, int posX2, int posY2) {
    GameManager* g = gm();
    if (!g) co_return;
    g->mergePieces(posX1, posY1, posX2, posY2, false);
    co_await engine::WaitForSeconds(g->gemSwitchSpeed);
    // The manager read before the wait is not used again: doPower6Match looks it up afresh and
    // returns if the level or the cell is gone.
    doPower6Match({posX2, posY2});
}

void SpecialSix::onPieceDestroyed(GamePiece* gp) { special::removeObject(gp); }
void SpecialSix::onPieceDestroyed(GamePiece* gp, float) { special::removeObject(gp); }
void SpecialSix::onPieceDestroyed_sign(GamePiece* gp) { special::removeObject(gp); }

} // namespace game
