/*
 * Drives one skill button and its popup. Opening plays the click, records the button's skill
 * number in PetGameData, builds the popup if needed and shows it; closing only hides it. update()
 * matches the intros and unlock notes to the shown pet's level every frame.
 */
#include "pets/SkillInfo.hpp"

#include "pets/LateBuild.hpp"
#include "platform/core/Engine.hpp"
#include "state/AudioPlayer.hpp"
#include "state/PetGameData.hpp"

namespace game {

SkillInfo::SkillInfo() {
    registerMethod("ShowSkillInfo", std::function<void()>([this] { ShowSkillInfo(); }));
    registerMethod("CloseSkillInfo", std::function<void()>([this] { CloseSkillInfo(); }));
}

void SkillInfo::start() {
    // An audio player assigned beforehand is kept; the search is only a fallback.
    if (ap) return;
    if (engine::SceneObject* root = engine::Engine::get().find("UI Root")) ap = root->getComponent<AudioPlayer>();
}

void SkillInfo::update() {
    const int level = PetGameData::petLevel(PetGameData::current_show_pet_id);
    // The two intros are switched as a pair: level 10 shows the first, level 9 and below the
    // second.
    if (label_skill_intro && label_skill_intro1) {
        label_skill_intro->setActive(level > 9);
        label_skill_intro1->setActive(level <= 9);
    }
    // The notes are only ever hidden here, from level 5 and level 8; nothing in update() shows
    // them again.
    if (UnlockSkillLabel && level > 4) UnlockSkillLabel->setActive(false);
    if (UnlockSkillLabel_8 && level > 7) UnlockSkillLabel_8->setActive(false);
}

void SkillInfo::ShowSkillInfo() {
    if (ap)
        if (auto* click = ap->entry("button_click")) click->play();
    PetGameData::current_show_pet_skill = PetSkillNum;
    // A popup that is reported gone is not built a second time.
    if (!skill_info && buildPopup && !skill_info.isGone()) skill_info = buildLate(buildPopup);
    if (skill_info) skill_info->setActive(true);
}

void SkillInfo::CloseSkillInfo() {
    if (skill_info) skill_info->setActive(false);
}

} // namespace game
