#pragma once
// A special leaving the board: the goals it counts and its object's removal.
//
// Each looks the running level up through RunningLevel and does nothing outside a
// level, so routines that outlive a step may call them freely.
namespace game {

class GamePiece;

namespace special {

// The "set off" goal of `flyKind` when `collectGoal`, then (colourGoals) one
// count and fly-up per matching slotList entry, the colour fly-up waiting
// `colourWait`.
void countSpecialGoal(GamePiece* gp, int flyKind, bool collectGoal, bool colourGoals, float colourWait);
// A special's object leaves with its piece (a normal piece's removal delay
// does not apply to specials).
void removeObject(GamePiece* gp);

} // namespace special
} // namespace game
