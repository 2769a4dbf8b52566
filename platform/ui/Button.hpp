#pragma once
// A clickable widget behaviour: shows a sprite or a colour per state on its
// target widget (its own object unless set) and fires its click bindings.
//
// States: Normal, Hover (pointer over it, no button held), Pressed (held on
// it), Disabled (setIsEnabled(false)). A disabled button, or one whose
// component is disabled, ignores the pointer and click(). States without a
// sprite or colour of their own keep the normal look. While the click
// bindings run, Button::current() is the button.
#include <array>
#include <optional>
#include <string>

#include "platform/core/Component.hpp"
#include "platform/input/PointerEvents.hpp"
#include "platform/ui/EventBindings.hpp"

namespace engine {

class Widget;

enum class ButtonState { Normal, Hover, Pressed, Disabled };

class Button : public Cloneable<Button>, public IPointerHandler {
public:
    Button() = default;
    Button(const Button& o);

    void setTarget(SceneObject* target) { target_ = target, applyState(); }
    SceneObject* target() const;

    // A sprite name per state, set on the target's UISprite.
    void setStateSprite(ButtonState s, const std::string& spriteName);
    const std::string& stateSprite(ButtonState s) const { return sprites_[index(s)]; }
    // A colour per state, set on the target widget.
    void setStateColor(ButtonState s, Color c);
    std::optional<Color> stateColor(ButtonState s) const { return colors_[index(s)]; }

    bool isEnabled() const { return enabledState_; }
    void setIsEnabled(bool enabled);
    ButtonState state() const { return state_; }

    EventBindings& onClick() { return onClick_; }
    // Fires the click as a tap would; false (nothing fired) when disabled.
    bool click();
    static Button* current();

    void awake() override;
    void onEnable() override;
    void onDisable() override;

    void onPointerDown(const PointerEventData&) override;
    void onPointerUp(const PointerEventData&) override;
    void onPointerEnter(const PointerEventData&) override;
    void onPointerExit(const PointerEventData&) override;
    void onPointerClick(const PointerEventData&) override;
    void onPointerHover(bool over) override;

private:
    static int index(ButtonState s) { return static_cast<int>(s); }
    void setState(ButtonState s);
    void applyState();
    bool live() const { return enabledState_ && isActiveAndEnabled(); }

    Ref<SceneObject> target_;
    std::array<std::string, 4> sprites_;
    std::array<std::optional<Color>, 4> colors_;
    EventBindings onClick_;
    ButtonState state_ = ButtonState::Normal;
    bool enabledState_ = true;
};

} // namespace engine
