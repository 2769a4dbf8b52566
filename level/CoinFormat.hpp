#pragma once
// Coin amounts as every coin label shows them: groups of three digits
// separated by "," (999, 1,000, 4,005, 1,000,000).
#include <string>

namespace game {

std::string formatCoins(long long coins);

} // namespace game
