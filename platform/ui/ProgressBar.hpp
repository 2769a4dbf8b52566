#pragma once
// A bar that shows a value from 0 to 1.
//
// The foreground widget shows the value: a Filled UISprite gets it as its fill
// amount, any other widget is resized along the bar's direction from its full
// size (its size when the bar started). A thumb object, when set, is placed
// at the value along the bar's own widget (the object's rectangle). With two
// or more steps the value snaps to step / (steps - 1). A change of value
// fires onChange (ProgressBar::current() is the bar meanwhile).
#include "platform/core/Component.hpp"
#include "platform/ui/EventBindings.hpp"

namespace engine {

class Widget;

enum class BarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class ProgressBar : public Cloneable<ProgressBar> {
public:
    float value() const { return value_; }
    void setValue(float v);
    int numberOfSteps() const { return steps_; }
    // 0 or 1: continuous.
    void setNumberOfSteps(int steps);
    BarDirection direction() const { return direction_; }
    void setDirection(BarDirection d);

    void setForeground(Widget* w);
    Widget* foreground() const;
    void setThumb(SceneObject* t);
    SceneObject* thumb() const;

    EventBindings& onChange() { return onChange_; }
    static ProgressBar* current();

    // Re-applies the value to the foreground and the thumb.
    void refresh();
    void start() override;

protected:
    bool horizontal() const { return direction_ == BarDirection::LeftToRight || direction_ == BarDirection::RightToLeft; }
    bool reversed() const { return direction_ == BarDirection::RightToLeft || direction_ == BarDirection::TopToBottom; }
    float snap(float v) const;

private:
    float value_ = 1;
    int steps_ = 0;
    BarDirection direction_ = BarDirection::LeftToRight;
    Ref<Widget> foreground_;
    Ref<SceneObject> thumb_;
    Vec2 fullSize_{};
    bool haveFullSize_ = false;
    EventBindings onChange_;
};

} // namespace engine
