#pragma once
// The checks of a level file that keep an authored level playable and cheap
// to load, beyond the per-field ranges of LevelFile.cpp: how many layers a
// cell may stack, how many sprites a kind's skin list may hold, and whether
// the board's shape allows a move at all.
#include <cstddef>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace game {

class BoardLayout;
class GameManager;
struct KindOrder;

struct LevelLimits {
    // Panels stacked on a cell above its main panel.
    static constexpr std::size_t kMaxLayersPerCell = 8;
    // Sprites in a kind's skin list: one per colour slot at most.
    static constexpr std::size_t kMaxSkins = 9;
    // Goal cells listed in a level (a board has at most 12 x 12 cells).
    static constexpr std::size_t kMaxGoalCells = 144;
};

struct LimitProblem {
    std::string field, what;
};

// A normal-piece skin list too short for the board's colours: every colour
// the board draws needs a sprite, and fewer than three leave no draw at all.
std::optional<LimitProblem> normalSkinProblem(const nlohmann::json& file, const GameManager& settings);

// A board where no swap of two neighbouring cells can ever bring a piece
// into a line of three playable cells (a 1 x 3 board, cells cut apart by
// blocks): it could only reshuffle for ever. Walls are left out, so a board
// refused here is unplayable whatever its walls.
std::optional<LimitProblem> shapeWithoutMove(const BoardLayout& layout, const GameManager& settings,
                                             const KindOrder& order);

// A layout into which no new piece can ever come: pieces fall in along
// gravity through the edge cells' outer edges, and a wall that keeps pieces
// back stands on every one of them. Such a board drains and is never
// refilled. Levels whose pieces appear in place are never refused.
std::optional<LimitProblem> layoutWithoutRefill(const BoardLayout& layout, const GameManager& settings,
                                                const KindOrder& order);

} // namespace game
