/*
 * Switches a row of figures so that one shows, with a level label beside it. The stored choice
 * read on opening and an id sent by message both end in ChangePetKind().
 */
#include "pets/PetRoomScript.hpp"

#include "platform/ui/Label.hpp"
#include "state/GameDataManager.hpp"
#include "state/PetGameData.hpp"

namespace game {

PetRoomScript::PetRoomScript() {
    registerMethod("ChangePetKind", [this](const std::any& a) {
        if (const int* id = std::any_cast<int>(&a)) ChangePetKind(*id);
    });
}

void PetRoomScript::onEnable() {
    if (GameDataManager* hub = GameDataManager::Instance.get()) ChangePetKind(hub->GetCurrentPetId());
}

void PetRoomScript::ChangePetKind(int petID) {
    // An id that names no pet shows as no pet.
    const int shown = PetGameData::isPet(petID) ? petID : kNoPet;
    if (PetLv) {
        PetLv->setActive(shown != kNoPet);
        if (auto* l = PetLv->getComponent<engine::Label>(); l && shown != kNoPet)
            l->setText("Lv." + std::to_string(PetGameData::petLevel(petID)));
    }
    // The bound is inclusive because the last slot holds the no-pet figure: -1 becomes 11 and
    // turns on that slot alone.
    for (int i = 0; i <= kNoPet; ++i)
        if (PetKinds[size_t(i)]) PetKinds[size_t(i)]->setActive(i == shown);
}

} // namespace game
