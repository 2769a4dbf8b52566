// The settled test, the settle announcement, the move search with its hint
// markers, and the hand-over of a board without moves.
#include <algorithm>

#include "board/Board.hpp"
#include "board/BoardPanel.hpp"
#include "board/GameManager.hpp"
#include "board/GamePiece.hpp"
#include "board/PanelDefinition.hpp"
#include "board/PieceDefinition.hpp"
#include "board/PieceTracker.hpp"
#include "board/BoardRelay.hpp"
#include "board/RunningLevel.hpp"
#include "board/Reshuffle.hpp"
#include "board/SubBoardPanel.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/tween/Tween.hpp"

namespace game {

namespace {

// False for an empty cell too, so a caller that takes false to mean a special must have ruled out
// the empty cell first, as the callers below do.
bool isNormal(const Board* b) { return b->isFilled() && b->pd() && b->pd()->isNormalPiece(); }
bool isClosedPop(const Board* b) { return isPopPieceOff(b->pd()); }

} // namespace

// Besides the cells that move, wait for a refill or wait for a match check,
// a cell inside its removal hold, a piece marked for a delayed destroy (a
// power still to clear the board), a clearing ahead that marks none, or a
// cell empty while gravity could still bring it a piece, keeps the board
// unsettled: a cascade is one settling, not many.
bool GameManager::boardIsSettled() const {
    // Asked first because such a clearing leaves no mark on a cell that the loop below could find.
    if (clearingsAhead > 0) return false;
    for (const Board* b : cells()) {
        if (b->isBeingDelayed || b->isFalling || b->isActive) return false;
        if (b->piece() && (b->piece()->removalPending || b->piece()->markedForDestroy)) return false;
        // An empty cell that no refill can reach does not count; otherwise a hole walled off for
        // good would keep the board from ever settling.
        if (!b->isFilled() && b->replacementNeeded() && refillCanReach(b->x(), b->y())) return false;
    }
    return true;
}

// Runs on each tick of updater but searches once per settling: checkedPossibleMove stays set until
// a move, a destroyed piece or a bad swap clears it. isCheckingPossibleMoves bars a second entry,
// and stays set while a reshuffle is under way.
void GameManager::detectPossibleMoves() {
    if (checkedPossibleMove || isCheckingPossibleMoves) return;
    isCheckingPossibleMoves = true;
    if (!boardIsSettled()) {
        isCheckingPossibleMoves = false;
        return;
    }
    // Set before the announcement and not again afterwards, so a board change reported during
    // onBoardStabilize keeps its reset and the next tick searches anew.
    checkedPossibleMove = true;
    BoardRelay::onBoardStabilize();
    // The board counts as searched here although no move was looked for, so swaps that wait for
    // settling are accepted, with neither hint nor reshuffle.
    if (holdMoveSearch) {
        isCheckingPossibleMoves = false;
        return;
    }
    suggestedBoards.clear();
    for (Board* b : cells()) {
        if (b->isFilled() && b->panel && b->panel->isSwitchable() && checkNeighbourMatch(b, b->piece()->slotNum))
            suggestedBoards.push_back(b);
    }
    if (gameState == GameState::GameFinalizing) {
        isCheckingPossibleMoves = false;
        return;
    }
    // Clearing the flag again makes draggedFromHere refuse swaps during the reshuffle if
    // moveOnlyAfterSettle is on. noMoveLeft then decides about isCheckingPossibleMoves, which is
    // why it is not cleared here.
    if (suggestedBoards.empty()) {
        checkedPossibleMove = false;
        noMoveLeft();
        return;
    }
    // One move found is enough to start the count towards the lost level afresh.
    fruitlessReshuffles = 0;
    suggestedPieces.clear();
    realSuggestedBoard.clear();
    realSuggestedPieces.clear();
    pickedSuggestion = suggestedBoards[size_t(engine::Random::range(0, int(suggestedBoards.size())))];
    suggestedPieces.push_back(pickedSuggestion->piece()->thisPiece);
    realSuggestedPieces.push_back(pickedSuggestion->piece()->thisPiece);
    realSuggestedBoard.push_back(pickedSuggestion);
    // Must come before getRealSuggestedPieces, which reads the run cells this call appends to
    // realSuggestedBoard. Without it that list holds one cell and the later call returns at once.
    if (showPairedSuggestion) getPairedSuggestion(pickedSuggestion);
    suggestedBoards.clear();
    if (!suggestedPieces.empty() && suggestedPieces.front()) pieceOriginalSize = suggestedPieces.front()->transform().localScale();
    getRealSuggestedPieces(pickedSuggestion);
    // Stopping first restarts the wait, so an earlier timer cannot add a second set of markers.
    stopRoutine("suggestPiece");
    startRoutine("suggestPiece");
    isCheckingPossibleMoves = false;
}

// Tells whether the piece in temp would make a move in some direction. The type is passed along
// because each target cell still holds its old piece. For example, type 2 moving up beneath two 2s
// to the left of the target gives a horizontal count of 2 there, which with the arriving piece
// makes a run of three.
bool GameManager::checkNeighbourMatch(Board* temp, int type) {
    if (!temp || !temp->isFilled()) return false;
    // Combinations are asked from the special's side; a normal piece beside a special is covered
    // when the search reaches the special's own cell.
    if (!isNormal(temp))
        for (Board* n : temp->allNeighbourBoards)
            if (specialToPosition(n, temp)) return true;
    if (!temp->pd()->standsInRuns() || isClosedPop(temp)) return false;
    if (checkThisPosition(temp->top, type, Check::UP) || checkThisPosition(temp->bottom, type, Check::DOWN)) return true;
    // A square board has four ways to travel; a hexagon board has up, down and the four diagonals,
    // but no left or right.
    if (boardType == BoardType::Square)
        return checkThisPosition(temp->left, type, Check::LEFT) || checkThisPosition(temp->right, type, Check::RIGHT);
    return checkThisPosition(temp->topLeft, type, Check::TopLeft) || checkThisPosition(temp->topRight, type, Check::TopRight) ||
           checkThisPosition(temp->bottomLeft, type, Check::BottomLeft) ||
           checkThisPosition(temp->bottomRight, type, Check::BottomRight);
}

// A combination the swap would refuse (a wall that cannot be swapped across,
// a locked cell) is no move: the hint and the no-move test ask what the swap asks.
bool GameManager::specialToPosition(Board* _board, Board* origin) {
    if (!_board || !origin || !_board->isFilled() || !origin->isFilled() || _board->isFalling) return false;
    if (isLockedPiece(_board) || isLockedPiece(origin)) return false;
    if (!_board->panel || !_board->panel->isSwitchable() || !origin->panel || !origin->panel->isSwitchable()) return false;
    if (SubBoardPanel* wall = origin->getSubPanelBetween(_board); wall && wall->wallKind() && !wall->isSwitchable()) return false;
    PieceDefinition* ko = origin->pd();
    PieceDefinition* kb = _board->pd();
    // The four questions follow the order of runCombination, with false so that nothing is
    // executed. The cells keep their order, origin first, while the definition or piece being
    // asked is put in front of its partner.
    const CellRef o = origin->arrayRef, b = _board->arrayRef;
    if (ko->powerMatched(o[0], o[1], b[0], b[1], false, ko, kb)) return true;
    if (kb->powerMatched(o[0], o[1], b[0], b[1], false, kb, ko)) return true;
    if (ko->powerMatched(o, b, false, origin->piece().get(), _board->piece().get())) return true;
    return kb->powerMatched(o, b, false, _board->piece().get(), origin->piece().get());
}

// Appends the partners of the picked piece to the lists detectPossibleMoves has just started. A
// special's partner goes into both piece lists, since it is itself the other half of the swap.
void GameManager::getPairedSuggestion(Board* temp) {
    if (!temp || !temp->isFilled()) return;
    if (!isNormal(temp)) {
        for (Board* n : temp->allNeighbourBoards)
            if (specialToPosition(n, temp)) {
                suggestedPieces.push_back(n->piece()->thisPiece);
                realSuggestedPieces.push_back(n->piece()->thisPiece);
                realSuggestedBoard.push_back(n);
                return;
            }
    }
    const int c = temp->piece()->slotNum;
    const std::pair<Board*, Check> tries[] = {{temp->top, Check::UP},          {temp->bottom, Check::DOWN},
                                              {temp->left, Check::LEFT},       {temp->right, Check::RIGHT},
                                              {temp->topLeft, Check::TopLeft}, {temp->topRight, Check::TopRight},
                                              {temp->bottomLeft, Check::BottomLeft}, {temp->bottomRight, Check::BottomRight}};
    // Stops at the first direction that succeeds, because each success appends its run and a
    // second one would mix two moves in one hint.
    for (const auto& [cell, dir] : tries)
        if (findPairedSuggestions(cell, dir, c)) return;
}

// The collecting twin of checkThisPosition: temp is the target cell and dir the way the piece
// travels into it. The line is not followed back to where the piece came from, as that cell will
// hold the exchanged piece; so UP skips the walk to the bottom.
bool GameManager::findPairedSuggestions(Board* temp, Check dir, int mType) {
    if (!temp || !temp->isFilled() || !temp->panel || !temp->panel->isSwitchable() || !temp->pd()->standsInRuns()) return false;
    const bool hex = boardType == BoardType::Hexagon;
    if (SubBoardPanel* wall = arrivalWall(temp, dir); wall && !wall->isSwitchable()) return false;

    using BD = BoardDirection;
    using Wall = SubBoardPanel* (Board::*)() const;
    std::vector<Board*> found;
    auto walk = [&](BD d, Wall facing) {
        // Goes outward from temp and ends at the first cell that cannot be matched across its wall
        // facing temp or has another colour, so a gap breaks the run.
        for (Board* cell : temp->cellsToward(d)) {
            if (!cell->canBeMatched((cell->*facing)()) || cell->piece()->slotNum != mType) break;
            found.push_back(cell);
        }
    };
    // The run cells do not go into realSuggestedPieces, so they get no marker;
    // getRealSuggestedPieces uses their positions to find the piece to be swapped away.
    auto success = [&] {
        for (Board* cell : found) {
            suggestedPieces.push_back(cell->piece()->thisPiece);
            realSuggestedBoard.push_back(cell);
        }
        return true;
    };
    if (dir != Check::UP) walk(BD::Bottom, &Board::subPanelTop);
    if (dir != Check::DOWN) walk(BD::Top, &Board::subPanelBottom);
    if (found.size() >= 2) return success();
    // A single cell from the vertical line must not count towards the next one: one above and one
    // at the side are two cells but no run.
    found.clear();
    if (!hex) {
        if (dir != Check::RIGHT) walk(BD::Left, &Board::subPanelRight);
        if (dir != Check::LEFT) walk(BD::Right, &Board::subPanelLeft);
        return found.size() >= 2 ? success() : false;
    }
    if (dir != Check::TopLeft) walk(BD::BottomRight, &Board::subPanelTopLeft);
    if (dir != Check::BottomRight) walk(BD::TopLeft, &Board::subPanelBottomRight);
    if (found.size() >= 2) return success();
    found.clear();
    if (dir != Check::TopRight) walk(BD::BottomLeft, &Board::subPanelTopRight);
    if (dir != Check::BottomLeft) walk(BD::TopRight, &Board::subPanelBottomLeft);
    return found.size() >= 2 ? success() : false;
}

// Finds the piece that has to give way. If the picked piece at (2,2) moves to (2,3) beside a run
// at (0,3) and (1,3), the box spans x 0 to 2 and y 2 to 3; the run lies in row 3, where (2,3)
// alone differs in colour and is added.
void GameManager::getRealSuggestedPieces(Board* temp) {
    // A special and its partner make two entries and are both listed already, so they end here.
    if (!temp || realSuggestedBoard.size() < 3 || !temp->piece()) return;
    int x0 = boardWidth, y0 = boardHeight, x1 = -1, y1 = -1;
    for (Board* b : realSuggestedBoard) {
        x0 = std::min(x0, b->x()), y0 = std::min(y0, b->y());
        x1 = std::max(x1, b->x()), y1 = std::max(y1, b->y());
    }
    // Entry 0 is the picked piece, which may lie outside the line; entries 1 and 2 belong to the
    // run and give its direction.
    const Board* r1 = realSuggestedBoard[1];
    const Board* r2 = realSuggestedBoard[2];
    const bool column = r1->x() == r2->x(), row = r1->y() == r2->y();
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y) {
            Board* b = board(x, y);
            if (!b || !b->isFilled() || b->piece()->slotNum == temp->piece()->slotNum) continue;
            if ((column && x == r1->x()) || (!column && row && y == r1->y())) realSuggestedPieces.push_back(b->piece()->thisPiece);
        }
}

engine::Routine GameManager::suggestPiece() {
    co_await engine::WaitForSeconds(suggestionTimer);
    if (gameState != GameState::GameActive) co_return;
    // Works on a copy, so a change to the member during the calls below cannot upset the loop.
    const auto pieces = realSuggestedPieces;
    for (const auto& obj : pieces) {
        // A vanished or hidden piece means the search is out of date. Markers placed so far are
        // removed and the next tick searches again.
        if (!obj || !obj->activeInHierarchy()) {
            notifyBoardHasChanged();
            co_return;
        }
        engine::SceneObject* marker = events().hintMarker();
        if (!marker) continue;
        // Recorded so that clearSuggestList can destroy it; as a child of the piece it moves along
        // with it.
        suggestObj.push_back(marker);
        marker->setParent(obj.get());
        marker->transform().setPosition(obj->transform().position());
    }
}

// Makes the last search void; GamePiece calls it for each destroyed piece that still has a master
// cell.
void GameManager::notifyBoardHasChanged() {
    checkedPossibleMove = false;
    stopRoutine("suggestPiece");
    clearSuggestList();
}

void GameManager::clearSuggestList() {
    for (auto& m : suggestObj)
        if (m) engine::Engine::get().destroy(m.get());
    suggestObj.clear();
}

// val is the scale itself, not a factor on the original size. Once the search is void, the tweens
// are cancelled and the size saved by detectPossibleMoves is put back.
void GameManager::suggestPieceScaler(float val, engine::SceneObject* go) {
    if (!go) return;
    if (!checkedPossibleMove) {
        engine::Tween::cancelAll(go);
        go->transform().setLocalScale(pieceOriginalSize);
        go->transform().setLocalEulerAngles({0, 0, 0});
        RunningLevel::autoScalePadded(go);
        return;
    }
    go->transform().setLocalScale({val, val, 1});
}

} // namespace game

namespace game {

void GameManager::noMoveLeft() {
    // A settled board has nothing left to refill; when the reshuffle cannot
    // change it either (fewer than three pieces it may exchange, or one
    // fruitless reshuffle after another) no move will ever come, and the
    // level ends as lost instead of reshuffling for ever.
    const bool exchangesNothing = PairShuffle::countEligible(*this, PairShuffle::Cells::BasicOrShaded) < 3;
    // The count goes up before each reshuffle, so with a limit of 3, say, three run in a row and
    // the fourth call ends the level.
    if (exchangesNothing || fruitlessReshuffles >= kMaxFruitlessReshuffles) {
        engine::Log::info("No move left on the board and none can come: the level ends");
        checkedPossibleMove = true; // settled and searched: the end need not wait for the board
        isCheckingPossibleMoves = false;
        if (gameState == GameState::GameActive) endLevelWithoutMoves();
        return;
    }
    ++fruitlessReshuffles;
    // The reshuffle takes over from here and clears isCheckingPossibleMoves
    // when it is done.
    engine::Log::info("No move left on the board: reshuffling");
    resetBoardAndPosition();
}

} // namespace game
