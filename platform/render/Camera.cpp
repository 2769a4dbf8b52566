#include "platform/render/Camera.hpp"

#include <algorithm>

#include "platform/core/Engine.hpp"

namespace engine {

Mat4 Camera::worldToCameraMatrix() const {
    // Scale is no part of a camera's view.
    const Transform& t = transform();
    return Mat4::trs(t.position(), t.eulerAngles(), Vec3::one()).inverse();
}

Mat4 Camera::cameraToWorldMatrix() const {
    const Transform& t = transform();
    return Mat4::trs(t.position(), t.eulerAngles(), Vec3::one());
}

Mat4 Camera::projectionMatrix() const {
    const float h = orthographicSize_, w = h * aspect();
    return Mat4::ortho(-w, w, -h, h, -1000, 1000);
}

Rect Camera::worldRect() const {
    const Vec3 p = transform().position();
    const float h = orthographicSize_, w = h * aspect();
    return {p.x - w, p.y - h, 2 * w, 2 * h};
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
    const Vec3 c = worldToCameraMatrix().transformPoint(world);
    const float h = orthographicSize_, w = h * aspect();
    return {(c.x / w + 1) * 0.5f, (c.y / h + 1) * 0.5f, c.z};
}

Camera::ScreenProjection Camera::screenProjection() const {
    const float h = orthographicSize_;
    return {worldToCameraMatrix(), h * aspect(), h};
}

Vec3 Camera::viewportToWorldPoint(Vec3 v) const {
    const float h = orthographicSize_, w = h * aspect();
    const Vec3 c{(v.x * 2 - 1) * w, (v.y * 2 - 1) * h, v.z};
    return cameraToWorldMatrix().transformPoint(c);
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const { return screenProjection().toScreen(world); }

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    return viewportToWorldPoint({screen.x / pixelWidth(), screen.y / pixelHeight(), screen.z});
}

std::vector<Camera*> Camera::allCameras() {
    if (!Engine::exists()) return {};
    auto cams = Engine::get().findObjectsOfType<Camera>();
    cams.erase(std::remove_if(cams.begin(), cams.end(), [](Camera* c) { return !c->isActiveAndEnabled(); }), cams.end());
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
    return cams;
}

Camera* Camera::main() {
    for (Camera* c : allCameras())
        if (c->gameObject()->tag() == "MainCamera") return c;
    return nullptr;
}

Camera* Camera::forLayer(int layer) {
    Camera* found = nullptr;
    for (Camera* c : allCameras())
        if (c->sees(layer)) found = c;
    return found;
}

} // namespace engine
