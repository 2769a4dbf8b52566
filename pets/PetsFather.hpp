#pragma once
// The base of the eleven pet skill components that ride on a pet taken into
// a level (PetSkill_1 .. PetSkill_11, PetSkills.hpp).
//
// A pet has up to two in-level skills:
// - a charge skill: the counter on the pet shows how many more candies the
//   player has to clear (normal pieces of one colour, or of all colours); it
//   is polled once a second, the first check one second after the start, and
//   fires once when the count is reached, whatever the game state;
// - a chance skill: rolled once before the first frame (a pet's first level
//   with the skill always fires it, and that is stored at once); it fires
//   3 s later.
// Both hand their effect to the effect player (PetSkillProduceInGame) on the
// holder's child "SkillImgPanel", and play the pet's skill animation.
//
// A pet whose stored level is not 1 to 10 does nothing (PetGameData logs it).

#include "platform/core/Component.hpp"
#include "platform/core/Object.hpp"
#include "platform/core/Routine.hpp"
#include "state/PetGameData.hpp"

namespace engine {
class Label;
}

namespace game {

class GameManager;
class PetSkillProduceInGame;
class WinningConditions;

class PetsFather : public engine::Component {
public:
    // A charge that counts the candies of every colour.
    static constexpr int kAnyColour = -1;

    virtual void Skill_LineErase() {}
    virtual void Skill_Booster() {}
    virtual void Skill_Bomb() {}
    virtual void Skill_Coin() {}
    virtual void Skill_Step() {}
    virtual void Skill_Wipe() {}

    int Skill_Trigger_Probability = 0;
    int Skill_Candy_Num = 0;
    bool Skill_Trigger_Already = false;
    engine::Ref<engine::Label> SkillLabel;
    engine::Ref<engine::SceneObject> SkillInfoBorder;
    engine::Ref<PetSkillProduceInGame> PSP;

    explicit PetsFather(int petIndex);

    GameManager* gm() const;
    WinningConditions* WC() const;
    int petIndex() const { return pet_; }
    // The pet's level (1 to 10), 0 when it has none.
    int level() const { return PetGameData::petLevel(pet_); }

    // The normal pieces of every colour slot destroyed so far in the level.
    int RemoveCandies() const;

protected:
    // Finds the effect player on the parent's child "SkillImgPanel".
    void findEffectPlayer();
    // The chance hook's body: rolls 1..100 (or takes the first firing) and
    // starts "SkillBegin" with the chance effect.
    void rollChance(int effect);
    // Starts the charge skill: `threshold` candies of `colourSlot` (or of any
    // colour) fire effect `effect` (-1: none), then the charge hook.
    void startCharge(int threshold, int colourSlot, int effect, bool showBorder);
    // Moves made are lowered at once when the chance skill fires (pet 7).
    int chanceMovesBack = 0;

private:
    engine::Routine SkillBegin(int effect);
    engine::Routine PetSkillUpdate();
    void fireEffect(int effect);
    void setCounter(int remaining);

    int pet_;
    int chargeSlot_ = kAnyColour;
    int chargeEffect_ = -1;
};

} // namespace game
