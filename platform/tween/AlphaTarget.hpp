#pragma once
// Anything whose opacity a tween may drive: UI widgets, sprites, labels.
//
// Implement it on a Component (class Widget : public Component, public
// IAlphaTarget). Alpha tweens find every such component on the tweened object
// (and, when asked, on its descendants) and drive each from its own current
// alpha, so a half-faded child keeps its ratio to its parent's fade.
//
// A target whose shown alpha already multiplies in its ancestors' (a widget:
// its alpha times every widget above) is left alone below a driven target of
// the same sort: it fades with it once, not twice.
#include <functional>

namespace engine {

class Component;
class SceneObject;

class IAlphaTarget {
public:
    virtual ~IAlphaTarget() = default;
    virtual float tweenAlpha() const = 0;
    virtual void setTweenAlpha(float alpha) = 0;
    virtual bool inheritsAlpha() const { return false; }
};

// Calls `fn` for every target a fade of `object` drives (with `children`,
// also the descendants', by the rule above), the object's own first.
void forEachAlphaTarget(SceneObject* object, bool children, const std::function<void(Component&, IAlphaTarget&)>& fn);

} // namespace engine
