/*
 * Sets up a pet's in-level skills in start(), with values read from PetGameData at the pet's
 * level. A charge skill goes through startCharge, which leaves a polling routine running. A chance
 * skill stores its probability and then calls its hook, which rolls at once through rollChance. At
 * level 0 each start() returns before setting up anything.
 */
#include "pets/PetSkills.hpp"

#include "level/GameUIManager.hpp"
#include "board/GameManager.hpp"
#include "state/GameDataManager.hpp"

namespace game {

namespace {
using T = PetGameData;
// Indexes into GameManager::matchCount, which PetSkillUpdate reads directly, so each must be a
// valid slot there.
constexpr int kBlue = 0, kGreen = 2, kRed = 3, kPurple = 5;
} // namespace

void PetSkill_1::start() {
    if (!level()) return;
    // Has to be set before the hook: rollChance compares against it at once, and with the default
    // of 0 no roll from 1 to 100 would succeed.
    Skill_Trigger_Probability = T::skillAt(T::Pet1Skill, level());
    Skill_LineErase();
    // Looking up the effect player after the roll is early enough, because SkillBegin waits 3 s
    // before using PSP.
    findEffectPlayer();
}
void PetSkill_1::Skill_LineErase() { rollChance(0); }

void PetSkill_2::start() {
    if (!level()) return;
    findEffectPlayer();
    startCharge(T::skillAt(T::Pet2Skill, level()), kBlue, 1, false);
}

void PetSkill_3::start() {
    if (!level()) return;
    Skill_Trigger_Probability = T::skillAt(T::Pet1Skill, level());
    Skill_Bomb();
    findEffectPlayer();
}
void PetSkill_3::Skill_Bomb() { rollChance(2); }

void PetSkill_5::start() {
    // This test also covers level 0, so no separate check is needed.
    if (level() < 5) return;
    findEffectPlayer();
    startCharge(T::skillAt(T::Pet5Skill_2, level()), kAnyColour, 3, false);
}

void PetSkill_6::start() {
    if (!level()) return;
    findEffectPlayer();
    // Effect -1 skips the effect player; firing still plays the pet's animation and then calls
    // Skill_Booster, which pays the coins.
    startCharge(kChargeCandies, kAnyColour, -1, false);
    if (level() >= 5) {
        Skill_Trigger_Probability = T::skillAt(T::Pet6Skill_2, level());
        Skill_Bomb();
    }
}
void PetSkill_6::Skill_Booster() {
    // The level is read when the charge fires, not when the level starts.
    if (GameDataManager* hub = GameDataManager::Instance.get()) hub->addCoins(T::skillAt(T::Pet6Skill_1, level()));
}
void PetSkill_6::Skill_Bomb() { rollChance(2); }

void PetSkill_7::start() {
    if (!level()) return;
    findEffectPlayer();
    startCharge(T::skillAt(T::Pet7Skill_1, level()), kGreen, 1, false);
}

void PetSkill_8::start() {
    if (!level()) return;
    findEffectPlayer();
    // SkillBegin reads this after its wait and gives back 3 moves right after the effect.
    chanceMovesBack = 3;
    Skill_Trigger_Probability = T::skillAt(T::Pet8Skill_1, level());
    Skill_Step();
    if (level() >= 5) startCharge(T::skillAt(T::Pet8Skill_2, level()), kAnyColour, 6, true);
}
void PetSkill_8::Skill_Step() { rollChance(4); }

void PetSkill_9::start() {
    if (!level()) return;
    findEffectPlayer();
    Skill_Trigger_Probability = T::skillAt(T::Pet9Skill_1, level());
    Skill_Bomb();
    if (level() >= 5) startCharge(T::skillAt(T::Pet9Skill_2, level()), kPurple, 3, true);
}
void PetSkill_9::Skill_Bomb() { rollChance(2); }

void PetSkill_10::start() {
    if (!level()) return;
    findEffectPlayer();
    // Pet 9 is the one pet whose finished charge calls Skill_Step instead of Skill_Booster; its
    // override is empty, so the effect does the work.
    startCharge(T::skillAt(T::Pet10Skill_1, level()), kRed, 5, false);
    if (level() >= 8) {
        Skill_Trigger_Probability = T::skillAt(T::Pet10Skill_3, level());
        Skill_Wipe();
    }
}
void PetSkill_10::Skill_Wipe() { rollChance(7); }

void PetSkill_11::start() {
    if (!level()) return;
    findEffectPlayer();
    startCharge(T::skillAt(T::Pet11Skill_1, level()), kAnyColour, 8, false);
    if (level() >= 5) {
        Skill_Trigger_Probability = T::skillAt(T::Pet11Skill_2, level());
        Skill_Step();
    }
}
void PetSkill_11::Skill_Step() { rollChance(5); }

} // namespace game
