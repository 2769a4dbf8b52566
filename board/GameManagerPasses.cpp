// The match pass, match acceptance, combo, scoring, splash and the
// bookkeeping of a player move.
#include "board/Board.hpp"
#include "board/BoardFx.hpp"
#include "board/BoardPanel.hpp"
#include "board/GameManager.hpp"
#include "board/GamePiece.hpp"
#include "board/PanelDefinition.hpp"
#include "board/PieceDefinition.hpp"
#include "board/BoardRelay.hpp"
#include "board/RunningLevel.hpp"
#include "board/SubBoardPanel.hpp"

namespace game {

// Goes through the piece types from the last to the first. DotCheckBoard is set up front and
// cleared by any checkPattern that answers false, so boardCheckLooper runs another pass.
void GameManager::boardChecker() {
    DotCheckBoard = true;
    for (int k = int(pieceTypes.size()) - 1; k >= 0; --k)
        for (Board* b : cells()) {
            if (b->isFilled() && !b->isFalling && b->isActive)
                if (!pieceTypes[size_t(k)]->checkPattern(b->x(), b->y(), k)) DotCheckBoard = false;
            // Cleared in the last round, because the types tested before it still need the flag.
            if (k == 0) b->isActive = false;
        }
}

// True means that nothing matched, false that a match was accepted and carried out.
bool GameManager::validateMatch(int checkNum, int xPos, int yPos, std::vector<Board*>& X, std::vector<Board*>& Y,
                                std::vector<Board*>& TRBL, std::vector<Board*>& TLBR) {
    if (checkNum < 0 || checkNum >= int(pieceTypes.size())) return true;
    PieceDefinition* kind = pieceTypes[size_t(checkNum)];
    if (!kind->matchConditions(xPos, yPos, X, Y, TRBL, TLBR)) return true;
    const int s = kind->scorePerCube;
    // Raised before any scoring, so the match is already paid with its own combo step.
    increaseCombo();
    increaseScore(s, xPos, yPos);
    splashFromHere(xPos, yPos);
    for (std::vector<Board*>* list : {&X, &Y, &TRBL, &TLBR}) {
        // Starts again for each list, so the lines clear side by side: three cells get 0.2, 0.4
        // and 0.6.
        float w = 0;
        for (Board* cell : *list) {
            w += 0.2f;
            cell->destroyBox(w);
            splashFromHere(cell->arrayRef);
            increaseScore(s, cell->arrayRef);
        }
    }
    // playerMadeAMove sets the flag, so later matches of the same cascade do not report again.
    if (dragFlag) {
        dragFlag = false;
        events().firstMatchAfterMove(*this);
    }
    // The lists belong to the caller and are emptied so that the same cells are not taken twice.
    X.clear();
    Y.clear();
    TRBL.clear();
    TLBR.clear();
    return false;
}

void GameManager::increaseCombo() {
    currentCombo += 1;
    BoardRelay::onCombo();
    if (currentCombo > 1 && comboScript) events().comboRaised(currentCombo);
    maxCombo = std::max(maxCombo, currentCombo);
}

void GameManager::increaseScore(int num, int x, int y) {
    int g = BoardRelay::onScoreIssue(num, x, y);
    // Without a combo the points stay as they are. At combo 5 the factor is 0.5 + 1.5 = 2, so 10
    // points become 20; fractions are cut off.
    if (currentCombo > 0) g = int((double(currentCombo) / 10.0 + 1.5) * double(g));
    if (Board* b = board(x, y); b && b->scoreHUD) b->scoreHUD->callMethod("display", g);
    score += g;
    events().scoreChanged(score);
}

void GameManager::increaseScore(int num, const std::array<int, 2>& arrayRef) { increaseScore(num, arrayRef[0], arrayRef[1]); }

// Leaves out the combo factor and does not raise scoreChanged.
void GameManager::increaseScoreNormal(int num, int x, int y) {
    const int g = BoardRelay::onScoreIssue(num, x, y);
    if (Board* b = board(x, y); b && b->scoreHUD) b->scoreHUD->callMethod("display", g);
    score += g;
}

void GameManager::splashFromHere(int x, int y) {
    Board* at = board(x, y);
    if (!at) return;
    // A wall that took the hit wakes the cells it belongs to, so the match pass looks at them
    // again.
    for (SubBoardPanel* wall : at->allSubPanels) {
        if (!wall || !wall->gotHit()) continue;
        for (Board* m : wall->masters)
            if (m) m->isActive = true;
    }
    for (Board* n : at->allNeighbourBoards) {
        if (!n) continue;
        if (n->pnd() && n->pnd()->takesMatchSplash()) n->SplashDamageFromMatch(at);
        else n->SplashDamage();
    }
}

void GameManager::splashFromHere(const std::array<int, 2>& arrayRef) { splashFromHere(arrayRef[0], arrayRef[1]); }

void GameManager::playPieceEffect(int x, int y) {
    Board* b = board(x, y);
    if (!b || !b->piece()) return;
    static constexpr animType bursts[] = {animType::BLUEBURST, animType::YELLOWBURST, animType::GREENBURST,
                                          animType::REDBURST, animType::BROWNBURST, animType::PURPLEBURST};
    const int slot = b->piece()->slotNum;
    // The slot number is the index into bursts; slots outside 0 to 5 have no burst.
    if (slot >= 0 && slot < 6) BoardFx::doAnim(this, bursts[slot], x, y);
}

void GameManager::playPieceEffect(const std::array<int, 2>& arrayRef) { playPieceEffect(arrayRef[0], arrayRef[1]); }

// Called once a swap stands or a combination has run, not for a swap that glides back. The old
// hint goes before the listeners hear of the move.
void GameManager::playerMadeAMove() {
    if (movingResetsCombo) BoardRelay::onComboEnd();
    dragFlag = true;
    moves += 1;
    checkedPossibleMove = false;
    stopRoutine("suggestPiece");
    clearSuggestList();
    events().movePlayed(*this);
    BoardRelay::onPlayerMove();
    // Cleared last, so both polling routines work on the board again whatever the calls above did
    // to these flags.
    DotCheckGravity = false;
    DotCheckBoard = false;
}

} // namespace game
