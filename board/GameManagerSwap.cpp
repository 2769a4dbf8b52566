// The player's swap, the swap back of a bad swap, the forced swap and the
// would-match test.
#include <algorithm>

#include "board/Board.hpp"
#include "board/BoardFx.hpp"
#include "board/BoardPanel.hpp"
#include "board/GameManager.hpp"
#include "board/GamePiece.hpp"
#include "board/PieceDefinition.hpp"
#include "board/PieceTracker.hpp"
#include "board/RunningLevel.hpp"
#include "board/SubBoardPanel.hpp"
#include "state/Commondata.hpp"

namespace game {

namespace {

bool isClosedPop(const Board* b) { return b && isPopPieceOff(b->pd()); }

// While a tutorial step runs only the swap it teaches may be made.
bool tutorialAllows(const CellRef& pos, const CellRef& partner) {
    if (!TutorialHooks::guided()) return true;
    return TutorialHooks::allowsSwap && TutorialHooks::allowsSwap(pos, partner);
}

void tutorialSwapTaken() {
    if (TutorialHooks::swapTaken) TutorialHooks::swapTaken();
}

// The checks a swap request and a forced swap share: walls, panels, cell
// state and locked pieces between two neighbouring cells.
bool pairCanSwap(GameManager& g, const CellRef& pos, const CellRef& partner) {
    Board* a = g.board(pos[0], pos[1]);
    Board* b = g.board(partner[0], partner[1]);
    if (!a || !b) return false;
    const auto& n = a->allNeighbourBoards;
    if (std::find(n.begin(), n.end(), b) == n.end()) return false;
    SubBoardPanel* wall = a->getSubPanelBetween(b);
    if (wall && wall->wallKind() && !wall->isSwitchable()) return false;
    if (!a->panel || !b->panel || !a->panel->isSwitchable() || !b->panel->isSwitchable()) return false;
    if (a->isFalling || b->isFalling || !a->isFilled() || !b->isFilled()) return false;
    return !isLockedPiece(a) && !isLockedPiece(b);
}

// The four questions of a swap combination, in their order; true once one ran.
bool runCombination(GameManager& g, const CellRef& pos, const CellRef& partner, bool execute) {
    Board* a = g.board(pos[0], pos[1]);
    Board* b = g.board(partner[0], partner[1]);
    PieceDefinition* ka = a->pd();
    PieceDefinition* kb = b->pd();
    std::shared_ptr<GamePiece> pa = a->piece(), pb = b->piece();
    if (ka->powerMatched(pos[0], pos[1], partner[0], partner[1], execute, ka, kb)) return true;
    if (b->isFilled() && kb->powerMatched(pos[0], pos[1], partner[0], partner[1], execute, kb, ka)) return true;
    if (a->isFilled() && ka->powerMatched(pos, partner, execute, pa.get(), pb.get())) return true;
    if (b->isFilled() && kb->powerMatched(pos, partner, execute, pb.get(), pa.get())) return true;
    return false;
}

void exchange(Board* a, Board* b, float speed) {
    a->ignoreNotifyOnce = true;
    b->ignoreNotifyOnce = true;
    std::shared_ptr<GamePiece> pa = a->piece(), pb = b->piece();
    a->setPiece(pb);
    b->setPiece(pa);
    a->applyTweening(speed);
    b->applyTweening(speed);
}

// The pieces trade places; matching and gravity pass both cells by meanwhile.
void exchangeHeld(Board* a, Board* b, float speed) {
    a->isFalling = true;
    b->isFalling = true;
    exchange(a, b, speed);
}

// Both cells of a finished exchange take part in matching and gravity again.
void releasePair(Board* a, Board* b) {
    for (Board* cell : {a, b}) {
        cell->isFalling = false;
        cell->isActive = true;
    }
}

} // namespace

void GameManager::showTapMarker(int x, int y) {
    Board* b = board(x, y);
    if (!tapMarker || !b) return;
    const engine::Vec3 at = tapMarker->transform().position();
    tapMarker->transform().setPosition({b->position.x, b->position.y, at.z});
    tapMarker->setActive(true);
}

void GameManager::hideTapMarker() {
    if (tapMarker) tapMarker->setActive(false);
}

void GameManager::draggedFromHere(const std::array<int, 2>& pos, const std::array<int, 2>& partner) {
    hideTapMarker();
    Commondata::PieceX = Commondata::PieceY = -1;
    if ((moveOnlyAfterSettle && !checkedPossibleMove) || !canMove) return;
    // The obstacles finish their turns after the last move before the next one.
    if (events().holdsMoves()) return;
    if (!tutorialAllows(pos, partner)) return;
    if (!pairCanSwap(*this, pos, partner)) return;
    // The tutorial hears of its swap only once the board has taken it: a
    // combination at once, a plain swap when it stands (one that glides back
    // leaves the step waiting).
    if (runCombination(*this, pos, partner, true)) {
        if (TutorialHooks::guided()) tutorialSwapTaken();
        playerMadeAMove();
        DotCheckBoard = false;
        return;
    }
    startRoutine(switchPositions(pos[0], pos[1], partner[0], partner[1]));
    clearSuggestList();
}

engine::Routine GameManager::switchPositions(int posX1, int posY1, int posX2, int posY2) {
    Board* a = board(posX1, posY1);
    Board* b = board(posX2, posY2);
    const bool taught = TutorialHooks::guided(); // asked for by the step running now
    BoardFx::playSound(this, "switchSoundFx");
    exchangeHeld(a, b, gemSwitchSpeed);
    co_await engine::WaitForSeconds(gemSwitchSpeed);

    static constexpr Check order[] = {Check::UP, Check::DOWN, Check::LEFT, Check::RIGHT,
                                      Check::TopLeft, Check::TopRight, Check::BottomLeft, Check::BottomRight};
    bool runs = false;
    for (Board* cell : {a, b}) {
        if (runs || !cell->isFilled()) continue;
        for (Check d : order)
            if (checkThisPosition(cell->x(), cell->y(), cell->piece()->slotNum, d)) {
                runs = true;
                break;
            }
    }
    if (!runs) {
        checkedPossibleMove = false;
        stopRoutine("suggestPiece");
        clearSuggestList();
        startRoutine(revertMove(posX1, posY1, posX2, posY2));
        co_return;
    }
    releasePair(a, b);
    DotCheckBoard = false;
    if (taught && TutorialHooks::guided()) tutorialSwapTaken();
    playerMadeAMove();
}

engine::Routine GameManager::revertMove(int posX1, int posY1, int posX2, int posY2) {
    Board* a = board(posX1, posY1);
    Board* b = board(posX2, posY2);
    BoardFx::playSound(this, "badMoveSoundFx");
    canMove = false;
    exchange(a, b, gemSwitchSpeed);
    co_await engine::WaitForSeconds(gemSwitchSpeed);
    releasePair(a, b);
    // The end of the level may have closed the board meanwhile; only an
    // active game takes swaps again.
    if (gameState == GameState::GameActive) canMove = true;
    co_await engine::WaitForSeconds(0.3);
    DotCheckGravity = false;
    DotCheckBoard = false;
}

void GameManager::ForceDraggedFromHere(const std::array<int, 2>& pos, const std::array<int, 2>& partner) {
    if ((moveOnlyAfterSettle && !checkedPossibleMove) || !canMove) return;
    if (!pairCanSwap(*this, pos, partner)) return;
    if (runCombination(*this, pos, partner, true)) return;
    Board* a = board(pos[0], pos[1]);
    if (!a->pd() || !a->pd()->isClimbingMonster()) return;
    startRoutine(forceMove(pos[0], pos[1], partner[0], partner[1]));
    clearSuggestList();
}

engine::Routine GameManager::forceMove(int posX1, int posY1, int posX2, int posY2) {
    Board* a = board(posX1, posY1);
    Board* b = board(posX2, posY2);
    exchangeHeld(a, b, gemSwitchSpeed);
    co_await engine::WaitForSeconds(gemSwitchSpeed);
    releasePair(a, b);
    DotCheckGravity = false;
    DotCheckBoard = false;
}

bool GameManager::swapWouldMove(const CellRef& pos, const CellRef& partner) {
    if (!pairCanSwap(*this, pos, partner)) return false;
    if (runCombination(*this, pos, partner, false)) return true;
    Board* a = board(pos[0], pos[1]);
    Board* b = board(partner[0], partner[1]);
    // Each piece arrives in the other's cell travelling from its own.
    auto travel = [](Board* from, Board* to, Check& dir) {
        const std::pair<Board*, Check> ways[] = {
            {from->top, Check::UP},          {from->bottom, Check::DOWN},           {from->left, Check::LEFT},
            {from->right, Check::RIGHT},     {from->topLeft, Check::TopLeft},       {from->topRight, Check::TopRight},
            {from->bottomLeft, Check::BottomLeft}, {from->bottomRight, Check::BottomRight}};
        for (const auto& [cell, way] : ways)
            if (cell == to) {
                dir = way;
                return true;
            }
        return false;
    };
    Check ab{}, ba{};
    if (!travel(a, b, ab) || !travel(b, a, ba)) return false;
    return checkThisPosition(b, a->piece()->slotNum, ab) || checkThisPosition(a, b->piece()->slotNum, ba);
}

namespace {

using BD = BoardDirection;
using Wall = SubBoardPanel* (Board::*)() const;

// Cells outward from t in `dir` that join a run of colour mType, each tested
// across its wall that faces t.
int walkCount(Board* t, BD dir, Wall facing, int mType) {
    int count = 0;
    for (Board* cell : t->cellsToward(dir)) {
        if (!cell->canBeMatched((cell->*facing)())) break;
        if (cell->piece()->slotNum != mType || isClosedPop(cell)) break;
        ++count;
    }
    return count;
}

} // namespace

bool GameManager::checkThisPosition(int xPos, int yPos, int mType, Check dir) {
    Board* t = board(xPos, yPos);
    if (!t || !t->isFilled() || !t->panel || !t->panel->isSwitchable() || !t->pd()->standsInRuns() || isClosedPop(t)) return false;
    const bool hex = boardType == BoardType::Hexagon;
    if (SubBoardPanel* arrival = arrivalWall(t, dir); arrival && !arrival->isSwitchable()) return false;

    auto walk = [&](BD d, Wall facing, Check skippedWhen) { return dir == skippedWhen ? 0 : walkCount(t, d, facing, mType); };
    const int vertical = walk(BD::Bottom, &Board::subPanelTop, Check::UP) + walk(BD::Top, &Board::subPanelBottom, Check::DOWN);
    if (vertical >= 2) return true;
    if (!hex)
        return walk(BD::Left, &Board::subPanelRight, Check::RIGHT) + walk(BD::Right, &Board::subPanelLeft, Check::LEFT) >= 2;
    if (walk(BD::BottomRight, &Board::subPanelTopLeft, Check::TopLeft) + walk(BD::TopLeft, &Board::subPanelBottomRight, Check::BottomRight) >= 2)
        return true;
    return walk(BD::BottomLeft, &Board::subPanelTopRight, Check::TopRight) + walk(BD::TopRight, &Board::subPanelBottomLeft, Check::BottomLeft) >= 2;
}

SubBoardPanel* GameManager::arrivalWall(const Board* t, Check dir) const {
    const bool hex = boardType == BoardType::Hexagon;
    switch (dir) {
    case Check::UP: return t->subPanelBottom();
    case Check::DOWN: return t->subPanelTop();
    case Check::RIGHT: return hex ? nullptr : t->subPanelLeft();
    case Check::LEFT: return hex ? nullptr : t->subPanelRight();
    case Check::TopRight: return hex ? t->subPanelBottomLeft() : nullptr;
    case Check::TopLeft: return hex ? t->subPanelBottomRight() : nullptr;
    case Check::BottomLeft: return hex ? t->subPanelTopRight() : nullptr;
    case Check::BottomRight: return hex ? t->subPanelTopLeft() : nullptr;
    }
    return nullptr;
}

bool GameManager::checkThisPosition(Board* b, int type, Check dir) {
    if (!b || !b->isFilled()) return false;
    return checkThisPosition(b->x(), b->y(), type, dir);
}

} // namespace game
