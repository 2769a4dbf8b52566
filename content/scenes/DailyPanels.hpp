#pragma once
// The map's daily features, built hidden under "UI Root":
//   UI Root/PanelDailyReward/Tiles/<1..7>, Claim, Switch, Close
//   UI Root/PanelLucky/Wheel/Arrow, Spin, Gift, Close, Coins/Count
//   UI Root/PanelLucky/Wheel/Prize (the prize popup, with Sprite and Label)
//   UI Root/PanelGift/Page0, Page1, Page2, Close
//   UI Root/PanelSnowMission/Reward, Collect, Close, Prize/Label, Need/num
//     (Collect opens the snow level panel, SnowLevelPanel.hpp)
namespace engine {
class SceneObject;
}

namespace content {

engine::SceneObject* buildDailyRewardPanel(engine::SceneObject* uiRoot);
// The wheel's panel, with the gift panel its gift card opens.
engine::SceneObject* buildLuckyPanel(engine::SceneObject* uiRoot);
// The star milestones.
engine::SceneObject* buildMilestonePanel(engine::SceneObject* uiRoot);
// The map's feature guide over the bottom bar: UI Root/LevelGuide/Panel/SpriteLabelBg/Label.
engine::SceneObject* buildMapGuide(engine::SceneObject* uiRoot);

} // namespace content
