#pragma once
// One running tween, as the tween engine keeps it. Built by the call styles in
// Tween.hpp; game code normally never touches it.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/core/Object.hpp"
#include "platform/tween/Easing.hpp"

namespace engine {

class SceneObject;
class Component;
class CatmullRomPath;

using TweenId = std::uint64_t; // 0 never names a tween

enum class LoopType { none, loop, pingPong };

enum class TweenChannel { position, scale, rotation, alpha, value, shake };
// To: from wherever the object is, to the argument. By: by the argument.
// From: from the argument back to where the object is.
enum class TweenMode { to, by, from };
enum class PathShape { none, catmullRom, bezier };

namespace axis {
inline constexpr std::uint8_t x = 1, y = 2, z = 4, all = 7;
}

struct TweenRecord {
    TweenId id = 0;
    std::uint64_t order = 0;         // creation order; later tweens write last and so win
    Ref<SceneObject> target;         // owner; the tween dies with it
    bool owned = false;              // false only for free value tweens
    TweenChannel channel = TweenChannel::position;
    TweenMode mode = TweenMode::to;
    bool local = false;
    std::uint8_t axes = axis::all;
    Vec3 argument{};
    float fromValue = 0, toValue = 0; // value tweens
    PathShape shape = PathShape::none;
    std::vector<Vec3> path;
    bool includeChildren = true;      // alpha tweens

    float time = 1;
    std::optional<float> speed;       // when set, duration = distance / speed
    float delay = 0;
    EaseType ease = kDefaultTableEase;
    LoopType loop = LoopType::none;
    int loopCount = -1;               // plays (loop) or round trips (pingPong); <= 0 for ever
    bool unscaledTime = false;

    std::function<void(float, const std::any&)> onUpdate;
    std::any updateParam;
    std::function<void()> onComplete;
    std::string completeMethod;
    Ref<SceneObject> completeTarget;
    bool completeTargetGiven = false;
    std::any completeParam;

    // Resolved when the delay is over.
    double createdAt = 0;
    bool begun = false;
    bool dead = false;
    float duration = 0;
    Vec3 start{}, end{};
    std::vector<Vec3> resolvedPath;
    std::shared_ptr<const CatmullRomPath> spline;
    std::vector<std::pair<Ref<Component>, float>> alphaStarts;
    std::uint32_t noise = 0;          // shake's own random state
};

} // namespace engine
