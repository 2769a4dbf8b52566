/*
 * Makes two passes over the same leading weights, one to sum the positive ones and one to find
 * where the running sum reaches the drawn number.
 */
#include "board/WeightedDraw.hpp"

#include "platform/core/Random.hpp"

namespace game {

int weightedPick(const std::vector<int>& weights, size_t considered) {
    if (considered > weights.size()) considered = weights.size();
    long long total = 0;
    for (size_t i = 0; i < considered; ++i)
        if (weights[i] > 0) total += weights[i];
    if (total <= 0) return -1;
    // The cap keeps capped + 1 inside int. Weights {3, 0, 2} give total 5, and r = 4 passes index
    // 0 at 3, skips index 1 and returns 2.
    const long long capped = total > 0x7ffffffe ? 0x7ffffffe : total;
    const long long r = engine::Random::range(1, int(capped) + 1);
    long long running = 0;
    for (size_t i = 0; i < considered; ++i) {
        if (weights[i] <= 0) continue;
        running += weights[i];
        if (running >= r) return int(i);
    }
    return -1;
}

} // namespace game
