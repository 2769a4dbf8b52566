#pragma once
// What a ray cast found: the collider (none when it met nothing), the point
// it met and how far along the ray. Shared by the 2D and the box casts.
#include "platform/core/Math.hpp"
#include "platform/core/SceneObject.hpp"

namespace engine {

template <class Collider>
struct RaycastHitOf {
    Collider* collider = nullptr;
    Vec3 point{};
    float distance = 0;
    explicit operator bool() const { return collider != nullptr; }
    SceneObject* gameObject() const { return collider ? collider->gameObject() : nullptr; }
};

} // namespace engine
