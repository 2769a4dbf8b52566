#pragma once
// The five boosters by tag (1 refresh, 2 one cell, 3 by 3, 4 row, 5 column):
// their button names, prices at count 0, counts and sounds, and the one way
// to change a count (through the game-data hub, which stores it and clamps
// it at 0).
#include <string>

namespace game {

struct BoosterTag {
    int tag;
    const char* button;   // the name of its button object in the level
    int price;            // coins for one at count 0
    const char* sound;    // the level sound player's entry
};

class BoosterTags {
public:
    // Null for a tag outside 1..5.
    static const BoosterTag* byTag(int tag);
    // The tag whose button has that name; 0 for any other name.
    static int tagOfButton(const std::string& name);
    // The stored count of the booster (PropertyData); 0 for an unknown tag.
    static int count(int tag);
    // Adds `num` (negative spends) through the hub; nothing without a hub.
    static void add(int tag, int num);
};

} // namespace game
