#pragma once
// The camera of the 3D level map and the drawing of its level objects.
//
// The 3D map is a world of its own: the level objects stand along a row
// that recedes in depth (world z), each at its own world position, with a
// flat box collider around it. This camera looks along +z from its object's
// position, unturned, in perspective (fieldOfView, vertical, over the
// 480 x 800 screen). The view is bent as BendRaycast says: a point at view
// depth z is drawn moved by (z / distance)² × offset, so the far row curves
// away like a horizon; BendRaycast undoes the bend for taps.
//
// Every frame (late, after the camera moved) each level object's look is
// placed at the screen point of its position, scaled by its distance, the
// nearer drawn over the farther; looks nearer than nearDepth or past
// farDepth are hidden. The looks stand in one panel: a look's widgets keep
// their own depths above a base that grows as the object comes nearer.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/input/Physics3D.hpp"

namespace engine {
class Widget;
}

namespace game {

class BendRaycast;
class ButtonControl;

class MapView3D : public engine::Component {
public:
    float fieldOfView = 60;
    float nearDepth = 30, farDepth = 1500;
    // World units of a level object's look (drawn from a 100-unit look).
    float objectSize = 24;
    engine::Ref<BendRaycast> bend;
    std::vector<engine::Ref<ButtonControl>> levels;

    // Screen pixels per world unit at view depth 1.
    float focalLength() const;
    engine::Vec3 worldToView(engine::Vec3 world) const;
    engine::Vec3 viewToWorld(engine::Vec3 view) const;
    // The bend applied to a view-space point (what is drawn).
    engine::Vec3 bent(engine::Vec3 view) const;
    // The screen point where a world point is drawn, and the pixels per world
    // unit there; false behind the camera.
    bool worldToScreen(engine::Vec3 world, engine::Vec2& screen, float& pixelsPerUnit) const;
    // The straight ray from the camera through a screen point, in world space.
    engine::Ray screenPointToRay(engine::Vec2 screen) const;

    void start() override;
    void lateUpdate() override;

    // Whether the camera moved this frame or the last (slid by a drag, or
    // set): every look in sight is placed again and the numbers coming near
    // grow, so the map's work ahead waits, as it does while the 2D map scrolls.
    static bool movedLately();

private:
    engine::Vec3 placedFrom_{}; // where the camera stood when the looks were last placed
    static inline int64_t movedFrame_ = -2;
    static inline engine::Ref<MapView3D> shown_;

    struct Drawn {
        engine::Ref<ButtonControl> level;
        std::vector<std::pair<engine::Ref<engine::Widget>, int>> widgets; // with their own depths
        int base = -1;
    };
    std::vector<Drawn> drawn_;
};

} // namespace game
