// The checks of a level file's goal pieces: lollipop, treasure and climbing-
// monster goals that the layout and the settings can actually meet.
#include "level/ObstacleLevelChecks.hpp"

#include <algorithm>
#include <numeric>

#include "board/BoardLayout.hpp"
#include "board/GameManager.hpp"
#include "kinds/KindCatalog.hpp"
#include "level/WinningConditions.hpp"

namespace game {

std::string checkPieceGoalSettings(const WinningConditions& w, const GameManager&, const BoardLayout& L, const KindOrder& order) {
    auto placed = [&](std::initializer_list<const char*> kinds) {
        int n = 0;
        for (int v : L.pieceArray)
            if (v > 0 && size_t(v) < order.pieces.size())
                n += std::any_of(kinds.begin(), kinds.end(), [&](const char* k) { return order.pieces[size_t(v)] == k; });
        return n;
    };
    // No refill brings lollipops: the layout must hold every one the goal asks for.
    if (w.isLollipopGame && w.LollipopRequiredWin) {
        const int lollipops = placed({"LollipopPiece", "LollipopPiece_2"});
        if (w.lollipopNeed > lollipops)
            return "goals.lollipopNeed: the goal asks for " + std::to_string(w.lollipopNeed) + " lollipops but the layout places " +
                   std::to_string(lollipops);
    }
    const auto sum = [](const std::vector<int>& v) { return std::accumulate(v.begin(), v.end(), 0); };
    if (w.isTreasureGame && sum(w.spawnTreasuerType) > 0 && w.treasureGoal.empty())
        return "goals.treasureGoal: a treasure level needs at least one goal cell";
    if (w.isUpMonsterGame && w.upMonsterRequiredWin && sum(w.upMonsterCollected) > 0) {
        const bool spawns = w.upMonsterMaxOnScreen > 0 && w.upMonsterChanceToSpawn > 0 &&
                            std::find(w.numOfupMonster.begin(), w.numOfupMonster.end(), true) != w.numOfupMonster.end();
        if (!spawns && sum(w.upMonsterCollected) > placed({"MoveUpMonster"}))
            return "goals.upMonsterCollected: the goal asks for more climbing monsters than the layout places, and none "
                   "enters later (numOfupMonster, upMonsterMaxOnScreen, upMonsterChanceToSpawn)";
    }
    return {};
}

} // namespace game
