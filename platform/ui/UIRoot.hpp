#pragma once
// The top of a UI tree: maps the screen (480 x 800, or the window's shape) onto the world.
//
// Widgets under a root measure in UI units (one reference pixel each); the
// root's scale turns them into world units (2 / 800 per unit, so the screen is
// two world units high) and its own camera, a child named "Camera" on the UI
// layer, shows them with the root's centre at the screen's centre. Several
// roots may exist (the services' second UI layer is one): a higher order draws
// above and is hit first.
#include <string>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace engine {

class Camera;

class UIRoot : public Component {
public:
    static constexpr float kWorldPerUnit = 2.f / 800.f;
    // UI cameras draw after the world's (depth 0) cameras.
    static constexpr int kCameraDepthBase = 100;
    // The lookup mark of roots: every widget drawn looks up its root.
    static constexpr unsigned kLookupMark = 1u << 2;
    unsigned lookupMarks() const override { return kLookupMark; }

    UIRoot();
    ~UIRoot() override;
    UIRoot(const UIRoot&) = delete;
    UIRoot& operator=(const UIRoot&) = delete;

    // An object with a root and its camera, at the world origin.
    static UIRoot* create(const std::string& name = "UI Root", int order = 0);

    int order() const { return order_; }
    void setOrder(int order);
    Camera* camera() const;

    // Screen coordinates (origin bottom-left) and the root's own space (UI
    // units, origin at the screen centre) are one translation apart.
    Vec2 screenToRoot(Vec2 screen) const;
    Vec2 rootToScreen(Vec2 rootPoint) const;
    Vec3 screenToWorld(Vec2 screen) const;
    Vec2 worldToScreen(Vec3 world) const;
    Rect screenRectInRoot() const;
    Rect safeAreaInRoot() const;

    // Active roots, the top-most first.
    static std::vector<UIRoot*> all();
    // The root with the lowest order (the game's main UI), or null.
    static UIRoot* main();

    void awake() override;

private:
    int order_ = 0;
    Ref<Camera> camera_;
};

} // namespace engine
