#pragma once
// One of the older 3D sound buttons (it needs a 2D collider): a click tells
// the FXToggle on "Sound Buttons" which button it is.
#include "level/FXToggle.hpp"
#include "platform/input/PointerEvents.hpp"

namespace game {

class FXTracker : public engine::Cloneable<FXTracker>, public engine::IPointerHandler {
public:
    static constexpr const char* toggleObjectName = "Sound Buttons";
    soundButtonType IamA = soundButtonType::FX_ON;

    void start() override;
    void onPointerClick(const engine::PointerEventData&) override;

private:
    engine::Ref<FXToggle> toggle_;
};

} // namespace game
