#pragma once
// The pet room's display: the chosen pet's figure and its level, or the
// no-pet figure (entry 11) when no pet is chosen. It shows the stored choice
// whenever the room opens, and the menu sends "ChangePetKind" with the
// chosen pet when the pet panel closes.
#include <array>

#include "platform/core/Component.hpp"
#include "platform/core/Object.hpp"

namespace game {

class PetRoomScript : public engine::Component {
public:
    static constexpr int kNoPet = 11;
    std::array<engine::Ref<engine::SceneObject>, 12> PetKinds{};
    engine::Ref<engine::SceneObject> PetLv; // carries a Label

    PetRoomScript();
    void onEnable() override;
    void ChangePetKind(int petID);
};

} // namespace game
