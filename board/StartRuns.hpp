#pragma once
// Runs of one colour on a board as it stands, along the axes a match reads
// (walls between cells break a run): the level checker and the level editor
// both refuse a level whose start position already holds a run of three.
#include "board/BoardEnums.hpp"

namespace game {

class Board;
class GameManager;

// The run through `cell` along one axis, both ways; 0 when the cell cannot match.
int runThrough(Board* cell, BoardDirection a, BoardDirection b);
// The longest run through `cell` along any of the board's axes.
int longestRun(const GameManager& gm, Board* cell);

struct StartRun {
    Board* cell = nullptr; // the first cell, in the board's cell order, on a run of three or more
    int length = 0;        // the longest run through it
};
StartRun firstRunOfThree(const GameManager& gm);

} // namespace game
