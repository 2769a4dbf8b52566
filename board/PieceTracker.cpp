/*
 * Turns pointer events on piece objects into swap requests and clicks. A press begins on one
 * piece's tracker and may continue on another's, so its state is static and shared by them all.
 * The first tap is kept in Commondata instead and outlasts the press.
 */
#include "board/PieceTracker.hpp"

#include <algorithm>
#include <cstdlib>

#include "board/Board.hpp"
#include "board/GameManager.hpp"
#include "board/GamePiece.hpp"
#include "board/BoardRelay.hpp"
#include "board/RunningLevel.hpp"
#include "state/Commondata.hpp"

namespace game {

// A missing cell, piece, object or tracker counts as not locked; only a tracker that exists and is
// switched off locks the piece.
bool isLockedPiece(const Board* b) {
    engine::SceneObject* o = b && b->piece() ? b->piece()->thisPiece.get() : nullptr;
    const PieceTracker* t = o ? o->getComponent<PieceTracker>() : nullptr;
    return t && !t->enabled();
}

// The first tap in Commondata is not touched here.
void PieceTracker::resetDrag() {
    isBeingDragged = false;
    dragAttempted = false;
    dragOrigin.reset();
}

GameManager* PieceTracker::activeBoard() {
    GameManager* gm = RunningLevel::gm.get();
    if (!gm || Commondata::pause || gm->gameState != GameState::GameActive) return nullptr;
    return gm;
}

bool PieceTracker::holdsLivePiece() const {
    GameManager* gm = RunningLevel::gm.get();
    Board* b = gm ? gm->board(x(), y()) : nullptr;
    // Comparing the objects rejects a tracker whose cell has since been given another piece's
    // object.
    return b && b->isFilled() && b->piece()->thisPiece.get() == gameObject();
}

void PieceTracker::onPointerDown(const engine::PointerEventData&) {
    GameManager* gm = activeBoard();
    if (!gm || !holdsLivePiece()) return;
    dragOrigin = this;
    gm->showTapMarker(x(), y());
    isBeingDragged = true;
    dragAttempted = false;
}

void PieceTracker::onPointerEnter(const engine::PointerEventData&) {
    GameManager* gm = activeBoard();
    if (!gm || !isBeingDragged || !dragOrigin || dragOrigin.get() == this) return;
    Board* pressed = gm->board(dragOrigin->x(), dragOrigin->y());
    Board* here = gm->board(x(), y());
    // The attempt is used up before the cells are checked, so entering a cell that is no neighbour
    // also ends it.
    isBeingDragged = false;
    dragAttempted = true;
    // Whatever the attempt comes to, the drag was the player's choice of
    // pair: an earlier first tap must not make the next single tap a swap.
    Commondata::PieceX = Commondata::PieceY = -1;
    gm->hideTapMarker();
    if (!pressed || !here || !holdsLivePiece()) return;
    const auto& n = pressed->allNeighbourBoards;
    if (std::find(n.begin(), n.end(), here) != n.end()) gm->draggedFromHere(dragOrigin->arrayRef, arrayRef);
}

void PieceTracker::onPointerUp(const engine::PointerEventData&) {
    // A release always ends the press, so no press outlives a pause or the
    // end of the game.
    isBeingDragged = false;
}

void PieceTracker::onPointerClick(const engine::PointerEventData&) {
    GameManager* gm = activeBoard();
    if (!gm || dragAttempted || !holdsLivePiece()) return;
    const int px = Commondata::PieceX, py = Commondata::PieceY;
    const int cx = x(), cy = y();
    // With a first tap at (3, 4), a tap at (3, 5) swaps, while one at (4, 5) becomes the new first
    // tap. The forgotten value (-1, -1) matches no cell, because one coordinate must be equal.
    if ((px == cx && std::abs(py - cy) == 1) || (std::abs(px - cx) == 1 && py == cy)) {
        gm->draggedFromHere(arrayRef, {px, py});
        Commondata::PieceX = Commondata::PieceY = -1;
        gm->hideTapMarker();
        return;
    }
    BoardRelay::onPieceClick(cx, cy);
    Commondata::PieceX = cx;
    Commondata::PieceY = cy;
    gm->showTapMarker(cx, cy);
}

} // namespace game
