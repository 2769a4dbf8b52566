#pragma once
// The board outline's guide drawing for the level editor: lines and wire
// boxes in world space, drawn through the immediate-mode GUI's draw list over
// the scene, through the main camera and the window's letterbox.
#include "board/VisualizedGrid.hpp"

struct ImDrawList;
struct ImVec2;

namespace engine {
class Camera;
}

namespace content {

class EditorGuideDraw : public game::GuideDraw {
public:
    EditorGuideDraw(const engine::Camera& camera, ImDrawList& list) : camera_(camera), list_(list) {}
    void line(engine::Vec3 from, engine::Vec3 to, engine::Color colour) override;
    void wireBox(engine::Vec3 centre, engine::Vec3 size, engine::Color colour) override;

private:
    // A world point in the GUI's window coordinates.
    engine::Vec2 toGui(engine::Vec3 world) const;

    const engine::Camera& camera_;
    ImDrawList& list_;
};

} // namespace content
