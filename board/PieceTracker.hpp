#pragma once
// The input component of a piece object; it knows the cell it stands in.
//
// Press: the pressed cell becomes the drag origin and the tap marker shows on
// it. Pointer entering another piece while pressed: when that cell is one of
// the pressed cell's neighbours, it asks the board to swap them; in every
// case the press has made its one attempt, no first tap remains and the tap
// marker goes. Release: the press ends. Tap (released over the pressed piece
// by a press that made no attempt; a swap glides the pressed piece under the
// pointer, and that release is no tap): when the first tap (Commondata.PieceX,
// PieceY) lies next to this cell in the same row or column, this piece is
// swapped with it and the first tap is forgotten; otherwise the tap is
// relayed as a click and this cell becomes the first tap.
// Nothing is taken while the game is paused; presses, entries and taps only
// while the game is active. A tap on the object of a piece that has just
// been destroyed does nothing.
#include <array>

#include "platform/core/Component.hpp"
#include "platform/input/PointerEvents.hpp"

namespace game {

class GameManager;
class Board;

// The cell's piece is locked against swaps (its PieceTracker is switched off).
bool isLockedPiece(const Board* b);

class PieceTracker : public engine::Cloneable<PieceTracker>, public engine::IPointerHandler {
public:
    std::array<int, 2> arrayRef{0, 0};
    int x() const { return arrayRef[0]; }
    int y() const { return arrayRef[1]; }

    // A press is under way and has not made its swap attempt yet.
    static inline bool isBeingDragged = false;
    // The pressed piece; its arrayRef is the drag origin.
    static inline engine::Ref<PieceTracker> dragOrigin;
    // The current press has made its swap attempt, so its release is no tap.
    static inline bool dragAttempted = false;
    // Forgets any press (a new level starts with none).
    static void resetDrag();

    void onPointerDown(const engine::PointerEventData&) override;
    void onPointerEnter(const engine::PointerEventData&) override;
    void onPointerUp(const engine::PointerEventData&) override;
    void onPointerClick(const engine::PointerEventData&) override;

private:
    static GameManager* activeBoard();
    bool holdsLivePiece() const;
};

} // namespace game
