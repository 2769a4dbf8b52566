/*
 * Maps a pet id and a skill number to the PetGameData table a label reads and to the suffixes that
 * go with its value. petSkillRow picks the row; skillText turns it into text, with the caller
 * passing whichever suffix suits its label. Nothing here keeps state.
 */
#include "pets/PetSkillRows.hpp"

namespace game {

namespace {
using T = PetGameData;
constexpr const char* kPercent = "%";
} // namespace

PetSkillRow petSkillRow(int pet, int n) {
    switch (pet) {
    // Table names run one above the pet id, except that pet 2 reads Pet1Skill, just as PetSkill_3
    // does when it rolls.
    case 0:
    case 2: return {&T::Pet1Skill, kPercent, kPercent};
    case 1: return {&T::Pet2Skill, "", ""};
    case 3: return {&T::Pet4Skill, "", ""};
    // For pets with two skills, any number other than 1 selects the second table.
    case 4: return {n == 1 ? &T::Pet5Skill_1 : &T::Pet5Skill_2, "", ""};
    case 5: return n == 1 ? PetSkillRow{&T::Pet6Skill_1, "", ""} : PetSkillRow{&T::Pet6Skill_2, "", kPercent};
    case 6: return {n == 1 ? &T::Pet7Skill_1 : &T::Pet7Skill_2, "", ""};
    case 7: return n == 1 ? PetSkillRow{&T::Pet8Skill_1, kPercent, kPercent} : PetSkillRow{&T::Pet8Skill_2, "", ""};
    case 8: return n == 1 ? PetSkillRow{&T::Pet9Skill_1, kPercent, kPercent} : PetSkillRow{&T::Pet9Skill_2, "", ""};
    case 9:
        if (n == 1) return {&T::Pet10Skill_1, "", ""};
        if (n == 2) return {&T::Pet10Skill_2, "", ""};
        return {&T::Pet10Skill_3, kPercent, kPercent};
    case 10:
        if (n == 1) return {&T::Pet11Skill_1, "", ""};
        if (n == 2) return {&T::Pet11Skill_2, kPercent, kPercent};
        return {&T::Pet11Skill_3, "", ""};
    // The null table of an unknown id makes skillText return an empty string.
    default: return {};
    }
}

int petSkillCount(int pet) {
    if (pet == 9 || pet == 10) return 3;
    return pet >= 4 && pet <= 8 ? 2 : 1;
}

const PetGameData::SkillTable* petCoinTable(int pet) {
    switch (pet) {
    case 4: return &T::Pet5Skill_1;
    case 5: return &T::Pet6Skill_1;
    // The coin table is not always skill 1: it is skill 2 for pets 6 and 9 and skill 3 for pet 10.
    case 6: return &T::Pet7Skill_2;
    case 9: return &T::Pet10Skill_2;
    case 10: return &T::Pet11Skill_3;
    default: return nullptr;
    }
}

std::string skillText(const PetSkillRow& row, int level, const char* suffix) {
    if (!row.table) return {};
    return std::to_string(PetGameData::skillAt(*row.table, level)) + suffix;
}

} // namespace game
