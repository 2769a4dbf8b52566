/*
 * Plays the object's press clip, also under the registered name "PlayButtonAnimation", and does
 * nothing when the object has no AnimationClips.
 */
#include "map/ButtonAnimationPlay.hpp"

#include "platform/ui/AnimationClips.hpp"

namespace game {

ButtonAnimationPlay::ButtonAnimationPlay() { registerMethod("PlayButtonAnimation", [this] { PlayButtonAnimation(); }); }

void ButtonAnimationPlay::PlayButtonAnimation() {
    if (auto* clips = getComponent<engine::AnimationClips>()) clips->play("ButtonAnimation");
}

} // namespace game
