/*
 * Compares the level number in the object's name with the newest unlocked level and switches the
 * looks to match. Without stored data start() returns early and leaves the looks as the scene has
 * them.
 */
#include "map/ButtonControl.hpp"

#include <string>

#include "map/FrontKit.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/Label.hpp"

namespace game {

void ButtonControl::start() {
    data = front::fetchGlobal();
    if (!data) return;
    new_level = data->level_num + 1;
    const std::string& name = gameObject()->name();
    // The three-digit limit keeps std::stoi within range; other names give 0.
    thisLevelName = name.empty() || name.size() > 3 || name.find_first_not_of("0123456789") != std::string::npos ? 0 : std::stoi(name);
    const int n = thisLevelName, c = new_level;
    if (unLock) unLock->setActive(n < c);
    if (current_level) current_level->setActive(n == c);
    if (locked) locked->setActive(n > c);
    if (level_numtext) level_numtext->gameObject()->setActive(n <= c);
}

} // namespace game
