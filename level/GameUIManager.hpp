#pragma once
// The level's HUD facade, on the board object beside GameManager
// (GameManager::gum). For now it holds the members the board and the kinds
// read and write.
#include <array>
#include <string>
#include <vector>

#include "platform/core/Component.hpp"

namespace game {

class GameUIManager : public engine::Component {
public:
    // Goal items collected so far; the kinds add 1 per collected item.
    int typeCurrentCount = 0;
    // The HUD targets: [target kind 1..12, colour slot or index, count].
    std::vector<std::array<int, 3>> typeList;
    // The HUD's target slots, collected before the first frame.
    std::vector<engine::Ref<engine::SceneObject>> grouplist;
    engine::Ref<engine::SceneObject> TargetBackGroup;
    engine::Ref<engine::SceneObject> BearPos;
    // Template of the hint marker.
    std::string suggest_panel;
    // Icon sprite names of the goal targets.
    std::vector<std::string> normalpiece_skin;
    std::string randomMonster_skin;
    std::vector<std::string> Treasure_skin;
    std::string shade_skin;
    std::string boss_skin;
    std::vector<std::string> upMonster_skin;
    std::string lollipop_skin;
    std::string Christmastree_skin;
    std::string colorJelly_skin;
    std::string specialHV_skin;
    std::string specialBoom_skin;
    std::string specialRainbow_skin;
};

} // namespace game
