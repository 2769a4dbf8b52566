#include "level/LevelLimits.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "board/BoardLayout.hpp"
#include "board/GameManager.hpp"
#include "kinds/KindCatalog.hpp"

namespace game {

std::optional<LimitProblem> normalSkinProblem(const nlohmann::json& file, const GameManager& settings) {
    if (!file.contains("kinds") || !file["kinds"].contains("pieces")) return std::nullopt;
    const nlohmann::json& pieces = file["kinds"]["pieces"];
    if (!pieces.contains("NormalPiece") || !pieces["NormalPiece"].contains("skin")) return std::nullopt;
    const std::size_t have = pieces["NormalPiece"]["skin"].size();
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

std::optional<LimitProblem> layoutWithoutRefill(const BoardLayout& layout, const GameManager& settings,
                                                const KindOrder& order) {
    const int w = settings.boardWidth, h = settings.boardHeight;
    if (settings.newPieceMode == NewPieceMethod::Appear || w <= 0 || h <= 0) return std::nullopt;
    const bool sideways = settings.currentGravity == Gravity::LEFT || settings.currentGravity == Gravity::RIGHT;
    // Hexagon boards feed sideways gravity along their diagonals as well.
    if (sideways && settings.boardType == BoardType::Hexagon) return std::nullopt;
    // The walls of the edge the pieces come in by, as (array, x, y) of the
    // edge grids (w + 1 by h + 1): the one below a row or left of a column.
    const std::vector<int>* walls = sideways ? &layout.subPanelLRArray : &layout.subPanelTBArray;
    std::string field = sideways ? "layout.subPanelLRArray" : "layout.subPanelTBArray";
    auto blocks = [&](int x, int y) {
        const std::size_t e = std::size_t(y) * std::size_t(w + 1) + std::size_t(x);
        if (e >= walls->size()) return false;
        const int kind = (*walls)[e];
        return kind >= 0 && std::size_t(kind) < order.walls.size() && order.walls[std::size_t(kind)] == "WallSubPanel";
    };
    const int cells = sideways ? h : w;
    for (int i = 0; i < cells; ++i) {
        bool walled = false;
        switch (settings.currentGravity) {
        case Gravity::DOWN: walled = blocks(i, h); break;
        case Gravity::UP: walled = blocks(i, 0); break;
        case Gravity::LEFT: walled = blocks(w, i); break;
        case Gravity::RIGHT: walled = blocks(0, i); break;
        }
        if (!walled) return std::nullopt;
    }
    return LimitProblem{field, "a wall stands on every edge the new pieces come in by, so no cell could ever be refilled"};
}

} // namespace game
