#pragma once
// The shared enumerations of the board. Values are the integers levels store.

namespace game {

enum class GameState { GamePending = 0, GameActive = 1, GameFinalizing = 2, GameOver = 3 };
enum class BoardType { Square = 0, Hexagon = 1 };
enum class NewPieceMethod { Appear = 0, FallByGravity = 1 };
enum class Gravity { UP = 0, DOWN = 1, LEFT = 2, RIGHT = 3 };
// Direction of travel in the would-match test and the hint search.
// Its diagonal numbers differ from BoardDirection's: never cast between them.
enum class Check { UP = 0, DOWN = 1, LEFT = 2, RIGHT = 3, TopRight = 4, TopLeft = 5, BottomLeft = 6, BottomRight = 7 };
// Declared for completeness; nothing on the board reads these two.
enum class SquareMode { CrossType = 0, Box9x9Type = 1 };
enum class PowerType { NONE = 0, POWH = 1, POWV = 2, POWT = 3, POW5 = 4, POW6 = 5 };

// Neighbour directions of a cell.
enum class BoardDirection { Top = 0, Bottom = 1, Left = 2, Right = 3, BottomRight = 4, BottomLeft = 5, TopLeft = 6, TopRight = 7, Null = 8 };

// The direction of an edge between two cells.
//   Vertical   a cell and its right neighbour (square boards)
//   Horizontal a cell and the cell above it
//   TRBL       a cell and its top-right neighbour (hexagon boards)
//   TLBR       a cell and its bottom-right neighbour (hexagon boards)
enum class SubPanelType { Vertical = 0, Horizontal = 1, TRBL = 2, TLBR = 3 };

// The board effects the effect spawner can show at a cell.
enum class animType {
    GLOBALDESTROY = 0, NOMOREMOVES, ARROWH, ARROWV, ARROWVH, ARROWTX, STAR, RAINBOW, BOMB,
    ARROWTRBL, ARROWTLBR, ROCKHIT, LOCKHIT, ICEHIT, SHADEHIT, CONVERTSPEC, TREASURECOLLECTED,
    COMBONICE, COMBOGREAT, COMBOEXCELLENT, COMBOAMAZING, MAGICTIME, COUNTDOWNBOOM, COUNTDOWNMATCH,
    RANDOMMONSTERDEAD, STRIPEDMADE, BLUEBURST, YELLOWBURST, GREENBURST, REDBURST, BROWNBURST, PURPLEBURST,
    WAFERSHARDS, ICESHARDS, STONESHARDS, FENCESHARDS, SILVERSHARDS
};

} // namespace game
