/*
 * Slides a button group between two places in a quarter of a second; one flag records whether it
 * is out, so hideAllGUI does nothing when it is already in.
 */
#include "map/PauseButtonsControl.hpp"

#include "map/FrontKit.hpp"
#include "platform/tween/Tween.hpp"
#include "state/GameData.hpp"

namespace game {

PauseButtonsControl::PauseButtonsControl() {
    registerMethod("ToggleBottomLeft", [this] { ToggleBottomLeft(); });
    registerMethod("hideAllGUI", [this] { hideAllGUI(); });
}

void PauseButtonsControl::slide(bool out) {
    if (!PauseButtons) return;
    // Nothing here switches the group off again: tucked away, it is only moved to inPosition.
    PauseButtons->setActive(true);
    engine::Tween::moveLocal(PauseButtons.get(), out ? outPosition : inPosition, 0.25f).setEase("easeOutQuad");
}

void PauseButtonsControl::ToggleBottomLeft() {
    if (GameData::Sound_state) front::play(audioPlayer, "panel_up");
    m_BottomLeft_IsOn = !m_BottomLeft_IsOn;
    slide(m_BottomLeft_IsOn);
}

void PauseButtonsControl::hideAllGUI() {
    if (!m_BottomLeft_IsOn) return;
    slide(false);
    m_BottomLeft_IsOn = false;
}

} // namespace game
