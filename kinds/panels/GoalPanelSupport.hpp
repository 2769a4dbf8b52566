#pragma once
// What the goal-feeding panel kinds share: their cell lists on the goal
// board, the HUD's collected count and where a cleared panel's
// fly-up starts.
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/core/Object.hpp"

namespace game {

class BoardPanel;
class GameManager;

namespace goal_panels {

bool listed(const std::vector<BoardPanel*>& list, const BoardPanel* bp);
// Appends the cell unless it is listed already: the layout and the cell's
// own set-up both announce a new layer, and one cell is one entry.
void listOnce(std::vector<BoardPanel*>& list, BoardPanel* bp);
// Removes every entry of the cell.
void unlist(std::vector<BoardPanel*>& list, const BoardPanel* bp);

// One more goal item collected (the HUD's star bar counts these).
void countCollected(GameManager* gm);
// The world position of the cell's default tile, else of the cell.
engine::Vec3 tilePosition(const BoardPanel* bp);
// A used-up top layer with further layers under it is popped off the stack
// without its kind's destroy hook (only a cell's last layer gets one).
bool popsWithoutDestroyHook(const BoardPanel* bp);
// Lets the next ticks of both polling passes run again.
void wakeBoard(GameManager* gm);

} // namespace goal_panels

} // namespace game
