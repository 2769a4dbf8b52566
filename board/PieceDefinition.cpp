#include "board/PieceDefinition.hpp"

#include "board/Board.hpp"
#include "board/GameManager.hpp"
#include "board/GamePiece.hpp"
#include "board/RunningLevel.hpp"
#include "board/SubBoardPanel.hpp"

namespace game {

GameManager* PieceDefinition::gm() const { return RunningLevel::gm.get(); }

std::string PieceDefinition::getSkin(int num) {
    if (num < 0 || num >= int(skin.size())) return {};
    return skin[size_t(num)];
}

bool isPopPieceOff(const PieceDefinition* pd) { return pd && pd->isClosedPopPiece(); }

namespace {

bool isClosedPop(const GamePiece* p) { return p && isPopPieceOff(p->pd); }

// Walks from the centre in `dir` while cells join the run of colour c; the
// wall tested is the one between each cell and the previous one.
int walk(Board* centre, BoardDirection dir, SubBoardPanel* (Board::*wallBack)() const, int c, std::vector<Board*>& out) {
    int count = 0;
    // Stepped cell by cell: a run ends within a few cells, and the pass asks
    // for every filled cell of every kind.
    for (Board* cell = centre->boardEnumToReference(dir); cell; cell = cell->boardEnumToReference(dir)) {
        if (!cell->canBeMatched((cell->*wallBack)())) break;
        if (cell->piece()->slotNum != c || isClosedPop(cell->piece().get())) break;
        out.push_back(cell);
        ++count;
    }
    return count;
}

void collectAxis(Board* centre, int c, std::vector<Board*>& list, BoardDirection first,
                 SubBoardPanel* (Board::*firstWall)() const, BoardDirection second,
                 SubBoardPanel* (Board::*secondWall)() const) {
    int n = walk(centre, first, firstWall, c, list);
    n += walk(centre, second, secondWall, c, list);
    if (n < 2) list.clear();
}

} // namespace

bool PieceDefinition::checkPattern(int xPos, int yPos, int checkNum) {
    GameManager* g = gm();
    if (!g || checkNum < 0 || checkNum >= int(g->pieceTypes.size())) return true;
    Board* centre = g->board(xPos, yPos);
    if (!centre || !centre->isFilled()) return true;
    if (!g->pieceTypes[size_t(checkNum)]->createdByMatch) return true;
    if (!centre->canBeMatched()) return true;
    // A special joins the run of its colour but is never the centre on which a
    // run makes a new special: only the plain run kind (index 0) clears a run
    // through it, and a higher kind waits for a plain cell of the run to be its centre.
    if (centre->pd()->isSpecial && checkNum != 0) return true;
    if (isClosedPop(centre->piece().get())) return true;

    const int c = centre->piece()->slotNum;
    std::vector<Board*> X, Y, TRBL, TLBR;
    collectAxis(centre, c, Y, BoardDirection::Top, &Board::subPanelBottom, BoardDirection::Bottom, &Board::subPanelTop);
    if (g->boardType == BoardType::Square) {
        collectAxis(centre, c, X, BoardDirection::Left, &Board::subPanelRight, BoardDirection::Right, &Board::subPanelLeft);
    } else {
        collectAxis(centre, c, TLBR, BoardDirection::TopLeft, &Board::subPanelBottomRight, BoardDirection::BottomRight,
                    &Board::subPanelTopLeft);
        collectAxis(centre, c, TRBL, BoardDirection::TopRight, &Board::subPanelBottomLeft, BoardDirection::BottomLeft,
                    &Board::subPanelTopRight);
    }
    return g->validateMatch(checkNum, xPos, yPos, X, Y, TRBL, TLBR);
}

void PieceDefinition::DelayDestroy(GamePiece* gp) {
    GameManager* g = gm();
    if (!gp) return;
    if (g) {
        g->DotCheckGravity = true;
        g->DotCheckBoard = true;
    }
    if (gp->master) gp->master->isFalling = true;
    gp->removalPending = true;
    startRoutine(DestroyPiece(gp->shared_from_this()));
}

engine::Routine PieceDefinition::DestroyPiece(std::shared_ptr<GamePiece> gp) {
    co_await engine::WaitForSeconds(0.5);
    // The record may have moved on: only release the cell that still holds it,
    // so a piece falling into that cell meanwhile is not taken for resting.
    if (gp->master && gp->master->piece() == gp) gp->master->isFalling = false;
    if (GameManager* g = gm()) {
        g->DotCheckGravity = false;
        g->DotCheckBoard = false;
    }
    gp->removalPending = false;
    gp->DestroyThisPiece();
}

} // namespace game
