#pragma once
// The map's bottom bar: the back button and three badges, the day's free
// spin, the star milestones ready to claim and the mission rewards ready to
// collect. The lucky wheel, milestone and missions panels call the badge
// updates after a change.
#include <string>

#include "platform/core/Component.hpp"

namespace game {

class AudioPlayer;

class DownPanelManager : public engine::Component {
public:
    engine::Ref<engine::SceneObject> LuckySpinLbl, SnowLbl, CookieLbl;
    engine::Ref<AudioPlayer> ap;

    DownPanelManager();

    void start() override;
    void setLuckySpinLblText();
    void setSnowLblText();
    void setCookieLblText();
    void backLoadingScene();
    engine::Routine loadBackScene();

    // Today's date as the "LuckyDay" key stores it ("Saturday, December 26, 2026").
    static std::string longDateToday();

private:
    static void showCount(const engine::Ref<engine::SceneObject>& badge, int count);
};

} // namespace game
