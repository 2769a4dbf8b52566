#pragma once
// Everything the scenes share about pets; it lives for the whole process.
//
// The four stored lists are the pets record's own lists, shared with the
// game-data hub (null until it has loaded the record). A skill table holds one
// value per pet level: level L reads entry L - 1.
#include <array>
#include <memory>
#include <vector>

#include "state/GameDataManager.hpp"

namespace game {

class PetGameData {
public:
    using SkillTable = std::array<int, 10>;
    using SharedList = std::shared_ptr<std::vector<int>>;

    static inline bool exit_game = false;
    static inline int current_click_pet_ID = -1;
    static inline int current_show_pet_id = 0;
    static inline int current_show_pet_skill = 1;
    static inline SharedList AllPetsLv;
    static inline SharedList PetUpdateLvNeedCoin;
    static inline SharedList PetUnlockOrNot;
    static inline SharedList FirstTakePet;

    static constexpr SkillTable Pet1Skill{30, 32, 34, 36, 39, 41, 43, 45, 47, 50};
    static constexpr SkillTable Pet2Skill{40, 39, 38, 37, 36, 35, 34, 33, 32, 30};
    static constexpr SkillTable Pet4Skill{200, 210, 220, 230, 245, 255, 265, 275, 285, 300};
    static constexpr SkillTable Pet5Skill_1{150, 170, 190, 210, 240, 260, 280, 300, 320, 350};
    static constexpr SkillTable Pet5Skill_2{150, 150, 150, 150, 150, 145, 140, 135, 130, 125};
    static constexpr SkillTable Pet6Skill_1{50, 51, 52, 53, 54, 55, 56, 57, 58, 60};
    static constexpr SkillTable Pet6Skill_2{40, 40, 40, 40, 40, 42, 44, 46, 48, 50};
    static constexpr SkillTable Pet7Skill_1{40, 39, 38, 37, 36, 35, 34, 33, 32, 30};
    static constexpr SkillTable Pet7Skill_2{200, 200, 200, 200, 200, 220, 240, 260, 280, 300};
    static constexpr SkillTable Pet8Skill_1{30, 32, 34, 36, 39, 41, 43, 45, 47, 50};
    static constexpr SkillTable Pet8Skill_2{150, 150, 150, 150, 150, 145, 140, 135, 130, 125};
    static constexpr SkillTable Pet9Skill_1{30, 32, 34, 36, 39, 41, 43, 45, 47, 50};
    static constexpr SkillTable Pet9Skill_2{40, 40, 40, 40, 40, 38, 36, 34, 32, 30};
    static constexpr SkillTable Pet10Skill_1{40, 38, 36, 34, 32, 30, 28, 26, 24, 20};
    static constexpr SkillTable Pet10Skill_2{200, 200, 200, 200, 200, 210, 220, 230, 240, 250};
    static constexpr SkillTable Pet10Skill_3{50, 50, 50, 50, 50, 50, 50, 50, 60, 70};
    static constexpr SkillTable Pet11Skill_1{150, 140, 130, 120, 110, 100, 90, 80, 70, 60};
    static constexpr SkillTable Pet11Skill_2{50, 50, 50, 50, 50, 50, 55, 60, 65, 70};
    static constexpr SkillTable Pet11Skill_3{350, 350, 350, 350, 350, 350, 350, 350, 360, 370};

    // 0 title page, 1 pet room, 2 pet panel, 3 pet draw panel.
    static inline int CurrentPageStay = 0;
    static constexpr const char* RewardPet_Lv10 = "RewardPet_Lv10";
    static constexpr const char* RewardPet_Lv50 = "RewardPet_Lv50";

    // Entry `petLevel - 1` of a table; 0 (and no read) for a level outside 1..10.
    static int skillAt(const SkillTable& table, int petLevel);
    // Whether the id names a pet (0 to 10).
    static bool isPet(int id) { return PetsDataItem::isPetId(id); }
    // The stored level of a pet (1 to 10); 0 for an id that is no pet, before
    // the lists are loaded, or for a stored level outside 1..10 (logged once).
    static int petLevel(int id);
    // Whether the pet is owned (its entry of PetUnlockOrNot is 1).
    static bool owned(int id);
    // The upgrade price from `level` to `level + 1`; -1 when there is none.
    static int upgradePrice(int level);
    static void reset();
    // What the game-data hub copies at each change: the chosen pet and the stored lists.
    static void mirrorStored(const GameDataManager& hub, GameDataManager::Mirrored what);
};

} // namespace game
