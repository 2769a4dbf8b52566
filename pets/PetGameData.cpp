/*
 * Refreshes the pet screens' shared state from the stored pet data, or puts it back to its
 * defaults.
 */
#include "pets/PetGameData.hpp"

namespace game {

// Level 1 reads entry 0; a level below 1 or past the table's end gives 0.
int PetGameData::skillAt(const SkillTable& table, int petLevel) {
    if (petLevel < 1 || petLevel > int(table.size())) return 0;
    return table[size_t(petLevel - 1)];
}

void PetGameData::reset() {
    exit_game = false;
    current_click_pet_ID = -1;
    current_show_pet_id = 0;
    current_show_pet_skill = 1;
    AllPetsLv.reset();
    PetUpdateLvNeedCoin.reset();
    PetUnlockOrNot.reset();
    FirstTakePet.reset();
    CurrentPageStay = 0;
}

void PetGameData::mirrorStored(const GameDataManager& hub, GameDataManager::Mirrored what) {
    using Mirrored = GameDataManager::Mirrored;
    // A change of the chosen pet copies just its id; the tables are taken over when everything is
    // mirrored.
    if (what != Mirrored::All && what != Mirrored::CurrentPet) return;
    const PetsDataItem& pets = *hub.Petdata;
    current_click_pet_ID = pets.currentPetId;
    if (what != Mirrored::All) return;
    // With no pet chosen (-1) the pet on display stays as it was.
    if (pets.currentPetId != -1) current_show_pet_id = pets.currentPetId;
    AllPetsLv = pets.allPetsLv.shared();
    PetUnlockOrNot = pets.petUnlockOrNot.shared();
    PetUpdateLvNeedCoin = pets.petUpdateLvNeedCoin.shared();
    FirstTakePet = pets.FirstTakePet.shared();
}

} // namespace game
