#pragma once
// The tutorial's shared state; it lives for the whole process.
// The stored fields (guide_and_level and the three map flags) change only
// through the game-data hub, which stores them and copies them back here.

#include "state/GameDataManager.hpp"

namespace game {

class Guidedata {
public:
    static inline int current_level = 0;
    static inline int current_guide_level = 0;
    static inline bool guide_state = false;
    static inline bool guide_change_nextstate = false;
    static inline bool guide_state_wait = false;
    static inline bool guide_state_waiting = false;
    static inline bool guide_state_selectlayer = false;
    static inline bool guide_state_selectlayer_waiting = false;
    static inline int guide_and_level = -1;
    static inline bool guide_is_select_snow = false;
    static inline bool guide_is_select_cookit = false;
    static inline bool guide_is_select_spin = false;

    // Back to the start-up values (a new process, as far as the game can tell).
    static void reset();
    // The game-data hub's mirror hook: copies the four stored fields.
    static void mirrorStored(const GameDataManager& hub, GameDataManager::Mirrored what);
};

} // namespace game
