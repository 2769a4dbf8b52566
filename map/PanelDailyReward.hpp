#pragma once
// The seven-day login reward of the map. The map sends "ShowIfDue" on
// arrival; the panel applies the calendar rule on its own copy of the record
// and shows itself when a day can be claimed. The claim pays the day's prize
// through the hub; the switch turns the daily reminder on and off.
#include <memory>
#include <string>

#include "platform/core/Clock.hpp"
#include "platform/core/Component.hpp"
#include "state/DailyRewardItem.hpp"

namespace engine {
class Button;
}

namespace game {

class AudioPlayer;

class PanelDailyReward : public engine::Component {
public:
    engine::Ref<engine::SceneObject> rewardBtn, rewardSprite, checkBox, Notifi, GameMap, particleDailyReward;
    engine::Ref<engine::Button> imgCbx; // the switch's button, whose normal and hover looks show its state
    std::string ckbNormal = "checkbox_off", ckbCheck = "checkbox_on";
    engine::Ref<AudioPlayer> ap;
    std::unique_ptr<DailyRewardItem> rewardData;

    PanelDailyReward();

    // The calendar rule on `record` for `today` (resets are saved); true
    // when the panel is to show.
    static bool openingRule(DailyRewardItem& record, const engine::DateTime& today);
    // Prize of a claimed day 1 to 7: coins, or a booster tag with coins 0.
    struct Prize {
        int coins = 0, boosterTag = 0;
    };
    static Prize prizeOfDay(int day);

    void ShowIfDue();
    void start() override;
    void onEnable() override;
    void Reward();
    void ReNotification();
    void CLoseLayer();

private:
    void showTiles();
    void showSwitch(bool on);
};

} // namespace game
