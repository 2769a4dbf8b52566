/*
 * Resets the tutorial's process-wide state and refreshes its four stored fields from the game-data
 * hub. A reset changes only these statics, so stored progress returns with the next mirror call.
 */
#include "tutorial/Guidedata.hpp"

namespace game {

void Guidedata::reset() {
    current_level = 0;
    current_guide_level = 0;
    guide_state = false;
    guide_change_nextstate = false;
    guide_state_wait = false;
    guide_state_waiting = false;
    guide_state_selectlayer = false;
    guide_state_selectlayer_waiting = false;
    guide_and_level = -1;
    guide_is_select_snow = false;
    guide_is_select_cookit = false;
    guide_is_select_spin = false;
}

void Guidedata::mirrorStored(const GameDataManager& hub, GameDataManager::Mirrored what) {
    using Mirrored = GameDataManager::Mirrored;
    // Other kinds of change leave the copies alone; past here hub.guidedata must be set.
    if (what != Mirrored::All && what != Mirrored::Guide) return;
    guide_and_level = hub.guidedata->guide_level;
    guide_is_select_cookit = hub.guidedata->guide_select_cookit;
    guide_is_select_snow = hub.guidedata->guide_select_snow;
    guide_is_select_spin = hub.guidedata->guide_select_spin;
}

} // namespace game
