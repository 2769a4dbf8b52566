/*
 * A new exit has the PortalA component rebuild its pairs, so entrances created earlier can find
 * it.
 */
#include "kinds/panels/PortalB.hpp"

#include "board/GameManager.hpp"
#include "kinds/panels/PortalA.hpp"

namespace game {

void PortalB::onPanelCreate(BoardPanel*) {
    GameManager* g = gm();
    if (g && g->panelManager)
        if (auto* entrances = g->panelManager->getComponent<PortalA>()) entrances->syncPortals();
}

} // namespace game
