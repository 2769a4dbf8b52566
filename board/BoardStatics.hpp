#pragma once
// Puts the process-wide state that the board owns or reads (the locator, the
// relay's hooks, and the tutorial, booster and pet holders) back to start-up.
namespace game {
void resetBoardStatics();
}
