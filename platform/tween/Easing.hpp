#pragma once
// Easing curves: a map from linear progress t in [0, 1] to eased progress.
//
// Every curve gives 0 at t = 0 and 1 at t = 1; back, elastic and spring
// curves overshoot in between. Names are the usual camel-case names
// ("linear", "easeOutBack", "easeInOutSine", ...); lookup ignores case.
#include <optional>
#include <string_view>

namespace engine {

enum class EaseType {
    linear,
    easeInQuad, easeOutQuad, easeInOutQuad,
    easeInCubic, easeOutCubic, easeInOutCubic,
    easeInQuart, easeOutQuart, easeInOutQuart,
    easeInQuint, easeOutQuint, easeInOutQuint,
    easeInSine, easeOutSine, easeInOutSine,
    easeInExpo, easeOutExpo, easeInOutExpo,
    easeInCirc, easeOutCirc, easeInOutCirc,
    easeInBack, easeOutBack, easeInOutBack,
    easeInElastic, easeOutElastic, easeInOutElastic,
    easeInBounce, easeOutBounce, easeInOutBounce,
    spring,
};

// The easing of argument-table tweens that name none: a gentle ease-out, so
// objects arrive softly without overshooting their target.
inline constexpr EaseType kDefaultTableEase = EaseType::easeOutCubic;
// Fluent tweens and widget tweens move at constant speed unless told otherwise
// (a falling piece must not slow down before it lands).
inline constexpr EaseType kDefaultFluentEase = EaseType::linear;

float ease(EaseType type, float t);

// The curve of a name, or nothing for an unknown name.
std::optional<EaseType> easeFromName(std::string_view name);
// The same, but an unknown name logs a warning once and gives `fallback`.
EaseType easeFromNameOr(std::string_view name, EaseType fallback);
const char* easeName(EaseType type);

} // namespace engine
