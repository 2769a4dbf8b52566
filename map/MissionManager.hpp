#pragma once
// The seven mission cards of the missions panel. One mission is released a
// day from the first launch (stored under "MissionData" as local ticks), and
// the one released today is open for free; an earlier one can be opened for
// coins. Each card shows, by its mission's state, the countdown, the claim
// button or the cover of a mission to buy ("daoju 1") or still to come
// ("daoju 2"). Built once, when the panel is first shown.
#include <string>
#include <vector>

#include "platform/core/Component.hpp"

namespace game {

class MissionManager : public engine::Component {
public:
    engine::Ref<engine::SceneObject> ShopPanel;
    // Per mission: its cover (children "daoju 1", "daoju 2") and its card
    // (children "time", "ButtonReward", "level").
    std::vector<engine::Ref<engine::SceneObject>> MissionList, CookieList;
    int m = 86400; // seconds per release day

    MissionManager();
    void start() override;
    void MissionDataInit();
    // The buy control of a card passes its mission number as text.
    void BuyMission(const std::string& number);

    // The release day of now: whole days since the first launch (negative
    // when the clock stands a day or more before it).
    int64_t releaseDay() const;
};

} // namespace game
