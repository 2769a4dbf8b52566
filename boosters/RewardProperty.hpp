#pragma once
// The booster reward panel of levels 5, 12, 18 and 25, on the HUD's
// Panelrew. The HUD's win handling shows it on the first win of such a level
// (its flag still 0) and holds the win dialog back for 2 s meanwhile:
//   0.0  the panel shows the booster and bursts
//   0.6  the booster's icon flies to its button (0.6 s)
//   1.8  it lands: three of that booster are added, the flag is set to 1
//        and the button's counter is refreshed
// Nothing is granted before 1.8 s, so a level left earlier offers the reward
// again at its next win.
#include <array>
#include <string>

#include "level/BoosterRewardPanel.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace game {

class GameUIManager;

class RewardProperty : public engine::Component, public BoosterRewardPanel {
public:
    engine::Ref<engine::SceneObject> bg;            // the panel
    engine::Ref<engine::SceneObject> target_sprite; // the big icon (a UISprite)
    engine::Ref<engine::SceneObject> move_sprite;   // the flying icon, with a TweenPosition
    std::array<std::string, 4> sprite_name{};       // icons of "icons" by reward index
    std::array<engine::Ref<engine::SceneObject>, 4> to_position{}; // the buttons by reward index
    engine::Ref<engine::SceneObject> effect_kuo;    // a particle burst
    engine::Ref<GameUIManager> gum;
    int game_level = 0;
    engine::Vec3 begin_pos{};

    void start() override;

    void showRewardPanel(int level) override;
    void hideRewardPanel() override;
    void targetToMove();
    void MoveEnd();
    // The reward index of a level: 12 -> 1, 18 -> 2, 25 -> 3, any other -> 0.
    static int getTag(int level);
    engine::Routine WinWaitTime(float dt);
    engine::Routine MoveEndWaitTime(float dt);

    // The reward of a level: {booster tag, preference flag}; tag 0 for none.
    struct Reward {
        int tag;
        const char* flag;
    };
    static Reward rewardOf(int level);
};

} // namespace game
