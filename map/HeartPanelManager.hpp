#pragma once
// The heart panel: all five hearts for 3000 coins, or the coin shop when the
// player has fewer. While it is shown the map does not scroll under it, and
// its count follows hearts that come back on the clock meanwhile (with all
// five back, its refill takes nothing).
#include <memory>

#include "platform/core/Component.hpp"
#include "state/GlobalDataItem.hpp"

namespace engine {
class Label;
}

namespace game {

class HeartPanelManager : public engine::Component {
public:
    std::unique_ptr<GlobalDataItem> data;
    engine::Ref<engine::Label> heart_num;
    engine::Ref<engine::SceneObject> shopCoinPanel; // the shop (else the scene's "PanelShop"; without one the heart panel opens)
    engine::Ref<engine::SceneObject> heartPanel;
    engine::Ref<engine::SceneObject> shieldPanel;
    engine::Ref<engine::Label> topHeartLbl;
    engine::Ref<engine::SceneObject> GameMap; // the map's scrolling container (optional)

    HeartPanelManager();

    void start() override;
    void onEnable() override;
    void update() override;
    void BuyButtonCallBack();
    void CloseMyself();

private:
    void setMapMoves(bool on);
    void showCount();
    int shownHearts_ = -1;
};

} // namespace game
