#pragma once
// Anything whose opacity a tween may drive: UI widgets, sprites, labels.
//
// Implement it on a Component (class Widget : public Component, public
// IAlphaTarget). Alpha tweens find every such component on the tweened object
// (and, when asked, on its descendants) and drive each from its own current
// alpha, so a half-faded child keeps its ratio to its parent's fade.
namespace engine {

class IAlphaTarget {
public:
    virtual ~IAlphaTarget() = default;
    virtual float tweenAlpha() const = 0;
    virtual void setTweenAlpha(float alpha) = 0;
};

} // namespace engine
