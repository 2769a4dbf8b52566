#pragma once
// The booster reward panel on the HUD's Panelrew, as the HUD's win handling
// sees it. The boosters stand above the HUD and make the panel
// (boosters/RewardProperty); the HUD finds it on Panelrew by this face.
namespace game {

class BoosterRewardPanel {
public:
    virtual ~BoosterRewardPanel() = default;
    // Shows the reward of `level` and starts its flight to the booster's button.
    virtual void showRewardPanel(int level) = 0;
    virtual void hideRewardPanel() = 0;
};

} // namespace game
