/*
 * Checks that a level's obstacles and goals fit the layout it is played on. The layout is first
 * flattened into a list of named layers; one pass over it checks strengths and counts the kinds,
 * and the goal checks then compare their needs with those counts. The first problem found is
 * returned as text beginning with the field at fault, and an empty string means none was found.
 */
#include "level/ObstacleLevelChecks.hpp"

#include <functional>
#include <map>

#include "board/BoardLayout.hpp"
#include "board/GameManager.hpp"
#include "kinds/KindCatalog.hpp"
#include "level/WinningConditions.hpp"

namespace game {

namespace {

// Every layer the layout lays: its kind name, strength, the array field that
// names it, and the cell.
struct Layer {
    std::string kind, field;
    int strength, x, y;
    bool top; // the top layer of its cell
};

// Walks the arrays from the top row down: on a 9 x 9 board entry 0 is cell (0, 8) and entry 10 is
// cell (1, 7). The index i must advance with every cell, also those that are skipped, or the field
// names would point at the wrong entry.
std::vector<Layer> layersOf(const BoardLayout& L, const GameManager& g, const KindOrder& order) {
    std::vector<Layer> out;
    // A number outside the catalogue gives an empty name, which matches none of the checks.
    auto name = [&](int v) { return v >= 0 && size_t(v) < order.panels.size() ? order.panels[size_t(v)] : std::string(); };
    size_t i = 0;
    for (int y = g.boardHeight - 1; y >= 0; --y)
        for (int x = 0; x < g.boardWidth; ++x, ++i) {
            // A cell with a non-empty stack is read from the stack alone; its panelArray entry is
            // then ignored.
            const bool stacked = i < L.multiPanelArray.size() && !L.multiPanelArray[i].panelArray.empty();
            const std::string at = "[" + std::to_string(i) + "]";
            if (!stacked) {
                // A missing strength reads as 0, which the jelly, monster and boss checks refuse.
                // An entry missing from panelArray itself adds no layer.
                if (i < L.panelArray.size())
                    out.push_back({name(L.panelArray[i]), "layout.panelArray" + at, i < L.pStrength.size() ? L.pStrength[i] : 0, x, y, true});
                continue;
            }
            const auto& m = L.multiPanelArray[i];
            // The last entry of a stack is its top layer.
            for (size_t k = 0; k < m.panelArray.size(); ++k)
                out.push_back({name(m.panelArray[k]), "layout.multiPanelArray" + at + ".panelArray[" + std::to_string(k) + "]",
                               k < m.pStrength.size() ? m.pStrength[k] : 0, x, y, k + 1 == m.panelArray.size()});
        }
    return out;
}

} // namespace

std::string checkObstacleSettings(const WinningConditions& w, const GameManager& g, const BoardLayout& L, const KindOrder& order) {
    const std::vector<Layer> layers = layersOf(L, g, order);
    std::map<std::string, int> cells;
    for (const Layer& l : layers) {
        // Counts the layers of a kind at any depth, buried ones included; the goal checks below
        // rely on the finished counts.
        cells[l.kind] += 1;
        if (l.kind == "ColorJellyPanel" && (l.strength < 1 || l.strength > g.NumOfActiveType))
            return l.field + ": a colour jelly's strength is its colour slot + 1, from 1 to " + std::to_string(g.NumOfActiveType) +
                   " on this level; it is " + std::to_string(l.strength);
        if (l.kind == "RandomMonsterPanel" && l.strength != 2 && l.strength != 3)
            return l.field + ": a wandering monster starts armoured (3) or bare (2); it is " + std::to_string(l.strength);
        if (l.kind == "BossPanel" && l.strength != 3)
            return l.field + ": a boss cell starts unhurt, at strength 3; it is " + std::to_string(l.strength);
    }
    if (w.isBossGame) {
        if (cells["BossPanel"] == 0) return "layout.panelArray: a boss level needs boss cells (BossPanel)";
        // The boss changes its look by thirds of its blood: with less than
        // 3 points its last stage never comes and it could never die.
        if (w.totalbloodcount < 3)
            return "goals.totalbloodcount: a boss needs at least 3 blood points; it has " + std::to_string(w.totalbloodcount);
    }
    // A goal asking for more than the board holds can never be met.
    const std::pair<bool, std::pair<const char*, std::pair<int, const char*>>> goals[] = {
        {w.isClearShadedGame, {"shadesRequiredNeed", {w.shadesRequiredNeed, "ShadedPanel"}}},
        {w.isChristmasTreeGame, {"christmasTreeRequiredNeed", {w.christmasTreeRequiredNeed, "ChristmasTreePanel"}}},
        {w.isColorJellyGame, {"needColorJelly", {w.needColorJelly, "ColorJellyPanel"}}},
        {w.isRandomMonsterGame, {"randomMonsterNeed", {w.randomMonsterNeed, "RandomMonsterPanel"}}},
    };
    // A kind the layout lacks counts as 0, so any goal above 0 for it is refused. With 4
    // ShadedPanel layers a need of 4 passes and 5 does not.
    for (const auto& [on, goal] : goals) {
        const auto& [field, need] = goal;
        const auto& [count, kind] = need;
        if (on && count > cells[kind])
            return std::string("goals.") + field + ": the goal asks for " + std::to_string(count) + " but the layout has " +
                   std::to_string(cells[kind]) + " " + kind + " cells";
    }
    if (w.isAttackBearGame && w.isHaveAttackCount) {
        if (w.AttackCount < 1) return "goals.AttackCount: the bear attacks every AttackCount moves, at least 1";
        bool plainInside = false;
        // On a 9 x 9 board x and y must both lie in 1 to 7; a board under 3 cells wide or high has
        // no such cell. Only the top layer counts, so a BasicPanel covered by another panel does
        // not help.
        for (const Layer& l : layers)
            plainInside = plainInside || (l.top && l.kind == "BasicPanel" && l.x >= 1 && l.y >= 1 &&
                                          l.x <= g.boardWidth - 2 && l.y <= g.boardHeight - 2);
        if (!plainInside) return "goals.isHaveAttackCount: the bear attacks plain cells inside the border, and the layout has none";
    }
    return {};
}

} // namespace game
