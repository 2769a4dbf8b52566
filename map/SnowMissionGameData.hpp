#pragma once
// The nine star milestones: the stars each needs, and the picture and amount
// its prize shows. Index = milestone 0 to 8.
#include <array>

namespace game {

class SnowMissionGameData {
public:
    static constexpr std::array<int, 9> snowNumber{21, 40, 65, 100, 150, 200, 254, 290, 340};
    static constexpr std::array<int, 9> rewardSprite{5, 0, 1, 2, 3, 4, 0, 5, 1};
    static constexpr std::array<int, 9> spriteNumber{1, 800, 1, 1, 1, 1, 2500, 3, 3};
};

} // namespace game
