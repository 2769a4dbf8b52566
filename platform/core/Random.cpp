/*
 * All draws come from one generator, built on first use from the stored seed and restarted by
 * seed().
 */
#include "platform/core/Random.hpp"

namespace engine {
namespace {
uint32_t g_seed = 12345u;
}

std::mt19937& Random::engine() {
    static std::mt19937 e(g_seed);
    return e;
}

void Random::seed(uint32_t s) {
    g_seed = s;
    engine().seed(s);
}

uint32_t Random::currentSeed() { return g_seed; }

int Random::range(int lo, int hi) {
    if (hi <= lo) return lo;
    // Widened to 64 bits because hi - lo can exceed an int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
    // Rejection sampling keeps every value equally likely.
    const uint64_t limit = (uint64_t(1) << 32) - ((uint64_t(1) << 32) % span);
    uint64_t r;
    // For range(0, 6), 2^32 % 6 is 4, so the top four draws are retried.
    do {
        r = engine()();
    } while (r >= limit);
    return static_cast<int>(lo + static_cast<int64_t>(r % span));
}

float Random::value() { return static_cast<float>(engine()() / 4294967295.0); }

float Random::range(float lo, float hi) { return lo + (hi - lo) * value(); }

} // namespace engine
