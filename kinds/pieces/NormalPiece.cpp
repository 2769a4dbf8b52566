/*
 * Clears runs of plain pieces, counts destroyed ones towards the colour goals and offers this kind
 * to the refill. The weights are summed once in start, while each spawned piece draws its own
 * colour through SpawnWeights. The destroy hooks share countColourGoal and differ in whether a
 * fly-up is sent, how long it waits and whether the skip flags are cleared.
 */
#include "kinds/pieces/NormalPiece.hpp"

#include "board/Board.hpp"
#include "board/GameManager.hpp"
#include "board/GamePiece.hpp"
#include "kinds/GoalBoard.hpp"
#include "kinds/KindCatalog.hpp"
#include "kinds/KindSkins.hpp"

namespace game {

NormalPiece::NormalPiece() {
    skin = skins::perColour("pieces", "candy_");
    // These two skins come after the per-colour ones, so their indices depend on how many
    // perColour returns; keep the order.
    skin.push_back(KindCatalog::spritePath("pieces", "candy_egg"));
    skin.push_back(KindCatalog::spritePath("pieces", "candy_hatched"));
    scorePerCube = 20;
}

void NormalPiece::start() { computeTotalWeight(gm()); }

bool NormalPiece::matchConditions(int xPos, int yPos, std::vector<Board*>& X, std::vector<Board*>& Y,
                                  std::vector<Board*>& TRBL, std::vector<Board*>& TLBR) {
    // The lists leave out the centre, so two entries plus the centre make a run of three.
    if (X.size() < 2 && Y.size() < 2 && TRBL.size() < 2 && TLBR.size() < 2) return false;
    GameManager* g = gm();
    Board* centre = g ? g->board(xPos, yPos) : nullptr;
    if (!centre) return false;
    // The centre may be a special standing in the run: it fires, and leaves no sauce.
    const int slot = centre->piece() && centre->pd() == this ? centre->piece()->slotNum : -1;
    // The slot is read before this call because the call destroys the piece it is read from. A
    // centre of another kind gave -1, which can never pass the test for 6 below.
    centre->destroyBox(0.0f);
    if (slot == 6) {
        centre->spawnNewAppear(this, 0.1f, 7);
        g->DotCheckGravity = false;
        g->DotCheckBoard = false;
    }
    return true;
}

void NormalPiece::countColourGoal(GamePiece* gp, bool flyUp, float wait) {
    GameManager* g = gm();
    if (!g || !gp) return;
    auto* goals = g->getComponent<GoalBoard>();
    if (!goals || !goals->isGetTypesGame) return;
    // The loop does not stop at the first match: with a slotList of 2, 2, 4, a piece of slot 2
    // counts twice and sends two fly-ups.
    for (int slot : g->slotList) {
        if (slot != gp->slotNum) continue;
        g->events().goalItemCollected();
        if (flyUp) {
            const engine::Vec3 at = gp->thisPiece ? gp->thisPiece->transform().position() : gp->position;
            g->PieceFlyup(1, at, gp->slotNum, wait);
        }
    }
}

void NormalPiece::onPieceDestroyed(GamePiece* gp) {
    if (GameManager* g = gm()) g->DotCheckGravity = g->DotCheckBoard = false;
    countColourGoal(gp, true, 0);
}

void NormalPiece::onPieceDestroyed_sign(GamePiece* gp) {
    if (GameManager* g = gm()) g->DotCheckGravity = g->DotCheckBoard = false;
    countColourGoal(gp, false, 0);
}

void NormalPiece::onPieceDestroyed(GamePiece* gp, float waittime) { countColourGoal(gp, true, waittime); }

PieceDefinition* NormalPiece::chanceToSpawnThis(int, int) {
    GameManager* g = gm();
    if (weightedSpawn && g && g->gameState != GameState::GameFinalizing) return this;
    return nullptr;
}

int NormalPiece::skinToUseDuringSpawn(int, int) { return drawColour(gm()); }

} // namespace game
