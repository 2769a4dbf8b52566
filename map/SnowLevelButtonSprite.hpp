#pragma once
// A level button of the snow level panel: its object is named after its
// level, and a click opens the play panel for that level (no heart or lock
// test), behind which the grid waits under its shield.
#include "platform/core/Component.hpp"

namespace game {

class SnowLevelButtonSprite : public engine::Cloneable<SnowLevelButtonSprite> {
public:
    engine::Ref<engine::SceneObject> shieldLayer;

    void awake() override;
    void snowLevelBtnClk();

    // What a level button does, for the level named by `levelName`; a name
    // that is no level of the game opens nothing.
    static void openPlayPanel(const std::string& levelName, const engine::Ref<engine::SceneObject>& shield);
};

} // namespace game
