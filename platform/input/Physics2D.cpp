/*
 * Answers point and ray queries by walking the colliders that candidates lets through. Each query
 * applies its own geometric test and keeps the best hit or hits, with inFront as the rule for
 * depth ties. A query that finds nothing gives null, an empty list or a hit with no collider.
 */
#include "platform/input/Physics2D.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.hpp"

namespace engine {
namespace {

std::vector<Collider2D*> candidates(int layerMask) {
    std::vector<Collider2D*> out;
    if (!Engine::exists()) return out;
    // An object on layer 3 passes when the mask holds 1 << 3 = 8; a mask of -1 has every bit set.
    for (Collider2D* c : Engine::get().findObjectsOfType<Collider2D>())
        if (c->enabled() && !c->gameObject()->isDestroying() && (layerMask & (1 << c->gameObject()->layer())))
            out.push_back(c);
    return out;
}

// Front first: smaller z, then the one created later.
bool inFront(const Collider2D* a, const Collider2D* b) {
    const float za = a->depth(), zb = b->depth();
    if (za != zb) return za < zb;
    return a->gameObject()->instanceId() > b->gameObject()->instanceId();
}

} // namespace

std::vector<Collider2D*> Physics2D::overlapPointAll(Vec2 world, int layerMask) {
    std::vector<Collider2D*> hits;
    for (Collider2D* c : candidates(layerMask))
        if (c->overlapPoint(world)) hits.push_back(c);
    // Two colliders of one object tie in inFront, so the stable sort leaves them in the order
    // found, which is also how overlapPoint settles such a tie.
    std::stable_sort(hits.begin(), hits.end(), inFront);
    return hits;
}

Collider2D* Physics2D::overlapPoint(Vec2 world, int layerMask) {
    Collider2D* best = nullptr;
    for (Collider2D* c : candidates(layerMask))
        if (c->overlapPoint(world) && (!best || inFront(c, best))) best = c;
    return best;
}

RaycastHit2D Physics2D::raycast(Vec2 point, int layerMask) {
    RaycastHit2D hit;
    if (Collider2D* c = overlapPoint(point, layerMask)) {
        hit.collider = c;
        hit.point = {point.x, point.y, c->depth()};
    }
    return hit;
}

RaycastHit2D Physics2D::raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    RaycastHit2D hit;
    for (Collider2D* c : candidates(layerMask)) {
        const float t = c->intersectSegment(origin, direction, distance);
        if (t < 0) continue;
        if (!hit.collider || t < hit.distance || (t == hit.distance && inFront(c, hit.collider))) {
            hit.collider = c;
            hit.distance = t;
        }
    }
    if (hit.collider) {
        const float len = direction.length();
        // The hit distance is a world length, hence the division: direction (3, 4) and distance 10
        // give origin + (6, 8).
        const Vec2 p = len > 0 ? origin + direction * (hit.distance / len) : origin;
        hit.point = {p.x, p.y, hit.collider->depth()};
    }
    return hit;
}

RaycastHit2D Physics2D::raycast3D(Vec3 origin, Vec3 direction, float maxDistance, int layerMask) {
    RaycastHit2D hit;
    const float len = direction.length();
    // A ray parallel to the depth planes has no single crossing, and unit.z is a divisor below.
    if (len <= 0 || std::fabs(direction.z) < 1e-9f) return hit;
    const Vec3 unit = direction / len;
    for (Collider2D* c : candidates(layerMask)) {
        // From z = -10 to depth 0 with unit.z = 0.8, t is 12.5; a negative t lies behind the
        // origin.
        const float t = (c->depth() - origin.z) / unit.z;
        if (t < 0 || t > maxDistance) continue;
        const Vec3 p = origin + unit * t;
        if (!c->overlapPoint({p.x, p.y})) continue;
        if (!hit.collider || t < hit.distance) {
            hit.collider = c;
            hit.distance = t;
            hit.point = p;
        }
    }
    return hit;
}

} // namespace engine
