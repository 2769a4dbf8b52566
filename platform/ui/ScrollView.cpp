/*
 * Moves a content object under a panel by pointer drags, momentum and a spring. Drag events move
 * the content at once and add up their distance in frameMove_; update turns that into a velocity
 * while the pointer is down, and after release spends the velocity and pulls the content to its
 * target. Offsets are measured from contentStart_, so ensureContent has to record that before
 * moveTo can work. While pressed, update neither applies momentum nor springs.
 */
#include "platform/ui/ScrollView.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.hpp"
#include "platform/ui/Panel.hpp"
#include "platform/ui/UIRoot.hpp"

namespace engine {
namespace {

constexpr float kSnapDistance = 0.5f;

bool isZero(Vec2 v) { return std::fabs(v.x) < 1e-4f && std::fabs(v.y) < 1e-4f; }

} // namespace

Panel* ScrollView::panel() const { return gameObject()->getComponent<Panel>(); }

void ScrollView::setContent(SceneObject* content) {
    content_ = content;
    haveStart_ = false;
    ensureContent();
}

SceneObject* ScrollView::content() const { return content_.get(); }

// Falls back to the first child and records the start position once, at the first call that finds
// content; setContent clears haveStart_ so that new content gets its own zero offset.
bool ScrollView::ensureContent() {
    if (!content_ && gameObject()->childCount() > 0) content_ = gameObject()->child(0);
    SceneObject* c = content_.get();
    if (!c) return false;
    if (!haveStart_) {
        contentStart_ = c->transform().localPosition();
        haveStart_ = true;
    }
    return true;
}

Vec2 ScrollView::scrollOffset() const {
    SceneObject* c = content_.get();
    if (!c || !haveStart_) return {};
    const Vec3 p = c->transform().localPosition() - contentStart_;
    return {p.x, p.y};
}

void ScrollView::moveTo(Vec2 offset) {
    if (!ensureContent()) return;
    SceneObject* c = content_.get();
    c->transform().setLocalPosition({contentStart_.x + offset.x, contentStart_.y + offset.y, c->transform().localPosition().z});
}

Vec2 ScrollView::axisMask(Vec2 v) const {
    if (movement_ == ScrollMovement::Horizontal) return {v.x, 0};
    if (movement_ == ScrollMovement::Vertical) return {0, v.y};
    return v;
}

// Takes the distance through world space, so the transforms of the root and of the view are
// allowed for. Without a root it comes back unchanged.
Vec2 ScrollView::screenToPanel(Vec2 d) const {
    Panel* p = panel();
    UIRoot* root = p ? p->root() : nullptr;
    if (!root) return d;
    const Vec3 world = root->transform().localToWorldMatrix().transformVector({d.x, d.y, 0});
    const Vec3 local = transform().worldToLocalMatrix().transformVector(world);
    return {local.x, local.y};
}

bool ScrollView::contentBounds(Rect& out) const {
    SceneObject* c = content_.get();
    if (!c) return false;
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (Widget* w : c->getComponentsInChildren<Widget>()) {
        if (!w->enabled()) continue;
        const Rect r = w->boundsIn(gameObject());
        if (!any) x0 = r.x, y0 = r.y, x1 = r.x + r.w, y1 = r.y + r.h, any = true;
        x0 = std::min(x0, r.x), y0 = std::min(y0, r.y);
        x1 = std::max(x1, r.x + r.w), y1 = std::max(y1, r.y + r.h);
    }
    out = {x0, y0, x1 - x0, y1 - y0};
    return any;
}

Vec2 ScrollView::constrained(Vec2 offset) const {
    Panel* p = panel();
    Rect cb;
    if (!restrict_ || !p || !contentBounds(cb)) return offset;
    const Vec2 now = scrollOffset();
    // The content still stands at its present offset, so its bounds are shifted to where the asked
    // offset would put them.
    cb.x += offset.x - now.x;
    cb.y += offset.y - now.y;
    const Rect view = p->clipRectLocal();
    Vec2 fix{};
    if (movement_ != ScrollMovement::Vertical) {
        if (cb.w <= view.w) fix.x = view.x - cb.x;
        else if (cb.x > view.x) fix.x = view.x - cb.x;
        else if (cb.x + cb.w < view.x + view.w) fix.x = view.x + view.w - (cb.x + cb.w);
    }
    if (movement_ != ScrollMovement::Horizontal) {
        const float viewTop = view.y + view.h, top = cb.y + cb.h;
        // With the view's top at 100, content taller than the view whose top is at 80 gets fix.y =
        // 20 and so leaves no gap above; its lower edge is only checked once the top is covered.
        if (cb.h <= view.h) fix.y = viewTop - top;
        else if (top < viewTop) fix.y = viewTop - top;
        else if (cb.y > view.y) fix.y = view.y - cb.y;
    }
    return offset + fix;
}

void ScrollView::scrollTo(Vec2 offset, bool animated) {
    if (!ensureContent()) return;
    velocity_ = {};
    if (animated) {
        springing_ = true;
        springTarget_ = offset;
    } else {
        springing_ = false;
        moveTo(offset);
    }
}

bool ScrollView::isMoving() const {
    if (dragging_ || springing_ || velocity_.length() > kStopSpeed) return true;
    const Vec2 o = scrollOffset();
    return (constrained(o) - o).length() > kSnapDistance;
}

void ScrollView::start() { ensureContent(); }

void ScrollView::onDragPress(bool down, const PointerEventData&) {
    if (down) {
        pressed_ = true;
        velocity_ = {};
        frameMove_ = {};
        springing_ = false;
        return;
    }
    pressed_ = false;
    const float dt = Time::unscaledDeltaTime();
    // Movement since the last update has not reached velocity_ yet. Half old, half new: 10 units
    // in a 0.02 s frame from rest give 250 units per second.
    if (!isZero(frameMove_) && dt > 0) velocity_ = velocity_ * 0.5f + frameMove_ * (0.5f / dt);
    frameMove_ = {};
    velocity_ = velocity_ * momentumAmount_;
    if (velocity_.length() < kStopSpeed) velocity_ = {};
}

void ScrollView::onBeginDrag(const PointerEventData&) { dragging_ = true; }

void ScrollView::onDragMove(const PointerEventData& e) {
    if (!ensureContent()) return;
    Vec2 d = axisMask(screenToPanel(e.delta));
    const Vec2 now = scrollOffset();
    // Tested with the full step and per axis, so only the axis that would leave the bounds slows
    // down.
    const Vec2 fix = constrained(now + d) - (now + d);
    // Past the bounds the content follows the finger at half the distance.
    if (std::fabs(fix.x) > 1e-4f) d.x *= 0.5f;
    if (std::fabs(fix.y) > 1e-4f) d.y *= 0.5f;
    moveTo(now + d);
    frameMove_ = frameMove_ + d;
}

void ScrollView::onEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollView::update() {
    const float dt = Time::unscaledDeltaTime();
    if (dt <= 0 || !ensureContent()) return;
    if (pressed_) {
        // Holding still adds no movement, so the velocity halves each frame and a pause before
        // release leaves little momentum.
        velocity_ = velocity_ * 0.5f + frameMove_ * (0.5f / dt);
        frameMove_ = {};
        return;
    }
    Vec2 o = scrollOffset();
    if (!isZero(velocity_)) {
        o = o + velocity_ * dt;
        const Vec2 fix = constrained(o) - o;
        // Outside the bounds momentum dies quickly so the spring can win.
        const float outX = std::fabs(fix.x) > kSnapDistance ? 4.f : 1.f;
        const float outY = std::fabs(fix.y) > kSnapDistance ? 4.f : 1.f;
        velocity_.x *= std::exp(-kMomentumDampening * outX * dt);
        velocity_.y *= std::exp(-kMomentumDampening * outY * dt);
        if (velocity_.length() < kStopSpeed) velocity_ = {};
    }
    // An asked-for scroll ignores the bounds until it arrives; then springing_ drops and the next
    // update pulls the content back inside if needed.
    const Vec2 target = springing_ ? springTarget_ : constrained(o);
    const Vec2 gap = target - o;
    if (!isZero(gap)) {
        if (gap.length() < kSnapDistance) {
            o = target;
            springing_ = false;
        } else {
            // Covers the same share of the gap in the same time at any frame rate: for 0.02 s it
            // is 1 - exp(-0.26), about 23 percent.
            o = o + gap * (1 - std::exp(-kSpringStrength * dt));
        }
    } else {
        springing_ = false;
    }
    moveTo(o);
}

} // namespace engine
