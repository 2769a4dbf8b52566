#pragma once
// What follows a level choice that opened the play panel, on either map
// view: the one-time free-pet panels of levels 6 and 24, and the
// pet-promotion popup offered two times in three on its levels.
#include "platform/core/Object.hpp"
#include "platform/core/Routine.hpp"

namespace engine {
class SceneObject;
}

namespace game {

class AudioPlayer;

// The play panel (when `panel` holds one) showing the chosen level, moving in.
void movePlayPanelIn(engine::SceneObject* panel);
void offerFreePet(int level);
// The popup when it was shown (its move-in is the caller's), else null.
engine::SceneObject* offerPetAds();
// The popup's move-in with its sound, half a second after it was shown.
engine::Routine movePopupIn(engine::SceneObject* popup, engine::Ref<AudioPlayer> player);

} // namespace game
