#pragma once
// The pet panel: pages through the eleven pets. Showing a pet that is owned
// makes it the chosen pet at once (stored); a pet not owned shows the bottom
// bar that leads to the pet draw (bar 0), an owned one the bar with its
// upgrade (bar 1). The panel opens on the chosen pet, or on pet 0 when none
// is chosen, with the bar of the pet it shows.
#include <array>
#include <memory>
#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/Object.hpp"
#include "state/PetsDataItem.hpp"

namespace game {

class AudioPlayer;
class PetRoomScript;

class PetInfoManager : public engine::Component {
public:
    std::array<engine::Ref<engine::SceneObject>, 2> downBars{};
    std::array<engine::Ref<engine::SceneObject>, 11> pets{};
    engine::Ref<PetRoomScript> petRoom;
    engine::Ref<AudioPlayer> ap;
    std::unique_ptr<PetsDataItem> data;

    PetInfoManager();
    void start() override;

    // A pet button: its pet index as text.
    void ShowPetInfo(const std::string& num);
    // Escape over the panel: a pet's upgrade panel or a skill's popup open on
    // it closes first and the panel stays; false when neither is open.
    bool closeOpenPopup();
    void InitPetShow(int chosen);

private:
    void showOnly(int pet);
    void showBar(bool owned);
};

} // namespace game
