#pragma once
// The board outline's guide drawing for the level editor: lines and wire
// boxes in world space, drawn in the scene as thin solid quads between the
// cells' back layers and the walls, so a wall being edited shows over the
// outline instead of under it. The editor window gathers the lines anew
// each frame (clear(), then the outline's drawing calls).
#include <vector>

#include "board/VisualizedGrid.hpp"
#include "platform/render/Renderable.hpp"

namespace content {

class EditorGuideDraw : public engine::Cloneable<EditorGuideDraw, engine::Renderable>, public game::GuideDraw {
public:
    void clear() { segments_.clear(); }
    // The depth the lines are drawn at: between the back layers (farther) and the walls.
    void setDepth(float z) { z_ = z; }
    void line(engine::Vec3 from, engine::Vec3 to, engine::Color colour) override;
    void wireBox(engine::Vec3 centre, engine::Vec3 size, engine::Color colour) override;
    void collect(engine::DrawList& out, const engine::Camera& camera) override;
    size_t lineCount() const { return segments_.size(); }

private:
    struct Segment {
        engine::Vec2 a, b;
        engine::Color colour;
        float width; // in screen pixels
    };
    std::vector<Segment> segments_;
    float z_ = 0;
};

} // namespace content
