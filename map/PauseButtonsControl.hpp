#pragma once
// The map's settings toggle: a button that slides a group of buttons (music,
// sound) out of the corner and back.
#include "platform/core/Component.hpp"

namespace game {

class AudioPlayer;

class PauseButtonsControl : public engine::Component {
public:
    engine::Ref<engine::SceneObject> PauseButtons;
    bool m_BottomLeft_IsOn = false;
    engine::Ref<AudioPlayer> audioPlayer;
    engine::Vec3 outPosition{}, inPosition{}; // the group's place when shown and when tucked away

    PauseButtonsControl();

    void ToggleBottomLeft();
    void hideAllGUI();

private:
    void slide(bool out);
};

} // namespace game
