#pragma once
// The five booster counts and the names of the one-time booster-reward flags.
// Lives for the whole process; the game-data hub writes the counts.

#include "state/GameDataManager.hpp"

namespace game {

class PropertyData {
public:
    static inline int property_num_one = 0;  // one cell (tag 2)
    static inline int property_num_nine = 0; // 3 by 3 (tag 3)
    static inline int property_num_h = 0;    // row (tag 4)
    static inline int property_num_v = 0;    // column (tag 5)
    static inline int property_num_ref = 0;  // refresh (tag 1)
    static constexpr const char* property_name_one = "pro_one";
    static constexpr const char* property_name_nine = "pro_nine";
    static constexpr const char* property_name_h = "pro_h";
    static constexpr const char* property_name_v = "pro_v";

    static void reset();
    // What the game-data hub copies at each change: the stored counts.
    static void mirrorStored(const GameDataManager& hub, GameDataManager::Mirrored what);
};

} // namespace game
