#pragma once
// The lucky wheel's panel: opening and closing it, the spin button (free
// once a day, then 1000 coins more for every further spin that day; the
// more-coins shop when the coins are short) and its coin label, which
// follows the purse while the panel is open (a shop opened over it spends).
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.hpp"

namespace engine {
class Label;
}

namespace game {

class AudioPlayer;
class DownPanelManager;

class PanelLucky : public engine::Component {
public:
    engine::Ref<engine::SceneObject> PanelShop, GameMap;
    engine::Ref<AudioPlayer> ap;
    engine::Ref<DownPanelManager> downManage;
    engine::Ref<engine::Label> coinLbl;

    PanelLucky();

    void onEnable() override;
    void update() override;
    void luckyPanelShow();
    void LuckySpinBtn();
    void CLoseLayer();
    void GiftCard();
    void setCoinLabelNumber();
    // The texts its opening sets, as the purse stands now: made ahead, the open shapes none.
    std::vector<std::pair<engine::Label*, std::string>> openingTexts() const;

private:
    int shownCoins_ = 0;
};

} // namespace game
