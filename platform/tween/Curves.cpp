/*
 * Evaluates a cubic Bezier and a smooth path through given points. The path's constructor shares
 * the range 0 to 1 among the legs by straight-line distance and measures the curve; at then finds
 * the leg for t and onLeg blends within it.
 */
#include "platform/tween/Curves.hpp"

#include <algorithm>

namespace engine {

// The weights sum to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
Vec3 bezierPoint(Vec3 p0, Vec3 c1, Vec3 c2, Vec3 p3, float t) {
    const float u = 1 - t;
    return p0 * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + p3 * (t * t * t);
}

CatmullRomPath::CatmullRomPath(std::vector<Vec3> points) : points_(std::move(points)) {
    // No leg exists yet, so cumulative_ gets no entries; at answers these cases before it looks
    // there.
    if (points_.size() < 2) return;
    std::vector<float> chords;
    float total = 0;
    for (size_t i = 0; i + 1 < points_.size(); ++i) {
        const float c = Vec3::distance(points_[i], points_[i + 1]);
        chords.push_back(c);
        total += c;
    }
    // Running share of the chord length: chords 3 and 1 give 0, 0.75, 1. If all points coincide,
    // the legs get equal shares instead of a division by zero.
    cumulative_.assign(chords.size() + 1, 0);
    for (size_t i = 0; i < chords.size(); ++i)
        cumulative_[i + 1] = cumulative_[i] + (total > 0 ? chords[i] / total : 1.f / static_cast<float>(chords.size()));
    // Rounding can leave the sum just off 1.
    cumulative_.back() = 1;
    // The curve bulges beyond its chords; measure it.
    constexpr int kSamples = 16;
    for (size_t leg = 0; leg < chords.size(); ++leg) {
        Vec3 prev = points_[leg];
        for (int s = 1; s <= kSamples; ++s) {
            const Vec3 p = onLeg(leg, static_cast<float>(s) / kSamples);
            length_ += Vec3::distance(prev, p);
            prev = p;
        }
    }
}

Vec3 CatmullRomPath::onLeg(size_t leg, float u) const {
    const size_t n = points_.size();
    const Vec3 p1 = points_[leg];
    const Vec3 p2 = points_[leg + 1];
    // Beyond the ends the curve continues in a straight line.
    const Vec3 p0 = leg > 0 ? points_[leg - 1] : p1 * 2 - p2;
    // With only two points both outer neighbours are mirrored, and the formula reduces to a
    // straight line at even speed.
    const Vec3 p3 = leg + 2 < n ? points_[leg + 2] : p2 * 2 - p1;
    const float u2 = u * u, u3 = u2 * u;
    return (p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 + (p1 * 3 - p0 - p2 * 3 + p3) * u3) * 0.5f;
}

Vec3 CatmullRomPath::at(float t) const {
    if (points_.empty()) return {};
    if (points_.size() == 1) return points_[0];
    if (t <= 0) return points_.front();
    if (t >= 1) return points_.back();
    const auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), t);
    // With bounds 0, 0.75, 1 and t = 0.5, upper_bound gives index 1, so leg 0 and u = 2/3. As t is
    // above 0 here, the index is at least 1 before the subtraction.
    const size_t leg = std::min(static_cast<size_t>(it - cumulative_.begin()) - 1, points_.size() - 2);
    const float span = cumulative_[leg + 1] - cumulative_[leg];
    const float u = span > 0 ? (t - cumulative_[leg]) / span : 0;
    return onLeg(leg, u);
}

} // namespace engine
