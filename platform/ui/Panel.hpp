#pragma once
// A group of widgets with its own depth, optionally clipping its subtree to
// its rectangle. The clip region can be shifted by clipOffset (scroll views
// keep it fixed on screen while they move their content).
#include "platform/ui/Widget.hpp"

namespace engine {

class Panel : public Cloneable<Panel, Widget> {
public:
    // The lookup mark of panels (and of every class derived from one).
    static constexpr unsigned kLookupMark = 1u << 0;

    Panel() = default;
    Panel(Vec2 size, bool clipping) { setSize(size); clipping_ = clipping; }

    bool clipping() const { return clipping_; }
    void setClipping(bool c) { clipping_ = c; }
    Vec2 clipOffset() const { return clipOffset_; }
    void setClipOffset(Vec2 o) { clipOffset_ = o; }

    // The clip region in the panel's own space.
    Rect clipRectLocal() const;
    // Whether a screen point falls inside the clip region (always true without clipping).
    bool clipContains(Vec2 screen) const;
    // The clip region on the screen (axis-aligned bounds).
    Rect clipScreenRect() const;
    // The same, worked out once per draw pass: every widget drawn below the
    // panel asks for it, and nothing moves while a pass collects.
    Rect clipScreenRectThisPass() const;

    // Below every widget inside the panel.
    int drawOrderUnder(const Panel*) const override { return depth() * kPanelDepthWeight - kPanelDepthWeight / 2; }

    unsigned lookupMarks() const override { return kLookupMark | Widget::lookupMarks(); }

private:
    bool clipping_ = false;
    Vec2 clipOffset_{};
    mutable uint64_t clipPass_ = 0;
    mutable Rect clipThisPass_{};
};

} // namespace engine
