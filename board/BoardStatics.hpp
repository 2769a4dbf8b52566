#pragma once
// Puts the process-wide state that the board owns (the locator, the relay's
// hooks, the drag) back to start-up.
namespace game {
void resetBoardStatics();
}
