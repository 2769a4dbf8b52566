/*
 * Turns linear progress into eased progress and matches curve names to enum values. The curves are
 * pure functions of t; the power and bounce families share small helpers, and their mirrored
 * variants are built from those. Names and curves meet only through the enum's numeric order,
 * which indexes the name table in both directions. The one state kept between calls is the set of
 * unknown names already reported.
 */
#include "platform/tween/Easing.hpp"

#include <array>
#include <cctype>
#include <cmath>
#include <set>
#include <string>

#include "platform/core/Log.hpp"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;

// Four parabolas in a row, picked by t. Each shifts t to the middle of its arc and lifts the
// result so that neighbours meet at 1: at t = 1 / 2.75 the first gives 7.5625 / 7.5625 = 1, and
// the second dips to 0.75 at its middle.
float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float inPow(float t, int p) { return std::pow(t, static_cast<float>(p)); }
float outPow(float t, int p) { return 1 - std::pow(1 - t, static_cast<float>(p)); }
// The factor 2^(p - 1) makes the mirrored halves meet at 0.5. With p = 2, t = 0.25 gives 2 *
// 0.0625 = 0.125 and t = 0.75 gives 1 - 0.25 / 2 = 0.875.
float inOutPow(float t, int p) {
    return t < 0.5f ? std::pow(2.f, static_cast<float>(p - 1)) * std::pow(t, static_cast<float>(p))
                    : 1 - std::pow(-2 * t + 2, static_cast<float>(p)) / 2;
}

// The order must match EaseType exactly, because an index here is cast to the enum and back. A new
// curve needs the same place in both lists and a larger array size.
constexpr std::array<const char*, 32> kNames = {
    "linear",
    "easeInQuad", "easeOutQuad", "easeInOutQuad",
    "easeInCubic", "easeOutCubic", "easeInOutCubic",
    "easeInQuart", "easeOutQuart", "easeInOutQuart",
    "easeInQuint", "easeOutQuint", "easeInOutQuint",
    "easeInSine", "easeOutSine", "easeInOutSine",
    "easeInExpo", "easeOutExpo", "easeInOutExpo",
    "easeInCirc", "easeOutCirc", "easeInOutCirc",
    "easeInBack", "easeOutBack", "easeInOutBack",
    "easeInElastic", "easeOutElastic", "easeInOutElastic",
    "easeInBounce", "easeOutBounce", "easeInOutBounce",
    "spring",
};

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter: std::tolower is undefined for negative char values other than EOF.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

} // namespace

float ease(EaseType type, float t) {
    // Exact ends let a finished tween land on its target; without this easeInExpo would give 2^-10
    // at 0. The limits also keep the square roots of the circular curves from going negative.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (type) {
    case EaseType::linear: return t;
    case EaseType::easeInQuad: return inPow(t, 2);
    case EaseType::easeOutQuad: return outPow(t, 2);
    case EaseType::easeInOutQuad: return inOutPow(t, 2);
    case EaseType::easeInCubic: return inPow(t, 3);
    case EaseType::easeOutCubic: return outPow(t, 3);
    case EaseType::easeInOutCubic: return inOutPow(t, 3);
    case EaseType::easeInQuart: return inPow(t, 4);
    case EaseType::easeOutQuart: return outPow(t, 4);
    case EaseType::easeInOutQuart: return inOutPow(t, 4);
    case EaseType::easeInQuint: return inPow(t, 5);
    case EaseType::easeOutQuint: return outPow(t, 5);
    case EaseType::easeInOutQuint: return inOutPow(t, 5);
    case EaseType::easeInSine: return 1 - std::cos(t * kPi / 2);
    case EaseType::easeOutSine: return std::sin(t * kPi / 2);
    case EaseType::easeInOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case EaseType::easeInExpo: return std::pow(2.f, 10 * t - 10);
    case EaseType::easeOutExpo: return 1 - std::pow(2.f, -10 * t);
    case EaseType::easeInOutExpo:
        return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
    case EaseType::easeInCirc: return 1 - std::sqrt(1 - t * t);
    case EaseType::easeOutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case EaseType::easeInOutCirc:
        return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2.f)) + 1) / 2;
    // Dips below 0 before it rises: t = 0.5 gives 0.3377 - 0.4254, about -0.088.
    case EaseType::easeInBack: return (kBack + 1) * t * t * t - kBack * t * t;
    case EaseType::easeOutBack: {
        const float u = t - 1;
        return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    case EaseType::easeInOutBack: {
        constexpr float c = kBack * 1.525f;
        return t < 0.5f ? (std::pow(2 * t, 2.f) * ((c + 1) * 2 * t - c)) / 2
                        : (std::pow(2 * t - 2, 2.f) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
    }
    case EaseType::easeInElastic:
        return -std::pow(2.f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
    case EaseType::easeOutElastic:
        return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
    case EaseType::easeInOutElastic: {
        constexpr float c = 2 * kPi / 4.5f;
        return t < 0.5f ? -(std::pow(2.f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2
                        : (std::pow(2.f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c)) / 2 + 1;
    }
    case EaseType::easeInBounce: return 1 - outBounce(1 - t);
    case EaseType::easeOutBounce: return outBounce(t);
    case EaseType::easeInOutBounce: return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
    case EaseType::spring: {
        // A damped overshoot that settles on the target.
        const float s = (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) * (1 + 1.2f * (1 - t));
        return s;
    }
    }
    // Reached only by a value that is no enumerator; it moves linearly, in step with the name
    // easeName gives it.
    return t;
}

std::optional<EaseType> easeFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (sameIgnoringCase(name, kNames[i])) return static_cast<EaseType>(i);
    return std::nullopt;
}

EaseType easeFromNameOr(std::string_view name, EaseType fallback) {
    if (auto e = easeFromName(name)) return *e;
    // Spelling is compared exactly here, so a bad name used each frame logs once, but the same
    // name in other capitals logs again.
    static std::set<std::string> warned;
    if (warned.insert(std::string(name)).second)
        Log::warning("Unknown easing '" + std::string(name) + "'; using " + easeName(fallback));
    return fallback;
}

const char* easeName(EaseType type) {
    const auto i = static_cast<size_t>(type);
    return i < kNames.size() ? kNames[i] : "linear";
}

} // namespace engine
