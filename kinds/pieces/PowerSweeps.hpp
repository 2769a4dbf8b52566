#pragma once
// The cells a special's power reaches, handed to the board's timed destroy:
// line sweeps with the flower redirect, and the diamond wave.
#include "board/BoardEnums.hpp"
#include "board/PieceDefinition.hpp"

namespace game {

class Board;
class GameManager;

namespace special {

bool isFlowerCell(const Board* cell);
// The flower cell with the highest row in `cell`'s column other than `cell`;
// `cell` itself when it is the column's only flower (a hit there still
// reaches the column's flowers).
Board* highestOtherFlower(Board* cell);
enum class FlowerRule { None, Row, Column };
// Hands the cells beyond `from` in `dir` to destroyInTime, nearest first, at
// firstDelay, +0.1 s per cell; `skipFirst` passes over the first cell. Row
// sweeps send a flower cell's hit to the highest other flower of its column;
// column sweeps collect their highest flower cell into `columnFlower`.
void sweep(GameManager* gm, Board* from, BoardDirection dir, int score, FlowerRule rule, bool skipFirst,
           Board** columnFlower = nullptr);
// After both directions of a column sweep: its one flower hit.
void hitColumnFlower(GameManager* gm, Board* flower, int score);

// Every cell at row distance plus column distance d from pos is destroyed
// d x 0.05 s from now (the four mirrored cells of each (i, j), in order).
void diamondWave(GameManager* gm, const CellRef& pos, int score);

} // namespace special
} // namespace game
