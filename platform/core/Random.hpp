#pragma once
// The one random source of the game. Seeded for tests and scripted runs.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    // Integers from minInclusive up to but excluding maxExclusive; range(a, a) gives a.
    // An inverted range (max < min) also gives min.
    static int range(int minInclusive, int maxExclusive);
    // Floats from min to max, both included.
    static float range(float minInclusive, float maxInclusive);
    // A float in [0, 1].
    static float value();
    static void seed(uint32_t seed);
    static uint32_t currentSeed();

private:
    static std::mt19937& engine();
};

} // namespace engine
