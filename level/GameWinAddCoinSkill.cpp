/*
 * Works out the coins a win earns, pays them, and plays the count-up on the win panel. The sum is
 * a base that shrinks with repeated wins plus a bonus from the chosen pet. Paying and showing are
 * separate: payWin changes the balance, while the routines begun by start only move Coin_num and
 * its label from the base up to the same sum. Both sides read GameData::LevelPlayTime, so windata
 * has to set it for this win before either runs.
 */
#include "level/GameWinAddCoinSkill.hpp"

#include "platform/core/Engine.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/ui/Label.hpp"
#include "state/GameData.hpp"
#include "state/GameDataManager.hpp"
#include "state/PetGameData.hpp"

namespace game {

namespace {
// The bonus of the pet taken into the level, at its level.
int chosenPetBonus(const char** path, float* scale) {
    const int pet = PetGameData::current_click_pet_ID;
    const auto& levels = PetGameData::AllPetsLv;
    // With no pet chosen (-1), an id past the list or no list at all, the level is 0. Each row in
    // petBonus needs at least level 1, so the bonus is then 0.
    const int level = levels && pet >= 0 && size_t(pet) < levels->size() ? (*levels)[size_t(pet)] : 0;
    return GameWinAddCoinSkill::petBonus(pet, level, path, scale);
}
} // namespace

int GameWinAddCoinSkill::winCoins() { return baseCoins(GameData::LevelPlayTime) + chosenPetBonus(nullptr, nullptr); }

// Adds to the balance on every call; storeWin's winStored_ flag is what keeps a win from being
// paid twice.
int GameWinAddCoinSkill::payWin() {
    const int coins = winCoins();
    if (coins != 0 && GameDataManager::Instance) GameDataManager::Instance->addCoins(coins);
    return coins;
}

// A first win gives 200, a second 50, a third 25, and every other count, 0 included, gives 20.
int GameWinAddCoinSkill::baseCoins(int timesWon) {
    switch (timesWon) {
    case 1: return 200;
    case 2: return 50;
    case 3: return 25;
    default: return 20;
    }
}

// Path and scale are written only when a row matches, so callers that pass them must set defaults
// first. Either may be null.
int GameWinAddCoinSkill::petBonus(int pet, int level, const char** path, float* scale) {
    struct CoinPet {
        int id;
        const char* path;
        int minLevel;
        const PetGameData::SkillTable* table;
        float scale;
    };
    static const CoinPet pets[] = {{3, "GameScene/WinPanel/Pet4", 1, &PetGameData::Pet4Skill, 0.65f},
                                   {4, "GameScene/WinPanel/Pet5", 1, &PetGameData::Pet5Skill_1, 1},
                                   {6, "GameScene/WinPanel/Pet7", 5, &PetGameData::Pet7Skill_2, 0.65f},
                                   {9, "GameScene/WinPanel/Pet9", 5, &PetGameData::Pet10Skill_2, 1},
                                   {10, "GameScene/WinPanel/Pet10", 8, &PetGameData::Pet11Skill_3, 0.6f}};
    for (const CoinPet& p : pets) {
        // A pet below its row's minimum level earns nothing: pet 6 at level 4 gives 0, and from
        // level 5 its table decides.
        if (p.id != pet || level < p.minLevel) continue;
        if (path) *path = p.path;
        if (scale) *scale = p.scale;
        return PetGameData::skillAt(*p.table, level);
    }
    return 0;
}

GameWinAddCoinSkill::GameWinAddCoinSkill() {
    registerRoutine("LaterReward", [this](const std::any&) { return LaterReward(); });
    // The names must match the strings given to startRoutine and oncomplete. The argument must
    // hold exactly an int, or the count falls back to 0 and no coins are shown.
    registerRoutine("UpdateCoinLabel", [this](const std::any& a) {
        const int* n = std::any_cast<int>(&a);
        return UpdateCoinLabel(n ? *n : 0);
    });
    registerMethod("ResetEffect", [this](const std::any& a) {
        if (const int* n = std::any_cast<int>(&a)) ResetEffect(*n);
    });
}

void GameWinAddCoinSkill::start() {
    Coin_num = baseCoins(GameData::LevelPlayTime);
    startRoutine("LaterReward");
}

// Shows the base after a second. With a bonus, tuowei first flies to the coin label and
// ResetEffect starts the count on arrival; without that object or the label, the count starts at
// once.
engine::Routine GameWinAddCoinSkill::LaterReward() {
    co_await engine::WaitForSeconds(1);
    const int pet = PetGameData::current_click_pet_ID;
    const char* path = nullptr;
    float scale = 1;
    const int bonus = chosenPetBonus(&path, &scale);
    if (bonus > 0) {
        engine::Engine& e = engine::Engine::get();
        if (path && e.hasTemplate(path))
            if (engine::SceneObject* fx = e.instantiate(path, pet == 3 ? gameObject() : nullptr)) {
                fx->transform().setLocalScale({scale, scale, scale});
                fx->setActive(true);
            }
        if (tuowei && GameWinCoin) {
            tuowei->setActive(true);
            engine::Tween::moveTo(tuowei.get(), engine::TweenArgs()
                                                    .position(GameWinCoin->transform().position())
                                                    .speed(1.5f)
                                                    .easing("easeInOutSine")
                                                    .oncomplete("ResetEffect", gameObject(), std::any(bonus)));
        } else {
            ResetEffect(bonus);
        }
    }
    if (GameWinCoin) GameWinCoin->setText(std::to_string(Coin_num));
}

void GameWinAddCoinSkill::ResetEffect(int pet_coin) {
    if (tuowei) tuowei->setActive(false);
    startRoutine("UpdateCoinLabel", pet_coin);
}

// Raises the label one coin at a time, pausing on every third step from the first: a bonus of 10
// waits at 0, 3, 6 and 9. From a base of 200 it ends at 210.
engine::Routine GameWinAddCoinSkill::UpdateCoinLabel(int pet_coin) {
    for (int i = 0; i < pet_coin; ++i) {
        Coin_num += 1;
        if (GameWinCoin) GameWinCoin->setText(std::to_string(Coin_num));
        if (i % 3 == 0) co_await engine::WaitForSeconds(0.001);
    }
}

} // namespace game
