#pragma once
// Ray casts and point tests against the 2D colliders of active objects.
//
// "Front-most" follows the draw order: the smallest z is in front; at equal
// depth the collider created later wins. Layer masks select objects by their
// layer (bit 1 << layer); the default takes every layer.
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/input/Collider2D.hpp"
#include "platform/input/RaycastHit.hpp"

namespace engine {

using RaycastHit2D = RaycastHitOf<Collider2D>;

class Physics2D {
public:
    static constexpr int kAllLayers = -1;

    // The front-most collider that contains the world point.
    static Collider2D* overlapPoint(Vec2 world, int layerMask = kAllLayers);
    // Every collider that contains the point, front to back.
    static std::vector<Collider2D*> overlapPointAll(Vec2 world, int layerMask = kAllLayers);
    // A ray into the screen at a world point: the front-most collider there.
    static RaycastHit2D raycast(Vec2 point, int layerMask = kAllLayers);
    // The first collider met along a 2D segment in the world plane.
    static RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance, int layerMask = kAllLayers);
    // A 3D ray meets each collider on the plane of its depth; the nearest hit wins.
    static RaycastHit2D raycast3D(Vec3 origin, Vec3 direction, float maxDistance, int layerMask = kAllLayers);
};

} // namespace engine
