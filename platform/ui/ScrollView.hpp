#pragma once
// Scrolls the content of a clipping Panel on the same object.
//
// The content object (a child of the panel; the first child unless set) moves
// under the fixed clip region. A drag moves it along the allowed axes; past
// the bounds the drag counts half. On release the content keeps the drag's
// speed and slows down (momentum); once it is outside the bounds and no
// longer dragged it springs back so that the content covers the view (content
// smaller than the view rests against the top or the left). Bounds come from
// the widgets of the content's subtree. The scroll offset is how far the
// content has moved from where it was when the view started; scrollTo moves
// it there at once or springs to it. Times are unscaled: a paused game still
// scrolls.
#include "platform/core/Component.hpp"
#include "platform/input/PointerEvents.hpp"

namespace engine {

class Panel;

enum class ScrollMovement { Horizontal, Vertical, Unrestricted };

class ScrollView : public Cloneable<ScrollView>, public IDragHandler {
public:
    static constexpr float kMomentumDampening = 9.f;  // per second, exponential
    static constexpr float kSpringStrength = 13.f;    // per second, exponential
    static constexpr float kStopSpeed = 1.f;          // units per second

    ScrollMovement movement() const { return movement_; }
    void setMovement(ScrollMovement m) { movement_ = m; }
    bool restrictWithinBounds() const { return restrict_; }
    void setRestrictWithinBounds(bool r) { restrict_ = r; }
    float momentumAmount() const { return momentumAmount_; }
    // 0 switches momentum off; 1 keeps the full release speed.
    void setMomentumAmount(float m) { momentumAmount_ = m < 0 ? 0 : m; }

    void setContent(SceneObject* content);
    SceneObject* content() const;

    Vec2 scrollOffset() const;
    void scrollTo(Vec2 offset, bool animated = false);
    // Back to the start (the offset the view had when it started).
    void resetPosition() { scrollTo({0, 0}); }
    // The offset that would bring the content within bounds from `offset`.
    Vec2 constrained(Vec2 offset) const;
    bool isDragging() const { return dragging_; }
    bool isMoving() const;
    Vec2 velocity() const { return velocity_; }

    void start() override;
    void update() override;

    bool acceptsDrag() const override { return true; }
    void onDragPress(bool down, const PointerEventData& e) override;
    void onBeginDrag(const PointerEventData& e) override;
    void onDragMove(const PointerEventData& e) override;
    void onEndDrag(const PointerEventData& e) override;

private:
    Panel* panel() const;
    bool ensureContent();
    Vec2 axisMask(Vec2 v) const;
    Vec2 screenToPanel(Vec2 screenDelta) const;
    void moveTo(Vec2 offset);
    bool contentBounds(Rect& out) const;

    ScrollMovement movement_ = ScrollMovement::Vertical;
    bool restrict_ = true;
    float momentumAmount_ = 1;
    Ref<SceneObject> content_;
    Vec3 contentStart_{};
    bool haveStart_ = false;
    bool dragging_ = false;
    bool pressed_ = false;
    Vec2 velocity_{};
    Vec2 frameMove_{};
    bool springing_ = false;
    Vec2 springTarget_{};
};

} // namespace engine
