/*
 * Turns a level's goal settings into target rows and keeps them by file path, so that asking again
 * need not check the file again. A lookup reads the file's text first and uses the kept entry only
 * if text, level number and guideFits hook still match; otherwise the file is loaded and the entry
 * replaced. The read ahead fills the same map a step at a time, and both live in function statics
 * until forgetTargetRows clears them.
 */
#include "level/LevelTargets.hpp"

#include <map>
#include <memory>

#include "level/LevelFile.hpp"
#include "level/WinningConditions.hpp"
#include "platform/core/Log.hpp"

namespace game {

namespace {

// What a file's text gave: its rows, or why it was refused.
struct KeptRows {
    std::string text;
    int levelNumber = 0;
    // The hook in force when the file was checked; a different one now makes the entry stale.
    decltype(LevelFileHooks::guideFits) guideFits = nullptr;
    std::optional<TargetRows> rows;
    std::string error;
};

// By path: a few dozen small files at most (the levels a map can open).
std::map<std::string, KeptRows>& keptRows() {
    static std::map<std::string, KeptRows> kept;
    return kept;
}

// The one read under way ahead of its asking.
std::unique_ptr<LevelFileRead>& readAhead() {
    static std::unique_ptr<LevelFileRead> read;
    return read;
}

// Null means nothing usable is kept. The pointer leads into the map, so it holds only until that
// path's entry is erased or the map is cleared.
const KeptRows* keptFor(const std::string& path, int levelNumber, const std::string& text) {
    const auto& kept = keptRows();
    const auto it = kept.find(path);
    if (it == kept.end()) return nullptr;
    const KeptRows& k = it->second;
    return k.levelNumber == levelNumber && k.guideFits == LevelFileHooks::guideFits && k.text == text ? &k : nullptr;
}

// No value marks a refused file; a level that loads but sets no goals gives an empty list instead.
std::optional<TargetRows> rowsOf(const LevelLoad& load) {
    if (!load.level) return std::nullopt;
    // The goal settings on a goal model of their own, off any scene.
    WinningConditions goals;
    applyGoalValues(goals, load.level->goals);
    return targetRowsOf(goals);
}

// Overwrites the path's earlier entry, so a path has one text at a time. A refused load is kept
// too, with its error and no rows.
const KeptRows& keep(const std::string& path, int levelNumber, std::string text, const LevelLoad& load) {
    KeptRows& k = keptRows()[path];
    k = {std::move(text), levelNumber, LevelFileHooks::guideFits, rowsOf(load), load.error};
    return k;
}

} // namespace

// The order of the adds is the order of the rows. An index of -1 marks a goal without a slot:
// numToGet of {0, 12, 0, ...} gives [1, 1, 12], while a lollipop goal of 4 gives [7, -1, 4].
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
    std::string text, error;
    const KeptRows* k = nullptr;
    if (!readLevelText(path, text, error)) {
        engine::Log::error(error);
        // An unreadable file loses its entry, so it is checked afresh once it can be read again.
        keptRows().erase(path);
        return std::nullopt;
    }
    // Parsed through the files readLevelFile keeps, so the level's scene, next, parses it no more.
    if (!(k = keptFor(path, levelNumber, text))) k = &keep(path, levelNumber, text, readLevelFile(path, levelNumber));
    // Logged on each asking, also when the refusal comes from the kept entry.
    if (!k->rows) engine::Log::error(k->error);
    return k->rows;
}

std::optional<TargetRows> keptTargetRows(const std::string& path, int levelNumber) {
    std::string text, error;
    if (!keptRows().count(path) || !readLevelText(path, text, error)) return std::nullopt;
    const KeptRows* k = keptFor(path, levelNumber, text);
    return k ? k->rows : std::nullopt;
}

bool prepareTargetRows(const std::string& path, int levelNumber) {
    auto& read = readAhead();
    // Only one read is under way at a time: asking for another path drops the unfinished one.
    if (read && read->path() != path) read.reset();
    if (!read) {
        if (keptRows().count(path)) {
            // Kept already: only a text that has changed since is read again.
            std::string text, error;
            if (readLevelText(path, text, error) && keptFor(path, levelNumber, text)) return true;
        }
        read = std::make_unique<LevelFileRead>(path);
    }
    if (!read->step()) return false;
    // If the hook changed during the read, its result is dropped and targetRowsOfFile loads the
    // file itself.
    if (read->guideFits() == LevelFileHooks::guideFits)
        keep(path, levelNumber, read->text(), forLevel(read->load(), path, levelNumber));
    read.reset();
    return true;
}

void forgetTargetRows() {
    keptRows().clear();
    readAhead().reset();
}

} // namespace game
