/*
 * Keeps the list of UI roots and converts between screen, root and world coordinates. Each root
 * enters a shared registry when constructed and leaves it when destroyed; all() filters and sorts
 * that registry, and main() takes the last entry of the result. awake() sets the scale and the
 * camera that the conversions and drawing rely on, then applies the order stored so far.
 */
#include "platform/ui/UIRoot.hpp"

#include <algorithm>

#include "platform/core/Engine.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Screen.hpp"

namespace engine {

namespace {
// Every root made: a piece's goal flight and each tap ask for the roots, and
// looking them up among all of a scene's components took a dynamic_cast each.
std::vector<UIRoot*>& registry() {
    static std::vector<UIRoot*> roots;
    return roots;
}
} // namespace

UIRoot::UIRoot() { registry().push_back(this); }

UIRoot::~UIRoot() {
    auto& roots = registry();
    roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
}

// The order may be set before or after awake() has run: setOrder() stores it either way, and
// awake() passes the stored value to the camera.
UIRoot* UIRoot::create(const std::string& name, int order) {
    SceneObject* o = Engine::get().create(name);
    o->setLayer(Layers::UI);
    auto* root = o->addComponent<UIRoot>();
    root->setOrder(order);
    return root;
}

void UIRoot::awake() {
    Input::ensureInstalled();
    gameObject()->setLayer(Layers::UI);
    transform().setLocalScale({kWorldPerUnit, kWorldPerUnit, kWorldPerUnit});
    // A child already named "Camera" is reused and set up again, so a second one is not added.
    SceneObject* camObject = gameObject()->findChild("Camera");
    if (!camObject) camObject = Engine::get().create("Camera", gameObject());
    camObject->setLayer(Layers::UI);
    camObject->transform().setLocalPosition({0, 0, -500});
    Camera* cam = camObject->getComponent<Camera>();
    if (!cam) cam = camObject->addComponent<Camera>();
    cam->setOrthographicSize(1);
    cam->setCullingMask(Layers::mask(Layers::UI));
    cam->setClearsBackground(false);
    // All roots share the UI layer, so the culling mask alone would let this camera draw the other
    // roots' widgets too.
    cam->setSubtree(gameObject());
    camera_ = cam;
    setOrder(order_);
}

void UIRoot::setOrder(int order) {
    order_ = order;
    // There is no camera until awake(). With one, order 1 gives camera depth 101.
    if (Camera* c = camera_.get()) c->setDepth(kCameraDepthBase + order);
}

Camera* UIRoot::camera() const { return camera_.get(); }

// On a 480 x 800 screen the corner (0, 0) becomes (-240, -400).
Vec2 UIRoot::screenToRoot(Vec2 s) const { return {s.x - Screen::width() / 2.f, s.y - Screen::height() / 2.f}; }
Vec2 UIRoot::rootToScreen(Vec2 r) const { return {r.x + Screen::width() / 2.f, r.y + Screen::height() / 2.f}; }

Vec3 UIRoot::screenToWorld(Vec2 screen) const {
    const Vec2 r = screenToRoot(screen);
    return transform().transformPoint({r.x, r.y, 0});
}

Vec2 UIRoot::worldToScreen(Vec3 world) const {
    const Vec3 r = transform().inverseTransformPoint(world);
    return rootToScreen({r.x, r.y});
}

Rect UIRoot::screenRectInRoot() const {
    return {-Screen::width() / 2.f, -Screen::height() / 2.f, float(Screen::width()), float(Screen::height())};
}

Rect UIRoot::safeAreaInRoot() const {
    Rect s = Screen::safeArea();
    const Vec2 p = screenToRoot({s.x, s.y});
    return {p.x, p.y, s.w, s.h};
}

std::vector<UIRoot*> UIRoot::all() {
    std::vector<UIRoot*> roots;
    if (!Engine::exists()) return roots;
    for (UIRoot* r : registry()) {
        const SceneObject* o = r->gameObject();
        if (o && !r->isDestroyed() && o->activeInHierarchy() && r->enabled() && !o->isDestroying()) roots.push_back(r);
    }
    // Equal orders: the later root's camera draws later, so it is on top.
    std::sort(roots.begin(), roots.end(), [](UIRoot* a, UIRoot* b) {
        if (a->order() != b->order()) return a->order() > b->order();
        return a->instanceId() > b->instanceId();
    });
    return roots;
}

// Among roots that share the lowest order, this is the one with the smallest instance id.
UIRoot* UIRoot::main() {
    auto roots = all();
    return roots.empty() ? nullptr : roots.back();
}

} // namespace engine
