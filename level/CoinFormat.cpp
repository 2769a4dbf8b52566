/*
 * Peels three-digit groups off by division and remainder and zero-pads those after the first: 4005
 * becomes 4,005, and -4005 recurses once to become -4,005.
 */
#include "level/CoinFormat.hpp"

#include <cstdio>

namespace game {

std::string formatCoins(long long coins) {
    if (coins < 0) return coins > -1000 ? std::to_string(coins) : "-" + formatCoins(-(coins + 1) + 1);
    if (coins < 1000) return std::to_string(coins);
    char text[40];
    if (coins < 1000000)
        std::snprintf(text, sizeof text, "%lld,%03lld", coins / 1000, coins % 1000);
    else
        std::snprintf(text, sizeof text, "%lld,%03lld,%03lld", coins / 1000000, coins / 1000 % 1000, coins % 1000);
    return text;
}

} // namespace game
