/*
 * Finds the first goal or spawn setting that is on although the level cannot supply a kind it
 * needs. goalKindProblem walks a fixed list of needs and skips the flags that are off. For the
 * others it looks up each kind in the level's order for that family, then asks `built` about it.
 */
#include "level/GoalKindChecks.hpp"

#include <algorithm>
#include <vector>

#include "kinds/KindCatalog.hpp"
#include "level/WinningConditions.hpp"

namespace game {

std::string goalKindProblem(const WinningConditions& w, const KindOrder& order, const KindBuiltTest& built) {
    using F = KindFamily;
    struct Need {
        bool on;
        const char* flag;
        F family;
        std::vector<const char*> kinds;
    };
    const Need needs[] = {
        {w.isGetTypesGame, "isGetTypesGame", F::Piece, {"NormalPiece"}},
        {w.isRandomMonsterGame, "isRandomMonsterGame", F::Panel, {"RandomMonsterPanel"}},
        {w.isTreasureGame, "isTreasureGame", F::Piece, {"TreasurePiece"}},
        {w.isClearShadedGame, "isClearShadedGame", F::Panel, {"ShadedPanel"}},
        {w.isBossGame, "isBossGame", F::Panel, {"BossPanel"}},
        {w.isUpMonsterGame, "isUpMonsterGame", F::Piece, {"MoveUpMonster"}},
        {w.isLollipopGame, "isLollipopGame", F::Piece, {"LollipopPiece"}},
        {w.isChristmasTreeGame, "isChristmasTreeGame", F::Panel, {"ChristmasTreePanel"}},
        {w.isColorJellyGame, "isColorJellyGame", F::Panel, {"ColorJellyPanel"}},
        {w.isCollectSpecialHV, "isCollectSpecialHV", F::Piece, {"HorizontalPiece", "VerticalPiece"}},
        {w.isCollectSpecialBoom, "isCollectSpecialBoom", F::Piece, {"BombPiece"}},
        {w.isCollectSpecialRainbow, "isCollectSpecialRainbow", F::Piece, {"SpecialFive"}},
        {w.isHaveCountDownBoom, "isHaveCountDownBoom", F::Piece, {"CountDownBoom"}},
        {w.isHavePopPiece, "isHavePopPiece", F::Piece, {"PopPieceOff", "PopPieceOn"}},
    };
    for (const Need& n : needs) {
        if (!n.on) continue;
        const auto& names = order.of(n.family);
        // All the listed kinds are needed, not just one of them: isCollectSpecialHV fails if
        // either HorizontalPiece or VerticalPiece is missing.
        for (const char* kind : n.kinds) {
            // The order is tested before `built`, so a kind that fails both tests is reported as
            // lacking from the order.
            if (std::find(names.begin(), names.end(), kind) == names.end())
                return std::string("goals.") + n.flag + ": needs the kind " + kind + ", which this level's kind order lacks";
            if (!built(n.family, kind))
                return std::string("goals.") + n.flag + ": needs the kind " + kind + ", which is not available yet";
        }
    }
    return {};
}

} // namespace game
