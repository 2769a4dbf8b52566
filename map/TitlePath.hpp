#pragma once
// The map's player marker. The part the level writes: on the next arrival on
// the map the marker walks to the newest open level.

namespace game {

class TitlePath {
public:
    static inline bool isMoved = false;
    static void reset() { isMoved = false; }
};

} // namespace game
