#pragma once
// What a level file holds, read through the game's own loader: its board,
// limit, goals and obstacles as the level table shows them, and the problems
// that make it a level nobody can finish (a refused file, no limit, a goal
// that asks for more obstacles or pieces than the level has).
#include <string>
#include <vector>

namespace levelcheck {

struct LevelSurvey {
    int level = 0;
    bool loaded = false;
    bool guided = false;
    bool timed = false;
    std::string board;     // "9 x 9 square"
    std::string limit;     // "25 moves", "90 s"
    std::string goals;     // "blue 12, yellow 12"
    std::string obstacles; // "Block, Jelly, Wall"
    std::vector<std::string> problems;
};

// Level n as its file holds it (content/levels/n.json when `file` is empty).
LevelSurvey surveyLevel(int n, const std::string& file = {});

// The level numbers that have a file, in order.
std::vector<int> levelFiles();

// The board's outline in a level file: its kind and size and the cells that
// can never hold a piece (holes and blocks), one character a cell, the top
// row first; empty when the file does not load.
std::string boardOutline(const std::string& file);

// Whether an outline cuts nothing out of its rectangle or hexagon.
bool isFullBoard(const std::string& outline);

} // namespace levelcheck
