#pragma once
// The exchange rule shared by the no-move reshuffle and the refresh booster.
//
// About a third of the eligible cells are paired at random with other
// eligible cells, and each pair exchanges kind and colour slot. Pieces are
// only moved, never made or lost: a cell whose piece would refuse the new
// dress (colour slot 7, a kind that ignores resets), is reserved by a power,
// or could not take a piece is never eligible.
#include <memory>
#include <vector>

namespace game {

class Board;
class GameManager;
class GamePiece;

class PairShuffle {
public:
    enum class Cells {
        BasicOrShaded, // the no-move reshuffle
        BasicOnly,     // the refresh booster
    };
    struct Pair {
        Board* first = nullptr;
        Board* second = nullptr;
        // The pieces found there at the draw; a pair whose cells changed is skipped.
        std::shared_ptr<GamePiece> firstPiece, secondPiece;
    };

    // An ordinary piece or a striped piece, bomb or colour bomb (by exact
    // kind), on a basic (or, for the reshuffle, shaded) top layer.
    static bool isEligible(const Board* cell, Cells which);
    static int countEligible(const GameManager& gm, Cells which);
    // Draws count / 3 first cells, then as many second cells, all distinct.
    static std::vector<Pair> drawPairs(const GameManager& gm, Cells which);
    // Exchanges kind and colour of each pair still as drawn; `hold` re-dresses
    // through Board::resetBoard (held, not active), else Board::reset.
    // Answers the cells re-dressed.
    static std::vector<Board*> exchange(const std::vector<Pair>& pairs, Cells which, bool hold);
};

} // namespace game
