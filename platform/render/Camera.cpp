/*
 * Converts points between world, viewport and screen space for an orthographic view, and picks
 * cameras from a registry without a lock. The conversions share viewHalfHeight() and the aspect,
 * so they agree on the visible area. Constructors add to the registry and the destructor removes;
 * allCameras() filters it to active cameras sorted by depth, and main() and forLayer() search that
 * list.
 */
#include "platform/render/Camera.hpp"

#include <algorithm>

#include "platform/core/Engine.hpp"
#include "platform/render/ScreenShape.hpp"

namespace engine {

namespace {
// Every camera alive, in the order they were made.
std::vector<Camera*>& registry() {
    static std::vector<Camera*> list;
    return list;
}
} // namespace

Camera::Camera() { registry().push_back(this); }

Camera::Camera(const Camera& other)
    : Cloneable<Camera>(other), orthographicSize_(other.orthographicSize_), depth_(other.depth_), cullingMask_(other.cullingMask_),
      clears_(other.clears_), background_(other.background_) {
    // A copy must register too: the destructor erases the search result unchecked, which is
    // undefined for a camera not in the list.
    registry().push_back(this);
}

Camera::~Camera() {
    auto& list = registry();
    list.erase(std::find(list.begin(), list.end(), this));
}

int Camera::pixelWidth() const { return ScreenShape::width(); }
int Camera::pixelHeight() const { return ScreenShape::height(); }
// A world unit keeps its size in pixels at any screen height: with a size of 5, a screen twice the
// reference height gives 10, so more of the world shows.
float Camera::viewHalfHeight() const { return orthographicSize_ * float(ScreenShape::height()) / float(kReferenceHeight); }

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
    const float h = viewHalfHeight(), w = h * aspect();
    // The depth range reaches to both sides of the camera, so things behind it within 1000 units
    // are not clipped.
    return Mat4::ortho(-w, w, -h, h, -1000, 1000);
}

// The rectangle is axis-aligned around the camera's position; its rotation does not enter.
Rect Camera::worldRect() const {
    const Vec3 p = transform().position();
    const float h = viewHalfHeight(), w = h * aspect();
    return {p.x - w, p.y - h, 2 * w, 2 * h};
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
    const Vec3 c = worldToCameraMatrix().transformPoint(world);
    const float h = viewHalfHeight(), w = h * aspect();
    // Maps -w..w to 0..1, with the camera's centre at 0.5. With w = 10, a camera-space x of 5
    // gives 0.75; z stays the camera-space depth.
    return {(c.x / w + 1) * 0.5f, (c.y / h + 1) * 0.5f, c.z};
}

// Bundles the matrix and sizes, so a caller with many points can compute the inverse once.
Camera::ScreenProjection Camera::screenProjection() const {
    const float h = viewHalfHeight();
    return {worldToCameraMatrix(), h * aspect(), h, float(pixelWidth()), float(pixelHeight())};
}

Vec3 Camera::viewportToWorldPoint(Vec3 v) const {
    const float h = viewHalfHeight(), w = h * aspect();
    // Undoes worldToViewportPoint(): with w = 10, 0.75 becomes 5 again. The given z is taken as
    // depth in camera space.
    const Vec3 c{(v.x * 2 - 1) * w, (v.y * 2 - 1) * h, v.z};
    return cameraToWorldMatrix().transformPoint(c);
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const { return screenProjection().toScreen(world); }

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    return viewportToWorldPoint({screen.x / pixelWidth(), screen.y / pixelHeight(), screen.z});
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cams;
    allCameras(cams);
    return cams;
}

void Camera::allCameras(std::vector<Camera*>& cams) {
    cams.clear();
    for (Camera* c : registry())
        if (!c->isDestroyed() && c->isActiveAndEnabled()) cams.push_back(c);
    // Insertion by depth keeps creation order among equals (a stable sort
    // would too, but takes a scratch buffer every call).
    for (size_t i = 1; i < cams.size(); ++i)
        for (size_t j = i; j > 0 && cams[j]->depth() < cams[j - 1]->depth(); --j) std::swap(cams[j], cams[j - 1]);
}

namespace {
// The cameras in depth order, in one list kept for the lookups below (main thread).
const std::vector<Camera*>& camerasNow() {
    // Rebuilt on each call, so a result must not be kept across another lookup; the static list
    // only saves allocations.
    static std::vector<Camera*> cams;
    Camera::allCameras(cams);
    return cams;
}
} // namespace

// With several tagged cameras the lowest depth wins, and among equal depths the one made first.
Camera* Camera::main() {
    for (Camera* c : camerasNow())
        if (c->gameObject()->tag() == "MainCamera") return c;
    return nullptr;
}

Camera* Camera::forLayer(int layer) {
    Camera* found = nullptr;
    // Later matches overwrite earlier ones, so the highest depth wins: of two cameras at depths 0
    // and 1 that both see the layer, the one at 1 is returned.
    for (Camera* c : camerasNow())
        if (c->sees(layer)) found = c;
    return found;
}

bool Camera::draws(const SceneObject& object) const {
    if (!sees(object.layer())) return false;
    const SceneObject* root = subtree_.get();
    if (!root) return true;
    // With a subtree set, the object must be its root or lie below it, which the walk up the
    // parents finds out.
    for (const SceneObject* o = &object; o; o = o->parent())
        if (o == root) return true;
    return false;
}

} // namespace engine
