#pragma once
// What follows a level choice that opened the play panel, on either map
// view: the one-time free-pet panels of levels 6 and 24, and the
// pet-promotion popup offered two times in three on its levels.
namespace engine {
class SceneObject;
}

namespace game {

void offerFreePet(int level);
// The popup when it was shown (its move-in is the caller's), else null.
engine::SceneObject* offerPetAds();

} // namespace game
