#pragma once
// The star milestones: the next unclaimed milestone with its star need and
// prize; once the star total reaches the need the prize can be claimed, each
// milestone once, the count of claims stored under "SnowRewardNomber".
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

class PanelSnowMission : public engine::Component {
public:
    engine::Ref<engine::SceneObject> GameMap, CollectBtn, RewardBtn, SnowSprite, particleSnow, particleSnow1, shieldLayer;
    std::vector<std::string> sprites; // the six prize pictures ("set/name")
    engine::Ref<engine::Label> textlbl, num, snowBarNumber;
    engine::Ref<AudioPlayer> ap;
    engine::Ref<DownPanelManager> downManage;
    std::string collectStr = "You will be rewarded by collecting";
    std::string rewardStr = "Enjoy the reward for collecting";
    std::string doneStr = "All star rewards collected!";

    PanelSnowMission();

    void onEnable() override;
    void SnowPanelShow();
    void showSprite();
    // The texts its opening sets (the stars won, the caption, the next prize
    // and the stars it needs), as they stand now: made ahead, the open shapes none.
    std::vector<std::pair<engine::Label*, std::string>> openingTexts() const;
    void rewardBtnClick();
    void Getreward();
    void CLoseLayer();
    engine::Routine HidePanel();
    engine::Routine HidePanel1();
};

} // namespace game
