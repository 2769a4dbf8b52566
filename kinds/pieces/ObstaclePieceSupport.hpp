#pragma once
// What the goal and obstacle pieces (lollipops, climbing monster, pop, coin,
// countdown bomb, treasure) share: the goal board of the running level, the
// skip flags, the goal lists they keep, and the removal of the object of a
// piece whose kind the board does not hide on destroy.
//
// Every function does nothing outside a level.
#include <memory>
#include <vector>

#include "platform/core/Math.hpp"

namespace game {

class Board;
class GamePiece;
class GameManager;
class GoalBoard;
class PieceDefinition;

namespace obstacle {

// The running level's goal board, or null.
GoalBoard* goals();
// Lets the next polling ticks run gravity and the match check again.
void wakeBoard();
// The world position a fly-up of this piece starts from.
engine::Vec3 flyFrom(const GamePiece* gp);
// Adds 1 to the HUD's count of collected goal items.
void countCollected();

// On a colour level, one count and (with flyUp) one fly-up to the HUD per
// entry of the level's goal colours that equals the piece's colour.
void countColourGoal(GamePiece* gp, bool flyUp, float wait);

// A goal list holds each live piece once: records that left the board, or
// were re-dressed as a kind the list is not for, are dropped when a piece is
// listed, so they neither hold a spawn limit nor reach a kind's hook later.
using PieceList = std::vector<std::shared_ptr<GamePiece>>;
using KindTest = bool (*)(const PieceDefinition* pd);
void listOnce(PieceList& list, GamePiece* gp, KindTest belongs);
// Removes every entry of the piece.
void unlist(PieceList& list, const GamePiece* gp);

// Whether the piece stands at rest on one of these cells.
bool restsOnGoalCell(const GamePiece* gp, const std::vector<engine::Vec2>& goals);

} // namespace obstacle
} // namespace game
