/*
 * Runs the two kinds of pet skill for the components derived from it. startCharge stores the goal
 * and starts PetSkillUpdate, which polls the board's matchCount; rollChance decides once whether
 * SkillBegin runs. Both paths end in fireEffect. Derived classes call findEffectPlayer first or
 * soon after, since PSP is read only when an effect fires.
 */
#include "pets/PetsFather.hpp"

#include <numeric>

#include "board/GameManager.hpp"
#include "board/RunningLevel.hpp"
#include "level/GameUIManager.hpp"
#include "level/WinningConditions.hpp"
#include "pets/PetAnimationControl.hpp"
#include "pets/PetSkillProduceInGame.hpp"
#include "platform/core/Random.hpp"
#include "platform/ui/Label.hpp"
#include "state/GameDataManager.hpp"

namespace game {

namespace {
constexpr double kChanceDelay = 3;
constexpr double kChargePoll = 1;
} // namespace

PetsFather::PetsFather(int petIndex) : pet_(petIndex) {
    // Registered by name so that rollChance can pass the effect as an argument. An argument that
    // is not an int becomes -1, which produces no effect.
    registerRoutine("SkillBegin", [this](const std::any& a) {
        const int* effect = std::any_cast<int>(&a);
        return SkillBegin(effect ? *effect : -1);
    });
}

GameManager* PetsFather::gm() const { return RunningLevel::gm.get(); }
WinningConditions* PetsFather::WC() const { return WinningConditions::running.get(); }

int PetsFather::RemoveCandies() const {
    const GameManager* g = gm();
    // Without a board the total is 0, so a counter would show its full goal.
    return g ? std::accumulate(g->matchCount.begin(), g->matchCount.end(), 0) : 0;
}

void PetsFather::findEffectPlayer() {
    engine::SceneObject* parent = gameObject()->parent();
    engine::SceneObject* panel = parent ? parent->findChild("SkillImgPanel") : nullptr;
    PSP = panel ? panel->getComponent<PetSkillProduceInGame>() : nullptr;
}

void PetsFather::rollChance(int effect) {
    // The upper bound is exclusive. With a probability of 30, rolls 1 to 30 fire and 31 to 100 do
    // not.
    const int r = engine::Random::range(1, 101);
    const auto& firsts = PetGameData::FirstTakePet;
    // An entry of 0 means the guaranteed firing is still due. With no list, or one too short for
    // this pet, the ordinary roll decides.
    const bool first = firsts && size_t(pet_) < firsts->size() && (*firsts)[size_t(pet_)] == 0;
    if (first) {
        startRoutine("SkillBegin", effect);
        if (GameDataManager* hub = GameDataManager::Instance.get()) hub->FirstTakePetValue(pet_);
    } else if (Skill_Trigger_Probability >= r) {
        startRoutine("SkillBegin", effect);
    }
}

void PetsFather::startCharge(int threshold, int colourSlot, int effect, bool showBorder) {
    if (showBorder && SkillInfoBorder) SkillInfoBorder->setActive(true);
    Skill_Candy_Num = threshold;
    chargeSlot_ = colourSlot;
    chargeEffect_ = effect;
    setCounter(threshold);
    startRoutine(PetSkillUpdate());
}

void PetsFather::fireEffect(int effect) {
    // The animation plays even when there is no effect or no effect player.
    if (effect >= 0 && PSP) PSP->ProduceSkill(effect);
    if (auto* anim = getComponent<PetAnimationControl>()) anim->ChangePetAnim();
}

engine::Routine PetsFather::SkillBegin(int effect) {
    co_await engine::WaitForSeconds(kChanceDelay);
    fireEffect(effect);
    if (chanceMovesBack != 0)
        if (WinningConditions* wc = WC()) wc->giveMovesBack(chanceMovesBack, false);
}

engine::Routine PetsFather::PetSkillUpdate() {
    // The loop goes on after the skill has fired, and Skill_Trigger_Already keeps it from firing
    // again.
    while (true) {
        co_await engine::WaitForSeconds(kChargePoll);
        const GameManager* g = gm();
        if (!g) continue;
        const int count = chargeSlot_ == kAnyColour ? RemoveCandies() : g->matchCount[size_t(chargeSlot_)];
        if (count < Skill_Candy_Num || Skill_Trigger_Already) {
            // With a goal of 20 and 14 candies cleared the counter shows 6; once the goal is met
            // it stays at 0 rather than going negative.
            setCounter(count < Skill_Candy_Num ? Skill_Candy_Num - count : 0);
            continue;
        }
        Skill_Trigger_Already = true;
        setCounter(0);
        fireEffect(chargeEffect_);
        // Only pet 9's charge gives moves, so it alone ends in the step hook.
        if (pet_ == 9) Skill_Step();
        else Skill_Booster();
    }
}

void PetsFather::setCounter(int remaining) {
    engine::Label* l = SkillLabel.get();
    // A pet without a counter label still charges and fires; only the display is skipped.
    if (!l) return;
    l->setText(std::to_string(remaining));
    // The counter's badge shows once the charge skill exists at the pet's level.
    if (engine::SceneObject* badge = l->gameObject()->parent(); badge && !badge->activeSelf()) badge->setActive(true);
}

} // namespace game
