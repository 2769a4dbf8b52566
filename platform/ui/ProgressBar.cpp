/*
 * Turns a value from 0 to 1 into what the player sees: a fill amount or a widget size, and the
 * place of a thumb. setValue snaps the number, drops it when nothing changed, redraws through
 * refresh and only then fires the listeners, so they find the bar up to date. The setters for
 * direction, foreground and thumb redraw without firing.
 */
#include "platform/ui/ProgressBar.hpp"

#include <cmath>

#include "platform/core/SceneObject.hpp"
#include "platform/ui/UISprite.hpp"
#include "platform/ui/Widget.hpp"

namespace engine {
namespace {
ProgressBar*& currentBar() {
    static ProgressBar* b = nullptr;
    return b;
}
} // namespace

float ProgressBar::snap(float v) const {
    v = std::isfinite(v) ? clamp01(v) : 0.f;
    // Five steps give the stops 0, 0.25, 0.5, 0.75 and 1: a value of 0.6 becomes round(2.4) / 4 =
    // 0.5.
    if (steps_ > 1) v = std::round(v * float(steps_ - 1)) / float(steps_ - 1);
    return v;
}

void ProgressBar::setValue(float v) {
    v = snap(v);
    if (v == value_) return;
    value_ = v;
    refresh();
    // A listener may set another bar, which nests this code; putting the previous bar back keeps
    // current() right for the outer listeners.
    ProgressBar* previous = currentBar();
    currentBar() = this;
    onChange_.fire();
    currentBar() = previous;
}

void ProgressBar::setNumberOfSteps(int steps) {
    steps_ = steps < 0 ? 0 : steps;
    const float snapped = snap(value_);
    if (snapped != value_) setValue(snapped);
}

void ProgressBar::setDirection(BarDirection d) {
    direction_ = d;
    refresh();
}

void ProgressBar::setForeground(Widget* w) {
    foreground_ = w;
    // Unless it is a Filled sprite, the new widget's present size becomes its size at value 1 in
    // the refresh below.
    haveFullSize_ = false;
    refresh();
}

Widget* ProgressBar::foreground() const { return foreground_.get(); }
void ProgressBar::setThumb(SceneObject* t) {
    thumb_ = t;
    refresh();
}
SceneObject* ProgressBar::thumb() const { return thumb_.get(); }
ProgressBar* ProgressBar::current() { return currentBar(); }

void ProgressBar::start() { refresh(); }

void ProgressBar::refresh() {
    if (Widget* fg = foreground_.get()) {
        if (auto* s = dynamic_cast<UISprite*>(fg); s && s->type() == SpriteType::Filled) {
            s->setFillDirection(horizontal() ? FillDirection::Horizontal : FillDirection::Vertical);
            s->setInvert(reversed());
            s->setFillAmount(value_);
        } else {
            if (!haveFullSize_) fullSize_ = fg->size(), haveFullSize_ = true;
            Vec2 size = fullSize_;
            (horizontal() ? size.x : size.y) *= value_;
            fg->setSize(size);
        }
    }
    SceneObject* t = thumb_.get();
    Widget* bar = gameObject() ? gameObject()->getComponent<Widget>() : nullptr;
    if (t && bar) {
        const Rect r = bar->localRect();
        const float f = reversed() ? 1 - value_ : value_;
        const Vec3 local = horizontal() ? Vec3{r.x + r.w * f, r.y + r.h / 2, 0} : Vec3{r.x + r.w / 2, r.y + r.h * f, 0};
        const Vec3 world = transform().transformPoint(local);
        t->transform().setPosition({world.x, world.y, t->transform().position().z});
    }
}

} // namespace engine
