/*
 * Carries the panel's shifted rectangle between its own space, the root's and the screen's: a
 * point goes inwards to be tested, the corners go outwards to give screen bounds.
 */
#include "platform/ui/Panel.hpp"

#include <algorithm>

#include "platform/ui/UIRoot.hpp"

namespace engine {

Rect Panel::clipRectLocal() const {
    Rect r = localRect();
    r.x += clipOffset_.x;
    r.y += clipOffset_.y;
    return r;
}

bool Panel::clipContains(Vec2 screen) const {
    if (!clipping_) return true;
    UIRoot* r = root();
    // Without a root the point cannot be brought into the panel's space, so it counts as outside.
    if (!r) return false;
    const Vec2 rp = r->screenToRoot(screen);
    const Mat4 toLocal = toRootMatrix().inverse();
    const Vec3 local = toLocal.transformPoint({rp.x, rp.y, 0});
    return clipRectLocal().contains({local.x, local.y});
}

Rect Panel::clipScreenRect() const {
    UIRoot* r = root();
    const Rect c = clipRectLocal();
    const Mat4 m = toRootMatrix();
    // All four corners are needed, as a rotated panel's extremes may lie at any of them.
    const Vec2 corners[4] = {{c.x, c.y}, {c.x + c.w, c.y}, {c.x + c.w, c.y + c.h}, {c.x, c.y + c.h}};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vec2 p : corners) {
        const Vec3 q = m.transformPoint({p.x, p.y, 0});
        const Vec2 s = r ? r->rootToScreen({q.x, q.y}) : Vec2{q.x, q.y};
        x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Panel::clipScreenRectThisPass() const {
    const uint64_t pass = collectPass();
    // A pass of 0 is worked out afresh each time: clipPass_ starts at 0 too, and would match a
    // rectangle not yet filled in.
    if (clipPass_ != pass || pass == 0) {
        clipThisPass_ = clipScreenRect();
        clipPass_ = pass;
    }
    return clipThisPass_;
}

} // namespace engine
