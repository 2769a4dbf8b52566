/*
 * Fits a panel object to the board's cell shape when it is enabled and passes taps on with the
 * cell's coordinates.
 */
#include "board/PanelTracker.hpp"

#include "board/GameManager.hpp"
#include "board/BoardRelay.hpp"
#include "board/RunningLevel.hpp"

namespace game {

GameManager* PanelTracker::gm() const { return RunningLevel::gm.get(); }

void PanelTracker::onEnable() {
    GameManager* g = gm();
    // Without a running manager the board type is unknown, so the object keeps its size.
    if (!g) return;
    if (g->boardType == BoardType::Hexagon)
        RunningLevel::autoScaleHexagon(gameObject());
    else
        RunningLevel::autoScale(gameObject());
}

void PanelTracker::onPointerClick(const engine::PointerEventData&) { BoardRelay::onPanelClick(x(), y()); }

} // namespace game
