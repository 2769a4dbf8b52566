/*
 * Works out where a widget lies, how opaque it is, in what order it draws and what clips it,
 * mostly by walking up its parents. Geometry starts from localRect() and goes through the
 * transform matrices into root or world space. Drawing uses per-pass variants of the alpha and
 * clip lookups, while finalAlpha() and clipRect() compute afresh. Anchors are applied in start()
 * and again in each lateUpdate(), so a widget follows changes of the screen.
 */
#include "platform/ui/Widget.hpp"

#include <algorithm>

#include "platform/input/PointerEvents.hpp"
#include "platform/ui/Panel.hpp"
#include "platform/ui/UIRoot.hpp"

namespace engine {
namespace {


// Needs at least one point, since the first one seeds the limits.
Rect cornerBounds(const Vec2* p, int n) {
    float x0 = p[0].x, y0 = p[0].y, x1 = p[0].x, y1 = p[0].y;
    for (int i = 1; i < n; ++i) {
        x0 = std::min(x0, p[i].x), y0 = std::min(y0, p[i].y);
        x1 = std::max(x1, p[i].x), y1 = std::max(y1, p[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect intersect(Rect a, Rect b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

} // namespace

float Widget::finalAlpha() const {
    float a = alpha();
    for (SceneObject* o = gameObject()->parent(); o; o = o->parent())
        if (Widget* w = o->getMarkedComponent<Widget>(kWidgetMark)) a *= w->alpha();
    return a;
}

Color Widget::finalColor() const {
    Color c = color_;
    c.a = finalAlpha();
    return c;
}

// Stops at the nearest widget above, because that widget's own result already holds everything
// higher up. Siblings thus share one walk: a parent at 0.5 under a grandparent at 0.5 caches 0.25,
// and each child multiplies by that.
float Widget::finalAlphaThisPass() const {
    const uint64_t pass = collectPass();
    // Pass 0 never counts as a cache hit, so the alpha is worked out anew then.
    if (pass != 0 && alphaPass_ == pass) return alphaThisPass_;
    float a = alpha();
    for (SceneObject* o = gameObject()->parent(); o; o = o->parent())
        if (Widget* w = o->getMarkedComponent<Widget>(kWidgetMark)) {
            a *= w->finalAlphaThisPass();
            break;
        }
    alphaThisPass_ = a;
    alphaPass_ = pass;
    return a;
}

Color Widget::drawnColor() const {
    Color c = color_;
    c.a = finalAlphaThisPass();
    return c;
}

// With size 100 x 100 and pivot (0.5, 0.5) this is x and y from -50 to 50.
Rect Widget::localRect() const { return {-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y}; }

// Without a root above, the result stays in world space.
Mat4 Widget::toRootMatrix() const {
    const Mat4& world = transform().worldMatrix();
    if (UIRoot* r = root()) return r->transform().inverseWorldMatrix() * world;
    return world;
}

void Widget::rootCorners(Vec2 out[4]) const {
    const Rect r = localRect();
    const Mat4 m = toRootMatrix();
    const Vec2 c[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
    for (int i = 0; i < 4; ++i) {
        const Vec3 p = m.transformPoint({c[i].x, c[i].y, 0});
        out[i] = {p.x, p.y};
    }
}

// All four corners are transformed before the limits are taken, so a rotated widget gets the box
// that encloses it.
Rect Widget::boundsIn(const SceneObject* space) const {
    const Rect r = localRect();
    Mat4 m = transform().localToWorldMatrix();
    if (space) m = space->transform().worldToLocalMatrix() * m;
    else if (UIRoot* root_ = root()) m = root_->transform().worldToLocalMatrix() * m;
    Vec2 p[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
    for (Vec2& q : p) {
        const Vec3 t = m.transformPoint({q.x, q.y, 0});
        q = {t.x, t.y};
    }
    return cornerBounds(p, 4);
}

bool Widget::containsScreenPoint(Vec2 screen) const {
    UIRoot* r = root();
    if (!r) return false;
    const Vec2 rp = r->screenToRoot(screen);
    // The point is brought into the widget's own space instead of the rectangle onto the screen,
    // so the test stays exact for rotated and scaled widgets.
    const Vec3 local = toRootMatrix().inverse().transformPoint({rp.x, rp.y, 0});
    return localRect().contains({local.x, local.y});
}

bool Widget::isHitTarget() const {
    if (raycastTarget_) return true;
    for (const auto& c : gameObject()->components()) {
        // A disabled handler does not make the object hittable.
        if (!c->enabled()) continue;
        if (dynamic_cast<IPointerHandler*>(c.get()) || dynamic_cast<IDragHandler*>(c.get())) return true;
    }
    return false;
}

void Widget::setAnchor(const WidgetAnchor& a) {
    anchor_ = a;
    updateAnchor();
}

void Widget::updateAnchor() {
    if (anchor_.target == AnchorTarget::None) return;
    UIRoot* r = root();
    if (!r) return;
    const Rect t = anchor_.target == AnchorTarget::SafeArea ? r->safeAreaInRoot() : r->screenRectInRoot();
    Vec2 p;
    Vec2 s = size_;
    // On a stretched axis the insets replace point and offset. For a 480 wide target starting at
    // -240, with insets 20 and 30 and pivot 0.5, the width is 430 and the pivot lands at -5,
    // leaving the edges at -220 and 210.
    if (anchor_.stretchX) {
        s.x = std::max(0.f, t.w - anchor_.insetLeft - anchor_.insetRight);
        p.x = t.x + anchor_.insetLeft + pivot_.x * s.x;
    } else {
        p.x = t.x + anchor_.point.x * t.w + anchor_.offset.x;
    }
    if (anchor_.stretchY) {
        s.y = std::max(0.f, t.h - anchor_.insetBottom - anchor_.insetTop);
        p.y = t.y + anchor_.insetBottom + pivot_.y * s.y;
    } else {
        p.y = t.y + anchor_.point.y * t.h + anchor_.offset.y;
    }
    // setSize() is virtual and this runs every frame, so it is called only on a real change.
    if (s.x != size_.x || s.y != size_.y) setSize(s);
    const Vec3 world = r->transform().transformPoint({p.x, p.y, 0});
    // The anchor moves x and y only; the world z is kept.
    transform().setPosition({world.x, world.y, transform().position().z});
}

UIRoot* Widget::root() const {
    for (SceneObject* o = gameObject(); o; o = o->parent())
        if (UIRoot* r = o->getMarkedComponent<UIRoot>(UIRoot::kLookupMark)) return r;
    return nullptr;
}

// A disabled panel is passed over and the search goes on above it.
Panel* Widget::panel() const {
    for (SceneObject* o = gameObject(); o; o = o->parent())
        if (Panel* p = o->getMarkedComponent<Panel>(Panel::kLookupMark); p && p->enabled()) return p;
    return nullptr;
}

int Widget::panelDepth() const {
    Panel* p = panel();
    return p ? p->depth() : 0;
}

// Panel depth outweighs widget depth: panel 2 with widget 5 gives 20005, still below anything at
// depth 0 in panel 3 (30000).
int Widget::drawOrderUnder(const Panel* nearest) const { return (nearest ? nearest->depth() : 0) * kPanelDepthWeight + depth_; }

// An empty optional means unclipped, whereas a rectangle of zero size means nested panels leave
// nothing visible.
std::optional<Rect> Widget::clipRect() const {
    std::optional<Rect> clip;
    for (SceneObject* o = gameObject(); o; o = o->parent()) {
        Panel* p = o->getMarkedComponent<Panel>(Panel::kLookupMark);
        if (!p || !p->enabled() || !p->clipping()) continue;
        const Rect r = p->clipScreenRect();
        clip = clip ? intersect(*clip, r) : r;
    }
    return clip;
}

void Widget::awake() { gameObject()->setLayer(Layers::UI); }

void Widget::start() { updateAnchor(); }

void Widget::lateUpdate() { updateAnchor(); }

Bounds Widget::bounds() const {
    const Rect r = localRect();
    const Mat4 m = transform().localToWorldMatrix();
    Vec2 p[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
    for (Vec2& q : p) {
        const Vec3 t = m.transformPoint({q.x, q.y, 0});
        q = {t.x, t.y};
    }
    const Rect b = cornerBounds(p, 4);
    Bounds out;
    out.center = {b.x + b.w / 2, b.y + b.h / 2, transform().position().z};
    out.size = {b.w, b.h, 0};
    return out;
}

// Order and clip must match drawOrder() and clipRect(), or taps would land on something other than
// what is seen. The colour is not set here; UISprite passes drawnColor() when it adds the quad.
void Widget::stampItem(DrawItem& item) const {
    // One walk up for the nearest panel and the clipping ones: every widget
    // drawn does it every frame, and each step looks through the object's components.
    const Panel* nearest = nullptr;
    std::optional<Rect> clip;
    for (SceneObject* o = gameObject(); o; o = o->parent()) {
        Panel* p = o->getMarkedComponent<Panel>(Panel::kLookupMark);
        if (!p || !p->enabled()) continue;
        if (!nearest) nearest = p;
        if (!p->clipping()) continue;
        const Rect r = p->clipScreenRectThisPass();
        clip = clip ? intersect(*clip, r) : r;
    }
    item.sortingOrder = drawOrderUnder(nearest);
    item.z = 0;
    item.clip = clip;
}

} // namespace engine
