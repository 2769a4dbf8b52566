/*
 * Tests world points and segments against box and circle shapes by moving the query into the
 * object's local space. The base class applies the transform and subtracts the offset, so each
 * shape's containsLocal and enterLocal work around their own origin. A negative distance means a
 * miss.
 */
#include "platform/input/Collider2D.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

float Collider2D::depth() const { return transform().position().z; }

bool Collider2D::overlapPoint(Vec2 world) const {
    const Vec3 local = transform().inverseTransformPoint({world.x, world.y, depth()});
    return containsLocal(Vec2{local.x, local.y} - offset_);
}

float Collider2D::intersectSegment(Vec2 origin, Vec2 direction, float maxDistance) const {
    const float len = direction.length();
    // With no direction to follow, the query becomes a point test: 0 inside, -1 outside.
    if (len <= 0) return overlapPoint(origin) ? 0.0f : -1.0f;
    const Vec2 unit = direction * (1.0f / len);
    const Mat4 inv = transform().worldToLocalMatrix();
    const Vec3 o = inv.transformPoint({origin.x, origin.y, depth()});
    // Must not be renormalised: at scale 2 this vector is 0.5 long, so a local gap of 1 gives t =
    // 2.
    const Vec3 d = inv.transformVector({unit.x, unit.y, 0});
    // The local line keeps the world parameter, so t is a world distance.
    const float t = enterLocal(Vec2{o.x, o.y} - offset_, {d.x, d.y});
    return t >= 0 && t <= maxDistance ? t : -1.0f;
}

bool BoxCollider2D::containsLocal(Vec2 p) const {
    return std::fabs(p.x) <= size_.x / 2 && std::fabs(p.y) <= size_.y / 2;
}

float BoxCollider2D::enterLocal(Vec2 o, Vec2 d) const {
    float tMin = 0, tMax = std::numeric_limits<float>::max();
    const float half[2] = {size_.x / 2, size_.y / 2};
    const float oo[2] = {o.x, o.y}, dd[2] = {d.x, d.y};
    for (int axis = 0; axis < 2; ++axis) {
        // Parallel to this pair of sides: dividing would blow up, and only the start position
        // decides.
        if (std::fabs(dd[axis]) < 1e-12f) {
            if (std::fabs(oo[axis]) > half[axis]) return -1;
            continue;
        }
        float t1 = (-half[axis] - oo[axis]) / dd[axis];
        float t2 = (half[axis] - oo[axis]) / dd[axis];
        if (t1 > t2) std::swap(t1, t2);
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return -1;
    }
    // Stays 0 when the start is inside.
    return tMin;
}

bool CircleCollider2D::containsLocal(Vec2 p) const { return p.x * p.x + p.y * p.y <= radius_ * radius_; }

float CircleCollider2D::enterLocal(Vec2 o, Vec2 d) const {
    if (containsLocal(o)) return 0;
    const float a = d.x * d.x + d.y * d.y;
    const float b = 2 * (o.x * d.x + o.y * d.y);
    const float c = o.x * o.x + o.y * o.y - radius_ * radius_;
    const float disc = b * b - 4 * a * c;
    if (a <= 0 || disc < 0) return -1;
    // The smaller root is the entry: radius 0.5, o (-2, 0), d (1, 0) gives (4 - 1) / 2 = 1.5.
    const float t = (-b - std::sqrt(disc)) / (2 * a);
    return t >= 0 ? t : -1;
}

} // namespace engine
