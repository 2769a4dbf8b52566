#pragma once
// Finds the top-most hittable widget under a screen point.
//
// Roots are tried from the top-most down; inside a root the order is the draw
// order (Widget::drawOrder, then creation). Inactive objects and disabled
// widgets are skipped with their subtrees' hidden parts: a subtree under an
// inactive object is out, and a point outside a clipping panel hits nothing
// of that panel's subtree. Only hit targets count (Widget::isHitTarget).
#include <vector>

#include "platform/core/Math.hpp"

namespace engine {

class SceneObject;
class UIRoot;
class Widget;

struct UIHit {
    Widget* widget = nullptr;
    UIRoot* root = nullptr;
    SceneObject* object() const;
    explicit operator bool() const { return widget != nullptr; }
};

class UIRaycast {
public:
    static UIHit hit(Vec2 screen);
    // Within one root only (e.g. "is the pointer over the second UI layer").
    static UIHit hit(Vec2 screen, const UIRoot* root);
    // Every hit target under the point, the top-most first.
    static std::vector<UIHit> hitAll(Vec2 screen);
    static bool isOverUI(Vec2 screen) { return static_cast<bool>(hit(screen)); }
};

} // namespace engine
