// The services that powers and boosters use to take cells off the board:
// delayed and marked destroys, the row pass, the new-special lock, the merge
// slide before a combination, and ring distances for blasts.
//
// Powers schedule dozens of cells at once, so nothing here removes a piece on
// the spot: every service starts a routine on the manager object, which dies
// with the level. Cells are owned by the manager for the level's life, so the
// routines may keep Board pointers; pieces are held by shared pointer and
// re-checked after every wait.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "board/Board.hpp"
#include "board/BoardPanel.hpp"
#include "board/GameManager.hpp"
#include "board/GamePiece.hpp"
#include "board/PieceDefinition.hpp"
#include "board/PieceTracker.hpp"
#include "board/RunningLevel.hpp"
#include "platform/core/Time.hpp"

namespace game {

namespace {

bool holdsMarkedPiece(const Board* b) { return b->isFilled() && b->piece()->markedForDestroy; }

bool isLollipop(const Board* b) {
    if (!b->isFilled()) return false;
    return b->pd() && b->pd()->isLollipop();
}

bool panelsIndestructible(Board* b) { return b->panel && !b->panel->isDestructible(); }

void setTrackerCell(const std::shared_ptr<GamePiece>& p, const CellRef& cell) {
    if (!p || !p->thisPiece) return;
    if (auto* t = p->thisPiece->getComponent<PieceTracker>()) t->arrayRef = cell;
}

void showLayerObjects(Board* b, bool shown) {
    if (!b->panel) return;
    if (auto& f = b->panel->frontPanel()) f->setActive(shown);
    if (auto& k = b->panel->backPanel()) k->setActive(shown);
}

} // namespace

// --- delayed destroy

void GameManager::destroyInTime(const CellRef& arrayRef, float delay, int mScore) {
    destroyInTime(board(arrayRef[0], arrayRef[1]), delay, mScore);
}

void GameManager::destroyInTime(int x, int y, float delay, int mScore) { destroyInTime(board(x, y), delay, mScore); }

void GameManager::destroyInTime(Board* _board, float delay, int mScore) {
    if (_board) startRoutine(destroyInTimeRoutine(_board, delay, mScore, 0));
}

void GameManager::destroyInTime(GamePiece* gp, float delay, int mScore) {
    if (gp) destroyInTime(gp->master, delay, mScore);
}

void GameManager::destroyInTime(Board* _board, float delay, int mScore, engine::Vec3 flyupPos) {
    if (!_board) return;
    if (events().collectsColours() && _board->isFilled()) {
        const int slot = _board->piece()->slotNum;
        for (int wanted : slotList)
            if (wanted == slot) PieceFlyup(1, flyupPos, slot, delay);
    }
    startRoutine(destroyInTimeRoutine(_board, 0, mScore, 1));
}

engine::Routine GameManager::destroyInTimeRoutine(Board* _board, float delay, int mScore, int sign) {
    // A marked piece belongs to the routine that marked it.
    if (holdsMarkedPiece(_board)) co_return;
    co_await engine::WaitForSeconds(delay);
    if (_board->isFilled() && _board->pd()->isDestructible) increaseScore(mScore, _board->arrayRef);
    if (isLollipop(_board)) _board->SplashDamage();
    else if (sign == 0) _board->destroyBox();
    else _board->destroyBox_sign();
    // destroyBox leaves blockers alone; a sweeping power still hits them.
    if (panelsIndestructible(_board)) _board->panelHit();
    DotCheckBoard = false;
    DotCheckGravity = false;
}

// --- marked destroy

void GameManager::destroyInTimeMarked(const CellRef& arrayRef, float delay, int mScore) {
    destroyInTimeMarked(arrayRef[0], arrayRef[1], delay, mScore);
}

void GameManager::destroyInTimeMarked(int x, int y, float delay, int mScore) {
    if (board(x, y)) startRoutine(destroyInTimeMarkedRoutine(x, y, delay, mScore));
}

void GameManager::destroyInTimeMarked(GamePiece* gp, float delay, int mScore) {
    if (gp && gp->master) destroyInTimeMarked(gp->master->arrayRef, delay, mScore);
}

void GameManager::destroyInTimeMarked(Board* _board, float delay, int mScore) {
    if (_board) destroyInTimeMarked(_board->arrayRef, delay, mScore);
}

engine::Routine GameManager::destroyInTimeMarkedRoutine(int x, int y, float delay, int mScore) {
    Board* cell = board(x, y);
    if (!cell->isFilled()) {
        cell->isFalling = false;
        co_return;
    }
    const std::shared_ptr<GamePiece> refPiece = cell->piece();
    if (refPiece->markedForDestroy) co_return;
    refPiece->markedForDestroy = true;
    if (refPiece->thisPiece)
        if (auto* t = refPiece->thisPiece->getComponent<PieceTracker>()) t->setEnabled(false);

    co_await engine::WaitForSeconds(delay);

    // The piece may have fallen meanwhile; follow it. If something else took
    // it off the board, its old cell may now hold another piece, which this
    // routine never reserved and must not remove.
    Board* at = refPiece->master;
    if (!at || at->piece() != refPiece) {
        refPiece->markedForDestroy = false;
        DotCheckBoard = false;
        DotCheckGravity = false;
        co_return;
    }
    if (at->isFilled()) increaseScore(mScore, at->arrayRef);
    at->destroyMarked();
    if (panelsIndestructible(at)) at->panelHit();
    DotCheckBoard = false;
    DotCheckGravity = false;
}

// --- row pass

void GameManager::destroyInTimeHorizontal(Board* _board, float delay, float wait_time, int mScore) {
    if (!_board) return;
    startRoutine(destroyInTimeRoutineHorizontal(_board, wait_time, mScore));
    startRoutine(destroyInTimeRoutineHorizontalFailing(_board, delay, mScore));
}

engine::Routine GameManager::destroyInTimeRoutineHorizontal(Board* _board, float wait_time, int mScore) {
    if (holdsMarkedPiece(_board)) co_return;
    co_await engine::WaitForSeconds(wait_time);
    if (_board->isFilled() && _board->pd()->isDestructible) increaseScore(mScore, _board->arrayRef);
    if (_board->isFilled() && _board->pd() && _board->pd()->isWrappedLollipop()) _board->SplashDamage();
    else _board->destroyBoxHorizontal();
    showLayerObjects(_board, false);
    DotCheckBoard = false;
    DotCheckGravity = false;
}

engine::Routine GameManager::destroyInTimeRoutineHorizontalFailing(Board* _board, float delay, int) {
    // A normal piece's own removal lets go of its cell 0.5 s after it went;
    // the pass keeps every cell it emptied until the whole row is handed back.
    const double end = engine::Time::time() + double(delay);
    do {
        co_await engine::NextFrame{};
        if (engine::Time::time() + 1e-6 < end && !_board->isFilled()) _board->isFalling = true;
    } while (engine::Time::time() + 1e-6 < end);
    _board->isFalling = false;
    showLayerObjects(_board, true);
    if (panelsIndestructible(_board)) _board->panelHit();
    DotCheckBoard = false;
    DotCheckGravity = false;
}

// --- lock of a new special

void GameManager::lockJustCreated(int x, int y, float time) {
    if (board(x, y)) startRoutine(lockJustCreatedRoutine(x, y, time));
}

engine::Routine GameManager::lockJustCreatedRoutine(int x, int y, float time) {
    Board* cell = board(x, y);
    if (!cell->isFilled()) co_return;
    const std::shared_ptr<GamePiece> locked = cell->piece();
    locked->justCreated = true;
    cell->isActive = false;
    co_await engine::WaitForSeconds(time);
    locked->justCreated = false;
    if (locked->master) locked->master->isActive = true;
}

// --- merge slide

void GameManager::mergePieces(const CellRef& arrayRef1, const CellRef& arrayRef2, bool both) {
    mergePieces(arrayRef1[0], arrayRef1[1], arrayRef2[0], arrayRef2[1], both);
}

void GameManager::mergePieces(int posX1, int posY1, int posX2, int posY2, bool both) {
    if (board(posX1, posY1) && board(posX2, posY2)) startRoutine(mergePiecesRoutine(posX1, posY1, posX2, posY2, both));
}

engine::Routine GameManager::mergePiecesRoutine(int posX1, int posY1, int posX2, int posY2, bool both) {
    Board* first = board(posX1, posY1);
    Board* second = board(posX2, posY2);
    first->isFalling = true;
    second->isFalling = true;
    std::shared_ptr<GamePiece> one = first->piece(), two = second->piece();
    first->setPiece(two);
    second->setPiece(one);
    setTrackerCell(first->piece(), first->arrayRef);
    setTrackerCell(second->piece(), second->arrayRef);
    if (both) first->applyTweening(gemSwitchSpeed);
    second->applyTweening(gemSwitchSpeed);
    // applyTweening lets go of a cell it has nothing to move in; the slide holds both.
    first->isFalling = true;
    second->isFalling = true;
    co_await engine::WaitForSeconds(gemSwitchSpeed);
    first->isFalling = false;
    second->isFalling = false;
}

// --- ring geometry

CellRef GameManager::hexUnsquiggleArray(const CellRef& array) {
    const int x = array[0], y = array[1];
    return {x, y + x / 2 - x};
}

std::array<float, 3> GameManager::hexGetCalcVector(const CellRef& array) {
    const CellRef s = hexUnsquiggleArray(array);
    const float q = float(s[0]), r = float(s[1]);
    return {q, r, -q - r};
}

int GameManager::boardRadiusDistance(const CellRef& bPosA, const CellRef& bPosB) const {
    if (boardType == BoardType::Hexagon) {
        const auto a = hexGetCalcVector(bPosA), b = hexGetCalcVector(bPosB);
        const float d = std::max({std::fabs(a[0] - b[0]), std::fabs(a[1] - b[1]), std::fabs(a[2] - b[2])});
        return int(d);
    }
    const int dx = std::abs(bPosA[0] - bPosB[0]), dy = std::abs(bPosA[1] - bPosB[1]);
    return std::max({dx, dy, std::abs(dx - dy)});
}

int GameManager::boardRadiusDistance(const Board* boardA, const Board* boardB) const {
    if (!boardA || !boardB) return -1;
    return boardRadiusDistance(boardA->arrayRef, boardB->arrayRef);
}

std::vector<Board*> GameManager::getBoardsFromDistance(const CellRef& point, int dist) const {
    std::vector<Board*> out;
    for (Board* b : cells())
        if (b && boardRadiusDistance(point, b->arrayRef) == dist) out.push_back(b);
    return out;
}

std::vector<Board*> GameManager::getBoardsFromDistance(const Board* point, int dist) const {
    if (!point) return {};
    return getBoardsFromDistance(point->arrayRef, dist);
}

std::vector<Board*> GameManager::getBoardsFromDistance(const CellRef& point, int distMin, int distMax) const {
    std::vector<Board*> out;
    for (int d = distMin; d <= distMax; ++d) {
        std::vector<Board*> ring = getBoardsFromDistance(point, d);
        out.insert(out.end(), ring.begin(), ring.end());
    }
    return out;
}

std::vector<Board*> GameManager::getBoardsFromDistance(const Board* point, int distMin, int distMax) const {
    if (!point) return {};
    return getBoardsFromDistance(point->arrayRef, distMin, distMax);
}

} // namespace game
