#include "board/PanelTracker.hpp"

#include "board/GameManager.hpp"
#include "board/QelRelay.hpp"
#include "board/QelUtils.hpp"

namespace game {

GameManager* PanelTracker::gm() const { return QelUtils::gm.get(); }

void PanelTracker::onEnable() {
    GameManager* g = gm();
    if (!g) return;
    if (g->boardType == BoardType::Hexagon)
        QelUtils::autoScaleHexagon(gameObject());
    else
        QelUtils::autoScale(gameObject());
}

void PanelTracker::onPointerClick(const engine::PointerEventData&) { QelRelay::onPanelClick(x(), y()); }

} // namespace game
