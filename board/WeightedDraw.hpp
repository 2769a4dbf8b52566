#pragma once
// The one weighted draw of the game.
//
// The total is the sum of the positive weights among the first `considered`
// entries; r is drawn uniformly from 1 to that total, and the winner is the
// first of those entries whose running sum reaches r. So every weight is a
// true relative chance: a weight of 0 never wins and a weight of 1 can.
#include <cstddef>
#include <vector>

namespace game {

// The winning index, or -1 when no considered weight is positive.
int weightedPick(const std::vector<int>& weights, size_t considered);
inline int weightedPick(const std::vector<int>& weights) { return weightedPick(weights, weights.size()); }

} // namespace game
