#include "content/scenes/EditorGuideDraw.hpp"

#include <cmath>

#include "platform/render/Camera.hpp"

namespace content {

void EditorGuideDraw::line(engine::Vec3 from, engine::Vec3 to, engine::Color colour) {
    segments_.push_back({{from.x, from.y}, {to.x, to.y}, colour, 2.0f});
}

void EditorGuideDraw::wireBox(engine::Vec3 centre, engine::Vec3 size, engine::Color colour) {
    const float x0 = centre.x - size.x / 2, x1 = centre.x + size.x / 2, y0 = centre.y - size.y / 2, y1 = centre.y + size.y / 2;
    const engine::Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    for (int k = 0; k < 4; ++k) segments_.push_back({corners[k], corners[(k + 1) % 4], colour, 1.5f});
}

void EditorGuideDraw::collect(engine::DrawList& out, const engine::Camera& camera) {
    // World units per screen pixel, from the camera's view of 800 reference pixels.
    const float perPixel = 2 * camera.orthographicSize() / float(engine::kReferenceHeight);
    for (const Segment& s : segments_) {
        const engine::Vec2 d = s.b - s.a;
        const float length = d.length();
        if (length <= 0) continue;
        const float width = s.width * perPixel;
        // Each line a solid quad along it, overlapping the next by half its width at the corners.
        const engine::Vec2 mid{(s.a.x + s.b.x) / 2, (s.a.y + s.b.y) / 2};
        const float degrees = std::atan2(d.y, d.x) * 180.0f / 3.14159265f;
        engine::DrawItem& item = addQuad(out, nullptr, {-length / 2 - width / 2, -width / 2, length + width, width}, s.colour);
        item.toWorld = engine::Mat4::translation({mid.x, mid.y, z_}) * engine::Mat4::rotationEuler({0, 0, degrees});
        item.z = z_;
    }
}

} // namespace content
