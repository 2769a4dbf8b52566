#include "level/LevelTargets.hpp"

#include "level/LevelFile.hpp"
#include "level/WinningConditions.hpp"
#include "platform/core/Log.hpp"

namespace game {

TargetRows targetRowsOf(const WinningConditions& w) {
    TargetRows rows;
    auto add = [&rows](int kind, int index, int count) { rows.push_back({kind, index, count}); };
    if (w.isGetTypesGame)
        for (int i = 0; i < 9; ++i)
            if (w.numToGet[size_t(i)] > 0) add(1, i, w.numToGet[size_t(i)]);
    if (w.isRandomMonsterGame) add(2, -1, w.randomMonsterNeed);
    if (w.isTreasureGame)
        for (size_t i = 0; i < w.spawnTreasuerType.size(); ++i)
            if (w.spawnTreasuerType[i] > 0) add(3, int(i), w.spawnTreasuerType[i]);
    if (w.isClearShadedGame) add(4, -1, w.shadesRequiredNeed);
    if (w.isBossGame) add(5, 1, 1);
    if (w.isUpMonsterGame)
        for (size_t i = 0; i < w.upMonsterCollected.size(); ++i)
            if (w.upMonsterCollected[i] > 0) add(6, int(i), w.upMonsterCollected[i]);
    if (w.isLollipopGame) add(7, -1, w.lollipopNeed);
    if (w.isChristmasTreeGame) add(8, -1, w.christmasTreeRequiredNeed);
    if (w.isColorJellyGame) add(9, -1, w.needColorJelly);
    if (w.isCollectSpecialHV) add(10, -1, w.SpecialHVNeed);
    if (w.isCollectSpecialBoom) add(11, -1, w.SpecialBoomNeed);
    if (w.isCollectSpecialRainbow) add(12, -1, w.SpecialRainbowNeed);
    return rows;
}

std::optional<TargetRows> targetRowsOfFile(const std::string& path, int levelNumber) {
    const LevelLoad load = readLevelFile(path, levelNumber);
    if (!load.level) {
        engine::Log::error(load.error);
        return std::nullopt;
    }
    // The goal settings on a goal model of their own, off any scene.
    WinningConditions goals;
    applyGoalValues(goals, load.level->goals);
    return targetRowsOf(goals);
}

} // namespace game
