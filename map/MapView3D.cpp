#include "map/MapView3D.hpp"

#include <cmath>

#include "map/BendRaycast.hpp"
#include "map/ButtonControl.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/RenderTypes.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/Widget.hpp"

namespace game {

using engine::Vec2;
using engine::Vec3;

namespace {
// The view's centre on the screen, whatever its shape.
Vec2 centre() { return {float(engine::Screen::width()) / 2, float(engine::Screen::height()) / 2}; }
} // namespace

float MapView3D::focalLength() const {
    return float(engine::kReferenceHeight) / 2.f / std::tan(fieldOfView * 3.14159265f / 360.f);
}

// The camera is not turned: view space is world space moved to the camera.
Vec3 MapView3D::worldToView(Vec3 world) const { return world - transform().position(); }
Vec3 MapView3D::viewToWorld(Vec3 view) const { return view + transform().position(); }

Vec3 MapView3D::bent(Vec3 q) const {
    const BendRaycast* b = bend.get();
    if (!b || b->distance == 0) return q;
    const float k = q.z / b->distance;
    return q + b->offset * (k * k);
}

bool MapView3D::worldToScreen(Vec3 world, Vec2& screen, float& pixelsPerUnit) const {
    const Vec3 q = bent(worldToView(world));
    if (q.z <= 0.001f) return false;
    const float f = focalLength();
    pixelsPerUnit = f / q.z;
    screen = centre() + Vec2{q.x * pixelsPerUnit, q.y * pixelsPerUnit};
    return true;
}

engine::Ray MapView3D::screenPointToRay(Vec2 screen) const {
    const float f = focalLength();
    const Vec2 c = centre();
    Vec3 d{(screen.x - c.x) / f, (screen.y - c.y) / f, 1};
    return {transform().position(), d / d.length()};
}

bool MapView3D::movedLately() {
    // Only the view on the screen moves: a map left (the 2D map has none) moves no camera.
    const MapView3D* view = shown_.get();
    if (!view) return false;
    if (movedFrame_ >= engine::Time::frameCount() - 1) return true;
    // Moved this frame before its looks were placed (the drag's update, or set between frames).
    return view->isActiveAndEnabled() && view->transform().position() != view->placedFrom_;
}

void MapView3D::start() {
    shown_ = this;
    movedFrame_ = -2; // a view of an earlier engine, whose frames were counted apart
    placedFrom_ = transform().position();
    drawn_.clear();
    for (const auto& ref : levels) {
        ButtonControl* level = ref.get();
        if (!level || !level->look) continue;
        Drawn d;
        d.level = level;
        for (engine::Widget* w : level->look->getComponentsInChildren<engine::Widget>(true)) d.widgets.emplace_back(w, w->depth());
        drawn_.push_back(std::move(d));
    }
}

void MapView3D::lateUpdate() {
    if (const Vec3 from = transform().position(); from != placedFrom_) {
        movedFrame_ = engine::Time::frameCount();
        placedFrom_ = from;
    }
    for (Drawn& d : drawn_) {
        ButtonControl* level = d.level.get();
        engine::SceneObject* look = level ? level->look.get() : nullptr;
        if (!look) continue;
        Vec2 screen;
        float ppu = 0;
        const Vec3 at = level->transform().position();
        const float depth = worldToView(at).z;
        const bool shown = depth >= nearDepth && depth <= farDepth && worldToScreen(at, screen, ppu);
        if (look->activeSelf() != shown) look->setActive(shown);
        if (!shown) continue;
        const Vec2 c = centre();
        look->transform().setLocalPosition({screen.x - c.x, screen.y - c.y, 0});
        const float s = objectSize * ppu / 100.f;
        look->transform().setLocalScale({s, s, 1});
        // The nearer over the farther: five depths (a look's own) per 10 units.
        const int base = 5 * int((farDepth - depth) / 10.f);
        if (base == d.base) continue;
        d.base = base;
        for (auto& [w, own] : d.widgets)
            if (w) w->setDepth(base + own);
    }
}

} // namespace game
