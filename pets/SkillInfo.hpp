#pragma once
// One skill button of the pet panel and its information popup. The popup's
// text shows one of two intros (the one for a pet at level 10, or the one
// for a pet still growing), and the "unlocks at level 5 / 8" notes go once
// the shown pet is past those levels.
#include <functional>

#include "platform/core/Component.hpp"
#include "platform/core/Object.hpp"

namespace game {

class AudioPlayer;

class SkillInfo : public engine::Component {
public:
    engine::Ref<engine::SceneObject> skill_info, label_skill_intro, label_skill_intro1, UnlockSkillLabel,
        UnlockSkillLabel_8;
    int PetSkillNum = 1;
    engine::Ref<AudioPlayer> ap;
    // Builds the popup (hidden) the first time the skill's button opens it,
    // setting skill_info and its two intros: a popup for every skill of every
    // pet up front would cost the scene's load frame more than the press.
    std::function<engine::SceneObject*()> buildPopup;

    SkillInfo();
    void start() override;
    void update() override;
    void ShowSkillInfo();
    void CloseSkillInfo();
};

} // namespace game
