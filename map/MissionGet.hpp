#pragma once
// The claim button of one mission card: pays the mission's reward once, then
// shows the card's tick in its place.
#include <array>

#include "platform/core/Component.hpp"

namespace game {

class MissionGet : public engine::Component {
public:
    // What each mission pays: coins and a number of one booster (by tag:
    // 1 refresh, 2 one cell, 3 three by three, 4 row, 5 column).
    struct Reward {
        int coins;
        int boosterTag;
        int boosters;
    };
    static constexpr std::array<Reward, 7> rewards{{{1000, 2, 1}, {1000, 1, 1}, {1500, 3, 1}, {2000, 4, 1},
                                                    {1500, 3, 1}, {2000, 1, 2}, {2500, 5, 1}}};

    int MissionNum = 0;
    engine::Ref<engine::SceneObject> DuiGou;

    MissionGet();
    void start() override;
    void GetReward();
};

} // namespace game
