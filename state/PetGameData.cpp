/*
 * Answers the scenes' questions about pets from lists shared with the hub's record. The hub calls
 * mirrorStored() to fill them; until then, and after reset(), the lists are null and lookups fall
 * back to 0, false or -1.
 */
#include "state/PetGameData.hpp"

#include <set>
#include <string>

#include "platform/core/Log.hpp"

namespace game {

namespace {

// Each bad stored value is reported once per process, not on every read.
void reportOnce(const std::string& text) {
    static std::set<std::string> said;
    if (said.insert(text).second) engine::Log::error(text);
}

// Gives -1 for a null list or an index outside it, which no valid level, flag or price can equal.
int entryOf(const PetGameData::SharedList& list, int index) {
    if (!list || index < 0 || size_t(index) >= list->size()) return -1;
    return (*list)[size_t(index)];
}

} // namespace

int PetGameData::petLevel(int id) {
    if (!isPet(id)) return 0;
    const int level = entryOf(AllPetsLv, id);
    // A list not yet loaded is no error, so nothing is logged; a list too short goes on to the
    // report below.
    if (level == -1 && !AllPetsLv) return 0;
    if (level < 1 || level > PetsDataItem::maxPetLevel) {
        reportOnce("PetGameData: the stored level of pet " + std::to_string(id) + " is " + std::to_string(level) +
                   ", not 1 to 10; the pet is left out");
        return 0;
    }
    return level;
}

bool PetGameData::owned(int id) { return isPet(id) && entryOf(PetUnlockOrNot, id) == 1; }

int PetGameData::upgradePrice(int level) {
    if (level < 1 || level >= PetsDataItem::maxPetLevel) return -1;
    // Indexed by the level itself, not level - 1 as in the skill tables: going from 3 to 4 reads
    // entry 3.
    const int price = entryOf(PetUpdateLvNeedCoin, level);
    if (price < 0) {
        reportOnce("PetGameData: no upgrade price for pet level " + std::to_string(level));
        return -1;
    }
    return price;
}

int PetGameData::skillAt(const SkillTable& table, int petLevel) {
    if (petLevel < 1 || petLevel > int(table.size())) return 0;
    // Level 5 of Pet1Skill reads entry 4, which is 39.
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
    if (what != Mirrored::All && what != Mirrored::CurrentPet) return;
    const PetsDataItem& pets = *hub.Petdata;
    current_click_pet_ID = pets.currentPetId;

    if (what != Mirrored::All) return;
    // With no pet chosen (-1) the shown pet stays as it was, so it remains a real id.
    if (pets.currentPetId != -1) current_show_pet_id = pets.currentPetId;
    // Sharing the pointer lets later edits of the record's list show here at once, without another
    // copy.
    AllPetsLv = pets.allPetsLv.shared();
    PetUnlockOrNot = pets.petUnlockOrNot.shared();
    PetUpdateLvNeedCoin = pets.petUpdateLvNeedCoin.shared();
    FirstTakePet = pets.FirstTakePet.shared();
}

} // namespace game
