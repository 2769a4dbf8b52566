#pragma once
// In-memory coins and hearts (mirrors of the stored values, written only by
// the game-data hub, which owns them: purchases and the level's HUD ask the
// hub, the map's polling labels read these), the pause flag, map navigation flags, the first cell of
// a two-tap swap and the number of levels. Static, for the whole process.

namespace game {

class Commondata {
public:
    static inline int coin_count = 0;
    static inline int HeartNumber = 0;
    static inline bool isGotoBuyCoin = false;
    static inline bool isGotoPlayPanel = false;
    static inline int PieceX = -1; // -1: no first tap
    static inline int PieceY = -1;
    static inline bool pause = false;
    static constexpr int GameTotalLevelNumber = 100;

    static void reset();
};

} // namespace game
