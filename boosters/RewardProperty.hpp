#pragma once
// The booster reward panel of levels 5, 12, 18 and 25. The part the level
// uses: show the reward of a level on the panel, hide it again.
#include "platform/core/Component.hpp"

namespace game {

class RewardProperty : public engine::Component {
public:
    int shownLevel = 0; // 0: hidden

    void showRewardPanel(int level) {
        shownLevel = level;
        gameObject()->setActive(true);
    }
    void hideRewardPanel() {
        shownLevel = 0;
        gameObject()->setActive(false);
    }
};

} // namespace game
