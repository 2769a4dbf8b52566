#pragma once
// Prices and rewards of the level end.

namespace game {

class Constants {
public:
    static constexpr int buy_movetime_need_coin = 1800; // a continue
    // Coins added when a level's best star count rises to one, two or three.
    static constexpr int one_star_get_coin = 0;
    static constexpr int two_star_get_coin = 0;
    static constexpr int three_star_get_coin = 0;
};

} // namespace game
