#pragma once
// Which skill table a pet-screen label shows, by the shown pet and a skill
// number (1 to 3), and the text that follows the number in the two families
// of upgrade labels ("%" for chances, nothing for counts and coins).
#include <string>

#include "state/PetGameData.hpp"

namespace game {

struct PetSkillRow {
    const PetGameData::SkillTable* table = nullptr; // null for an id that is no pet
    const char* infoSuffix = "";                    // the upgrade-info labels
    const char* panelSuffix = "";                   // the upgrade-panel labels
};

PetSkillRow petSkillRow(int pet, int skillNum);
// How many skills the pet has (1 to 3).
int petSkillCount(int pet);
// The coin table the pet's coin label shows (pets 4, 5, 6, 9 and 10), or null.
const PetGameData::SkillTable* petCoinTable(int pet);
// The row's value at `level` followed by `suffix`.
std::string skillText(const PetSkillRow& row, int level, const char* suffix);

} // namespace game
