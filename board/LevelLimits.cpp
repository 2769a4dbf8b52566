/*
 * Two independent tests of level data, each answering nullopt when it finds nothing to report, or
 * a LimitProblem with the path of the offending field and a readable reason. The first compares
 * the normal piece's sprite count with the number of colours in play. The second looks only at the
 * board's shape, not at colours, and stops at the first place where a swap could complete a run of
 * three.
 */
#include "board/LevelLimits.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "board/BoardLayout.hpp"
#include "board/GameManager.hpp"
#include "kinds/KindCatalog.hpp"

namespace game {

std::optional<LimitProblem> normalSkinProblem(const nlohmann::json& file, const GameManager& settings) {
    // A file without this section, or without a skin entry, is no problem here. The contains tests
    // must come first, since reading a missing key of a const json object is undefined.
    if (!file.contains("kinds") || !file["kinds"].contains("pieces")) return std::nullopt;
    const nlohmann::json& pieces = file["kinds"]["pieces"];
    if (!pieces.contains("NormalPiece") || !pieces["NormalPiece"].contains("skin")) return std::nullopt;
    const std::size_t have = pieces["NormalPiece"]["skin"].size();
    // At least three sprites are needed however few colours are set: 2 colours need 3, 5 colours
    // need 5. A negative count is raised to 0 before the cast, which would otherwise make it huge.
    const std::size_t need = std::max<std::size_t>(3, std::size_t(std::max(settings.NumOfActiveType, 0)));
    if (have >= need) return std::nullopt;
    return LimitProblem{"kinds.pieces.NormalPiece.skin",
                        "holds " + std::to_string(have) + " sprites; a board of " +
                            std::to_string(settings.NumOfActiveType) + " colours needs at least " + std::to_string(need)};
}

std::optional<LimitProblem> shapeWithoutMove(const BoardLayout& layout, const GameManager& settings,
                                             const KindOrder& order) {
    const int w = settings.boardWidth, h = settings.boardHeight;
    // Main panels that never hold a piece; nothing can match next to them
    // before a first move, so they count as holes.
    auto playable = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h) return false;
        // Cells are stored row by row: on a board 9 wide, (2, 1) is entry 11. A cell past the end
        // of the array, or with an unknown kind, counts as a hole.
        const std::size_t i = std::size_t(y) * std::size_t(w) + std::size_t(x);
        if (i >= layout.panelArray.size()) return false;
        const int kind = layout.panelArray[i];
        if (kind < 0 || std::size_t(kind) >= order.panels.size()) return false;
        const std::string& name = order.panels[std::size_t(kind)];
        return name != "BlockPanel" && name != "EmptyPanel" && name != "EmptyNoFallingPanel" && name != "RockPanel";
    };
    static constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
                // A line of three playable cells from (x, y) ...
                if (!playable(x, y) || !playable(x + dx, y + dy) || !playable(x + 2 * dx, y + 2 * dy)) continue;
                // ... and a piece next to one of them, off the line, that a swap brings in.
                for (int k = 0; k < 3; ++k) {
                    const int bx = x + k * dx, by = y + k * dy;
                    for (const auto& s : kSteps) {
                        const int ax = bx + s[0], ay = by + s[1];
                        // For a row starting at (2, 5), the cells (2, 5) to (4, 5) are on the
                        // line. (5, 5) lies past its end and counts as a neighbour, as (3, 6)
                        // does.
                        const bool onLine = (ax - x) * dy == (ay - y) * dx && ax - x >= 0 && ay - y >= 0 &&
                                            (ax - x) + (ay - y) <= 2;
                        if (!onLine && playable(ax, ay)) return std::nullopt;
                    }
                }
            }
    return LimitProblem{"layout.panelArray",
                        "no swap of two neighbouring cells can ever make a run of three on this board, so the level "
                        "could never be played"};
}

} // namespace game
