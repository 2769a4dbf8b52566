#pragma once
// Ray casts against boxes: a BoxCollider is an axis-aligned box in the world
// (its centre and size in the object's own units, moved and scaled with the
// object, not turned), and raycast finds the nearest box a ray enters within
// its length. A ray that starts inside a box hits it at once (distance 0).
#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/input/RaycastHit.hpp"

namespace engine {

struct Ray {
    Vec3 origin;
    Vec3 direction; // need not be of unit length; distances count in its units of length
    Vec3 point(float distance) const;
};

class BoxCollider : public Cloneable<BoxCollider> {
public:
    Vec3 center{};
    Vec3 size{1, 1, 1};
    // The box in world space: its lowest and highest corners.
    void worldBounds(Vec3& low, Vec3& high) const;
};

using RaycastHit = RaycastHitOf<BoxCollider>;

class Physics3D {
public:
    // The nearest enabled collider of an active object that the ray meets
    // within maxDistance; an empty hit when none (or for a zero direction).
    static RaycastHit raycast(const Ray& ray, float maxDistance);
    // The distance along the ray at which it enters the box, when it does within maxDistance.
    static bool rayBox(const Ray& ray, Vec3 low, Vec3 high, float maxDistance, float& distance);
};

} // namespace engine
