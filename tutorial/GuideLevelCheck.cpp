/*
 * Checks the tutorial tables for one level against its board and reports the first problem as
 * text. checkGuideFits goes through the steps in order, testing the raised cells first and then
 * the swap, while cellProblem judges one cell and neighbours judges the pair. An empty string
 * means that no problem was found, so callers test the text itself.
 */
#include "tutorial/GuideLevelCheck.hpp"

#include <cstdlib>

#include "board/BoardLayout.hpp"
#include "board/GameManager.hpp"
#include "kinds/KindCatalog.hpp"
#include "level/LevelFile.hpp"
#include "tutorial/GuideTypeData.hpp"

namespace game {

namespace {

std::string cellText(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// What is wrong with the cell for a taught step, or "".
std::string cellProblem(int x, int y, const GameManager& g, const BoardLayout& L, const KindOrder& order) {
    const int w = g.boardWidth, h = g.boardHeight;
    if (x < 0 || y < 0 || x >= w || y >= h)
        return "cell " + cellText(x, y) + " is off the " + std::to_string(w) + " x " + std::to_string(h) + " board";
    // On a 9 x 9 board (0, 8) is index 0 and (0, 0) is index 72.
    const size_t i = size_t((h - 1 - y) * w + x); // cell arrays run top row first
    // A cell without panel data, or with a kind outside the order list, is not reported here; only
    // a known panel name can rule a cell out.
    if (i >= L.panelArray.size()) return "";
    const int kind = L.panelArray[i];
    if (kind < 0 || size_t(kind) >= order.panels.size()) return "";
    const std::string& name = order.panels[size_t(kind)];
    if (name == "EmptyPanel" || name == "EmptyNoFallingPanel" || name == "BlockPanel")
        return "cell " + cellText(x, y) + " is a " + name + ", where no piece can stand";
    return "";
}

bool neighbours(int x1, int y1, int x2, int y2, bool hexagon) {
    const int dx = std::abs(x1 - x2), dy = std::abs(y1 - y2);
    if (dx + dy == 1) return true;
    return hexagon && dx == 1 && dy == 1;
}

} // namespace

std::string checkGuideFits(int levelNumber, const GameManager& g, const BoardLayout& L, const KindOrder& order) {
    // Level numbers start at 1 and the tables at 0. The range is tested first, so the table lookup
    // stays in bounds.
    const int index = levelNumber - 1;
    if (index < 0 || index >= GuideTypeData::kLevels || GuideTypeData::level_have_guide[size_t(index)] == GuideType::Guide_null)
        return "level " + std::to_string(levelNumber) + " has no tutorial steps";
    const int steps = GuideTypeData::guidegamelnewplay_num[size_t(index)];
    for (int s = 0; s < steps && s < GuideTypeData::kSteps; ++s) {
        const std::string step = "step " + std::to_string(s) + ": ";
        for (const auto& p : GuideTypeData::guidegamelnewplay_point[size_t(index)][size_t(s)]) {
            // A negative coordinate ends the list of raised cells.
            if (p[0] < 0 || p[1] < 0) break;
            if (auto e = cellProblem(p[0], p[1], g, L, order); !e.empty()) return step + "raised " + e;
        }
        const auto& pair = GuideTypeData::guidegamelnewplay_exchangepoint[size_t(index)][size_t(s)];
        // A negative coordinate here means that the step teaches no swap; its raised cells have
        // been checked by now.
        if (pair[0][0] < 0 || pair[0][1] < 0 || pair[1][0] < 0 || pair[1][1] < 0) continue;
        for (const auto& c : pair)
            if (auto e = cellProblem(c[0], c[1], g, L, order); !e.empty()) return step + "swap " + e;
        if (!neighbours(pair[0][0], pair[0][1], pair[1][0], pair[1][1], g.boardType == BoardType::Hexagon))
            return step + "the taught swap " + cellText(pair[0][0], pair[0][1]) + " with " + cellText(pair[1][0], pair[1][1]) +
                   " is not between neighbouring cells";
    }
    return "";
}

void installGuideLevelCheck() { LevelFileHooks::guideFits = &checkGuideFits; }

} // namespace game
