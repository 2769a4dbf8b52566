#pragma once
// The curves that path moves follow.
#include <vector>

#include "platform/core/Math.hpp"

namespace engine {

// A cubic Bezier from p0 to p3 with control points c1 and c2.
Vec3 bezierPoint(Vec3 p0, Vec3 c1, Vec3 c2, Vec3 p3, float t);

// A Catmull-Rom spline through every point, in order. Progress is spread by
// the length of each leg, so the object keeps an even pace along the path
// whatever the spacing of the points. One point gives that point.
class CatmullRomPath {
public:
    explicit CatmullRomPath(std::vector<Vec3> points);
    Vec3 at(float t) const;
    // Length along the curve (sampled), for speed-based paths.
    float length() const { return length_; }
    const std::vector<Vec3>& points() const { return points_; }

private:
    Vec3 onLeg(size_t leg, float u) const;
    std::vector<Vec3> points_;
    std::vector<float> cumulative_; // chord length up to the start of each leg, normalised to [0, 1]
    float length_ = 0;
};

} // namespace engine
