#pragma once
// The map's pet offers over the play panel: the pet-promotion popup
// "PanelPetAds" (a random pet, a way to the map's pet panel) and the one-time
// free-pet panels "PanelFreePet" (level 6) and "PanelFreePet2" (level 24),
// which lead to the pet draw. They are built after the play panel and the
// map's pet panels ("UI Root/PetPanel", "UI Root/BuyPetsPanel"); the pet
// panel's way back returns to the play panel when one of them opened it.
#include <vector>

namespace engine {
class SceneObject;
}

namespace game {
class AudioPlayer;
}

namespace content {

// Returns the three panels' roots and the map's pet draw, hidden (for the map's Escape list).
std::vector<engine::SceneObject*> buildMapPetPanels(engine::SceneObject* ui, engine::SceneObject* playPanel,
                                                    game::AudioPlayer* audio);

} // namespace content
