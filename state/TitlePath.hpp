#pragma once
// The map's player marker: the flag the level sets (it lives with the other
// shared holders, below both). On the next arrival on the map the marker
// walks to the newest open level.

namespace game {

class TitlePath {
public:
    static inline bool isMoved = false;
    static void reset() { isMoved = false; }
};

} // namespace game
