#include "pets/PetGameData.hpp"

namespace game {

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

} // namespace game
