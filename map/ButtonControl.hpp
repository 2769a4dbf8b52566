#pragma once
// One level object of the 3D map, named by its level: before its first
// frame it shows the won look with its number (below the newest unlocked
// level), the current look with its number (the newest), or the locked look
// without its number (beyond it).
#include <memory>

#include "platform/core/Component.hpp"
#include "state/GlobalDataItem.hpp"

namespace engine {
class Label;
}

namespace game {

class ButtonControl : public engine::Component {
public:
    std::unique_ptr<GlobalDataItem> data;
    engine::Ref<engine::SceneObject> locked, unLock, current_level;
    int new_level = 0;
    int thisLevelName = 0;
    engine::Ref<engine::Label> level_numtext;
    // The look drawn for this object (MapView3D places it on the screen).
    engine::Ref<engine::SceneObject> look;

    void start() override;
};

} // namespace game
