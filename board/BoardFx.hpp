#pragma once
// The board's sounds and effects, in one place.
//
// Kinds play a named entry of the level's sound player (gm.audioScript) and
// show a board effect at a cell through the effect spawner (gm.animScript).
// Both components are looked up on the board object by class; while a level
// has neither, these calls do nothing.
#include <string>

#include "board/BoardEnums.hpp"

namespace game {

class GameManager;

class BoardFx {
public:
    static void playSound(GameManager* gm, const std::string& entryName);
    static void doAnim(GameManager* gm, animType type, int x, int y);
};

} // namespace game
