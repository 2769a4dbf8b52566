#pragma once
// The effect player of a pet's skills, on the level's "SkillImgPanel" beside
// the loaded pet. One effect runs in three stages: the first trail flies off
// the pet, the skill's icon shows with a burst for 1.5 s, then the second
// trail carries the result to a board cell (a random candy has just become a
// special piece) or to a booster button or the moves display, where the
// reward is added when it lands.
//
// Effect ids: 0 striped piece, 1 one-cell booster, 2 and 7 bomb piece,
// 3 3 by 3 booster, 4 three moves back, 5 two moves back, 6 row booster,
// 8 refresh booster. Boosters won are stored at once through the hub.
//
// When no candy on the board can become a special, the chain ends after the
// icon: the second trail does not start and nothing changes.
//
// Flight targets on the HUD are taken as they stand; a point on the board is
// carried from the main camera's view to the HUD's.
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Object.hpp"
#include "platform/core/Routine.hpp"

namespace game {

class GameManager;
class WinningConditions;

class PetSkillProduceInGame : public engine::Component {
public:
    static constexpr int kEffects = 9;
    std::vector<engine::Ref<engine::SceneObject>> SkillsImg;
    engine::Ref<engine::SceneObject> SkillEffect;
    engine::Ref<engine::SceneObject> TuoWeiEffect;
    engine::Ref<engine::SceneObject> TuoWeiEffect1;
    std::vector<engine::Ref<engine::SceneObject>> Skill_to_transform;
    engine::Ref<GameManager> gm;
    engine::Ref<WinningConditions> WC;
    int skill_sign = 0;
    engine::Vec3 temp_position{};

    PetSkillProduceInGame();
    void start() override;

    void ProduceSkill(int skill_num);
    void ResetEffect(int skill_num);
    void ResetEffect1(int skill_num);
    engine::Routine DeactivateSkill(int skill_num);

    // A board point as the HUD sees it (main camera to screen to UI camera).
    static engine::Vec3 throughCameras(engine::Vec3 world);

private:
    WinningConditions* goals() const;
    static void show(const engine::Ref<engine::SceneObject>& o, bool on);
    engine::SceneObject* entry(const std::vector<engine::Ref<engine::SceneObject>>& list, int i) const;
};

} // namespace game
