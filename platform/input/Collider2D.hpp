#pragma once
// 2D colliders: the shapes that make world objects hittable by the pointer
// and by the ray casts of Physics2D. Size and offset are in the object's
// local units, so the shape follows the object's position, scale and rotation.
#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace engine {

class Collider2D : public Component {
public:
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 o) { offset_ = o; }

    // Whether the world point (at the collider's depth) lies inside the shape.
    bool overlapPoint(Vec2 world) const;
    // The hit distance along a 2D segment in the world, or a negative value.
    float intersectSegment(Vec2 origin, Vec2 direction, float maxDistance) const;
    float depth() const;

protected:
    Collider2D() = default;
    Collider2D(const Collider2D&) = default;
    virtual bool containsLocal(Vec2 local) const = 0;
    // Entry parameter of the local-space line o + d t (t >= 0), or negative.
    virtual float enterLocal(Vec2 o, Vec2 d) const = 0;

private:
    Vec2 offset_{};
};

class BoxCollider2D : public Cloneable<BoxCollider2D, Collider2D> {
public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(Vec2 size) : size_(size) {}
    Vec2 size() const { return size_; }
    void setSize(Vec2 s) { size_ = s; }

protected:
    bool containsLocal(Vec2 local) const override;
    float enterLocal(Vec2 o, Vec2 d) const override;

private:
    Vec2 size_{1, 1};
};

class CircleCollider2D : public Cloneable<CircleCollider2D, Collider2D> {
public:
    CircleCollider2D() = default;
    explicit CircleCollider2D(float radius) : radius_(radius) {}
    float radius() const { return radius_; }
    void setRadius(float r) { radius_ = r; }

protected:
    bool containsLocal(Vec2 local) const override;
    float enterLocal(Vec2 o, Vec2 d) const override;

private:
    float radius_ = 0.5f;
};

} // namespace engine
