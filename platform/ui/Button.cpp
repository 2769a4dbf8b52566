/*
 * Turns pointer events into a button state and paints that state's sprite and colour on the
 * target. State changes go through setState(), which repaints at once through applyState(). The
 * pointer handlers and click() do nothing unless the button is enabled and its component is
 * active.
 */
#include "platform/ui/Button.hpp"

#include "platform/ui/UISprite.hpp"
#include "platform/ui/Widget.hpp"

namespace engine {
namespace {
Button*& currentButton() {
    static Button* b = nullptr;
    return b;
}
} // namespace

// The target is not copied, so a copy paints its own object until setTarget() is called.
Button::Button(const Button& o)
    : Cloneable<Button>(o), IPointerHandler(o), sprites_(o.sprites_), colors_(o.colors_),
      onClick_(o.onClick_), enabledState_(o.enabledState_) {}

SceneObject* Button::target() const {
    if (SceneObject* t = target_.get()) return t;
    return gameObject();
}

void Button::awake() {
    // The look the scene gave the widget is the normal look.
    if (SceneObject* t = target()) {
        // Taken only when no normal sprite was set before, so an earlier setStateSprite() wins.
        if (auto* s = t->getComponent<UISprite>(); s && sprites_[0].empty()) sprites_[0] = s->spriteName();
        if (auto* w = t->getComponent<Widget>(); w && !colors_[0]) colors_[0] = w->color();
    }
    state_ = enabledState_ ? ButtonState::Normal : ButtonState::Disabled;
    applyState();
}

void Button::onEnable() { setState(enabledState_ ? ButtonState::Normal : ButtonState::Disabled); }

void Button::onDisable() {
    // Drops a pressed or hover look that no pointer event would clear while the component is off;
    // a disabled button keeps its look.
    if (enabledState_) setState(ButtonState::Normal);
}

void Button::setStateSprite(ButtonState s, const std::string& spriteName) {
    sprites_[index(s)] = spriteName;
    // A new normal look can also show in the current state, which falls back to it when it has
    // none of its own.
    if (s == state_ || s == ButtonState::Normal) applyState();
}

void Button::setStateColor(ButtonState s, Color c) {
    colors_[index(s)] = c;
    if (s == state_ || s == ButtonState::Normal) applyState();
}

void Button::setIsEnabled(bool enabled) {
    enabledState_ = enabled;
    setState(enabled ? ButtonState::Normal : ButtonState::Disabled);
}

void Button::setState(ButtonState s) {
    state_ = s;
    applyState();
}

void Button::applyState() {
    SceneObject* t = target();
    if (!t) return;
    const int i = index(state_);
    if (auto* s = t->getComponent<UISprite>()) {
        const std::string& name = sprites_[i].empty() ? sprites_[0] : sprites_[i];
        // With no sprite for the state or for Normal, the target keeps what it shows.
        if (!name.empty()) s->setSpriteName(name);
    }
    if (auto* w = t->getComponent<Widget>()) {
        const std::optional<Color>& c = colors_[i] ? colors_[i] : colors_[0];
        if (c) w->setColor(*c);
    }
}

bool Button::click() {
    if (!live()) return false;
    // Saved and put back so that a binding which clicks another button finds this one current
    // again afterwards.
    Button* previous = currentButton();
    currentButton() = this;
    Ref<Button> self(this);
    onClick_.fire();
    currentButton() = previous;
    return true;
}

Button* Button::current() { return currentButton(); }

void Button::onPointerDown(const PointerEventData&) {
    if (live()) setState(ButtonState::Pressed);
}

void Button::onPointerUp(const PointerEventData& e) {
    if (!live()) return;
    setState(ButtonState::Normal);
}

void Button::onPointerEnter(const PointerEventData& e) {
    // Sliding back onto the button presses it again only if the press began on this object.
    if (live() && e.pressed == gameObject()) setState(ButtonState::Pressed);
}

void Button::onPointerExit(const PointerEventData& e) {
    if (live() && state_ == ButtonState::Pressed) setState(ButtonState::Normal);
}

void Button::onPointerClick(const PointerEventData&) { click(); }

void Button::onPointerHover(bool over) {
    if (live()) setState(over ? ButtonState::Hover : ButtonState::Normal);
}

} // namespace engine
