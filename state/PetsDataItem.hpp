/*
 * Ties the pets record's six values to preference keys through field members that register with
 * the record as they are constructed. Assigning currentPetId stores it straight away, while a list
 * is changed in place and reaches the store only through its Set_ call.
 */
#pragma once
// The pets record (item "PetsDatas"): pets 0 to 10, one list entry per pet.
#include <string>

#include "state/DataSetItem.hpp"

namespace game {

class PetsDataItem : public DataSetItem {
public:
    static constexpr const char* currentPetIdKey = "currentPetId";
    static constexpr const char* petUpdateLvNeedCoinKey = "petUpdateLvNeedCoin";
    static constexpr const char* allPetsLvKey = "allPetsLv";
    static constexpr const char* petUnlockOrNotKey = "petUnlockOrNot";
    static constexpr const char* SkillsKey = "Skills";
    static constexpr const char* FirstTakePetKey = "FirstTakePet";

    static constexpr int petCount = 11;
    static constexpr int maxPetLevel = 10;

    Stored<int> currentPetId{*this, currentPetIdKey}; // -1 = no pet taken
    StoredList<int> petUpdateLvNeedCoin{*this, petUpdateLvNeedCoinKey}; // by the pet's current level
    StoredList<int> allPetsLv{*this, allPetsLvKey};
    StoredList<int> petUnlockOrNot{*this, petUnlockOrNotKey};
    StoredList<int> Skills{*this, SkillsKey};
    StoredList<int> FirstTakePet{*this, FirstTakePetKey};

    PetsDataItem() = default;
    // The fields read Key each time they build a stored key, not when they are constructed, so a
    // default-made record needs its Key before anything is saved or reset.
    explicit PetsDataItem(std::string key) : DataSetItem(std::move(key)) {}

    bool Set_petUpdateLvNeedCoin() { return petUpdateLvNeedCoin.save(); }
    bool Set_allPetsLv() { return allPetsLv.save(); }
    bool Set_petUnlockOrNot() { return petUnlockOrNot.save(); }
    bool Set_Skills() { return Skills.save(); }
    bool Set_FirstTakePet() { return FirstTakePet.save(); }

    bool Reset_currentPetId() { return currentPetId.reset(); }
    bool Reset_petUpdateLvNeedCoin() { return petUpdateLvNeedCoin.reset(); }
    bool Reset_allPetsLv() { return allPetsLv.reset(); }
    bool Reset_petUnlockOrNot() { return petUnlockOrNot.reset(); }
    bool Reset_Skills() { return Skills.reset(); }
    bool Reset_FirstTakePet() { return FirstTakePet.reset(); }

    // Valid ids are 0 to 10. The -1 that currentPetId holds when no pet is taken fails here, so
    // test before using it as a list index.
    static bool isPetId(int id) { return id >= 0 && id < petCount; }

protected:
    void checkLoadedValues() override;
};

} // namespace game
