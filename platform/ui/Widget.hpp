#pragma once
// The base of every UI element: a rectangle under a UI root.
//
// Units are UI units: one reference pixel of the 480 x 800 screen (the root
// scales them into the world). The rectangle has a size and a pivot (0..1
// from the bottom-left; the object's position is the pivot), a colour whose
// alpha multiplies down the tree (a widget shows at its own alpha times every
// ancestor widget's), and a depth.
//
// Draw and hit order inside the UI: the root (by its order), then the depth of
// the nearest Panel at or above the widget, then the widget's depth, then
// creation order; a panel's own rectangle lies under everything in it. A clipping Panel hides whatever of its subtree lies outside
// its rectangle, for drawing and for the ray cast alike.
//
// Anchors pin the widget's pivot to a point of the screen or of the safe area
// (optionally stretching it across), re-applied every frame after the updates.
#include <optional>

#include "platform/core/Math.hpp"
#include "platform/render/Renderable.hpp"
#include "platform/tween/AlphaTarget.hpp"

namespace engine {

class Panel;
class UIRoot;

enum class AnchorTarget { None, Screen, SafeArea };

struct WidgetAnchor {
    AnchorTarget target = AnchorTarget::None;
    Vec2 point{0.5f, 0.5f}; // on the target rectangle: (0, 0) bottom-left, (1, 1) top-right
    Vec2 offset{};          // from that point to the widget's pivot, UI units
    bool stretchX = false;  // take the target's width less the insets
    bool stretchY = false;
    float insetLeft = 0, insetRight = 0, insetBottom = 0, insetTop = 0;
};

class Widget : public Cloneable<Widget, Renderable>, public IAlphaTarget {
public:
    // Widget depths stay within +-kPanelDepthWeight / 2 of their panel's.
    static constexpr int kPanelDepthWeight = 10000;
    // The lookup mark of widgets (of every kind): an alpha is gathered up the
    // parents of each widget drawn, every frame.
    static constexpr unsigned kWidgetMark = 1u << 1;

    Widget() = default;
    Widget(Vec2 size) : size_(size) {}

    int depth() const { return depth_; }
    void setDepth(int d) { depth_ = d; }
    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 p) { pivot_ = p; }
    Vec2 size() const { return size_; }
    virtual void setSize(Vec2 s) { size_ = {s.x < 0 ? 0 : s.x, s.y < 0 ? 0 : s.y}; }
    float width() const { return size_.x; }
    float height() const { return size_.y; }

    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    float alpha() const { return color_.a; }
    void setAlpha(float a) { color_.a = clamp01(a); }
    // A fade drives the widget's own alpha; its children show it through finalAlpha.
    float tweenAlpha() const override { return alpha(); }
    void setTweenAlpha(float a) override { setAlpha(a); }
    bool inheritsAlpha() const override { return true; }
    // Own alpha times that of every widget above.
    float finalAlpha() const;
    Color finalColor() const;
    // finalColor() for the draw pass: each widget's alpha is worked out once a
    // pass, from the nearest widget above, so a deep UI (the map's hundred
    // level buttons) is not walked up to its root for every widget drawn.
    Color drawnColor() const;

    // The rectangle in the widget's own space (the pivot at the origin).
    Rect localRect() const;
    // The four corners (BL, BR, TR, TL) in the root's space.
    void rootCorners(Vec2 out[4]) const;
    // Axis-aligned bounds in the space of `space` (the root when null).
    Rect boundsIn(const SceneObject* space = nullptr) const;
    bool containsScreenPoint(Vec2 screen) const;

    // Explicitly hittable (backgrounds that swallow taps); objects with a
    // pointer or drag handler are hittable anyway.
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool v) { raycastTarget_ = v; }
    bool isHitTarget() const;

    const WidgetAnchor& anchor() const { return anchor_; }
    void setAnchor(const WidgetAnchor& a);
    void clearAnchor() { anchor_ = {}; }
    void updateAnchor();

    UIRoot* root() const;
    // The nearest Panel at or above this object (null: none).
    Panel* panel() const;
    int panelDepth() const;
    // The sort key the draw list and the ray cast share.
    int drawOrder() const { return drawOrderUnder(panel()); }
    // The same, given the nearest Panel at or above this object.
    virtual int drawOrderUnder(const Panel* nearest) const;
    unsigned lookupMarks() const override { return kWidgetMark; }
    // The screen rectangle the clipping panels above leave visible (none: unclipped).
    std::optional<Rect> clipRect() const;

    void awake() override;
    void start() override;
    void lateUpdate() override;
    void collect(DrawList& out, const Camera& camera) override {}
    Bounds bounds() const override;

protected:
    // Gives an item the UI's order, clip and faded colour.
    void stampItem(DrawItem& item) const;
    Mat4 toRootMatrix() const;

private:
    int depth_ = 0;
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 size_{100, 100};
    Color color_ = Color::white();
    bool raycastTarget_ = false;
    WidgetAnchor anchor_;
    mutable uint64_t alphaPass_ = 0;
    mutable float alphaThisPass_ = 1;
    float finalAlphaThisPass() const;
};

} // namespace engine
