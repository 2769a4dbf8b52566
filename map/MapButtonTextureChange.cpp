/*
 * Gives the buttons of all won levels the won picture, counting no further than the game's last
 * level.
 */
#include "map/MapButtonTextureChange.hpp"

#include "map/ButtonSprite.hpp"
#include "map/FrontKit.hpp"
#include "state/Commondata.hpp"

namespace game {

void MapButtonTextureChange::start() {
    data = front::sharedGlobal();
    if (!data || button_sprite_normal.empty()) return;
    const int won = std::min(int(data->level_num), Commondata::GameTotalLevelNumber);
    for (int n = 1; n <= won; ++n) {
        // The list counts from 0 and the names from 1: level 3 is buttons[2], or else the child
        // named "3".
        engine::SceneObject* button = size_t(n) <= buttons.size() ? buttons[size_t(n - 1)].get() : gameObject()->findChild(std::to_string(n));
        if (button) ButtonSprite::setLook(button, button_sprite_normal[0]);
    }
}

} // namespace game
