/*
 * Finds the nearest box along a ray by testing each usable BoxCollider in turn. worldBounds turns
 * a collider into two world corners, rayBox gives the distance to them, and Ray::point turns the
 * winning distance back into a position.
 */
#include "platform/input/Physics3D.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Engine.hpp"

namespace engine {

Vec3 Ray::point(float distance) const {
    const float len = direction.length();
    return len > 0 ? origin + direction * (distance / len) : origin;
}

void BoxCollider::worldBounds(Vec3& low, Vec3& high) const {
    const Transform& t = gameObject()->transform();
    const Vec3 s = t.lossyScale();
    const Vec3 c = t.transformPoint(center);
    // The absolute values keep low below high under a negative scale: size 2 at scale -3 gives a
    // half extent of 3.
    const Vec3 half{std::abs(size.x * s.x) / 2, std::abs(size.y * s.y) / 2, std::abs(size.z * s.z) / 2};
    low = c - half;
    high = c + half;
}

bool Physics3D::rayBox(const Ray& ray, Vec3 low, Vec3 high, float maxDistance, float& distance) {
    const float len = ray.direction.length();
    // Written as negated comparisons so that NaN is refused along with zero length and negative
    // reach.
    if (!(len > 0) || !(maxDistance >= 0)) return false;
    const Vec3 d = ray.direction / len;
    // The slabs: where the ray is between each pair of faces; the box is where all three overlap.
    float enter = 0, leave = maxDistance;
    const float o[3] = {ray.origin.x, ray.origin.y, ray.origin.z}, dir[3] = {d.x, d.y, d.z};
    const float lo[3] = {low.x, low.y, low.z}, hi[3] = {high.x, high.y, high.z};
    for (int a = 0; a < 3; ++a) {
        // Dividing by a direction of nearly zero would give infinities or NaN, so this axis only
        // checks the origin, faces included.
        if (std::abs(dir[a]) < 1e-12f) {
            if (o[a] < lo[a] || o[a] > hi[a]) return false; // parallel and outside
            continue;
        }
        float t0 = (lo[a] - o[a]) / dir[a], t1 = (hi[a] - o[a]) / dir[a];
        if (t0 > t1) std::swap(t0, t1);
        // For an origin at 0, direction +1 and faces at 2 and 5, enter becomes 2 and leave at most
        // 5; a maxDistance of 1 then makes it a miss. Starting enter at 0 drops boxes behind the
        // ray.
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    distance = enter;
    return true;
}

RaycastHit Physics3D::raycast(const Ray& ray, float maxDistance) {
    RaycastHit best;
    float nearest = std::numeric_limits<float>::infinity();
    for (BoxCollider* box : Engine::get().findObjectsOfType<BoxCollider>()) {
        if (!box->enabled() || !box->gameObject()->activeInHierarchy()) continue;
        Vec3 low, high;
        box->worldBounds(low, high);
        float d = 0;
        if (!rayBox(ray, low, high, maxDistance, d) || d >= nearest) continue;
        nearest = d;
        best.collider = box;
        best.distance = d;
        best.point = ray.point(d);
    }
    return best;
}

} // namespace engine
