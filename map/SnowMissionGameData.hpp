#pragma once
// The nine star milestones: the stars each needs, and the picture and amount
// its prize shows. Index = milestone 0 to 8.
#include <algorithm>
#include <array>

#include "state/Commondata.hpp"

namespace game {

class SnowMissionGameData {
public:
    // Every star the game's levels give: three a level.
    static constexpr int kMostStars = 3 * Commondata::GameTotalLevelNumber;
    // The ladder runs to 340 stars, more than the levels give: a need past
    // every star is the need of every star, so the last prize is there for
    // the player who wins them all.
    static constexpr std::array<int, 9> snowNumber = [] {
        std::array<int, 9> need{21, 40, 65, 100, 150, 200, 254, 290, 340};
        for (int& n : need) n = std::min(n, kMostStars);
        return need;
    }();
    static constexpr std::array<int, 9> rewardSprite{5, 0, 1, 2, 3, 4, 0, 5, 1};
    static constexpr std::array<int, 9> spriteNumber{1, 800, 1, 1, 1, 1, 2500, 3, 3};
};

} // namespace game
