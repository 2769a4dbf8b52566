#pragma once
// The labels that show the shown pet's skill values (tables picked by
// petSkillRow, PetSkillRows.hpp):
// - UpdateSkillNum: the value of the skill whose popup opened last, set
//   when it shows (the coin skills of pets 9 and 10 leave it as it is);
// - UpdateSkillCoinSingle: the coins of a coin pet, every frame;
// - UpgradePetInfoPanelUiChange: the level and the value now and after the
//   next upgrade, every sixth frame; at level 10 it hides itself;
// - UpgradePetPanelUiChange: the value now and next and the level bar,
//   every frame; at level 10 both show the last value and the bar is full.
#include "platform/core/Component.hpp"
#include "platform/core/Object.hpp"

namespace engine {
class Label;
}

namespace game {

class UpdateSkillNum : public engine::Component {
public:
    void onEnable() override;
};

class UpdateSkillCoinSingle : public engine::Component {
public:
    void update() override;
};

class UpgradePetInfoPanelUiChange : public engine::Component {
public:
    engine::Ref<engine::Label> lv_before, lv_after, lv_before_num, lv_after_num;
    int skill_num = 1;
    void update() override;
};

class UpgradePetPanelUiChange : public engine::Component {
public:
    engine::Ref<engine::Label> BeforeUpgradeLabel, AfterUpgradeLabel;
    engine::Ref<engine::SceneObject> slider; // a ProgressBar with a child "SilderThumb"
    int skill_num = 1;
    void update() override;
};

} // namespace game
