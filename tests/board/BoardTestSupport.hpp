#pragma once
// Small level fixtures built through the real level loader and scene builder.
#include <filesystem>
#include <unistd.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "board/Board.hpp"
#include "board/BoardPanel.hpp"
#include "board/GameManager.hpp"
#include "board/PanelDefinition.hpp"
#include "board/RunningLevel.hpp"
#include "content/scenes/LevelSceneBuilder.hpp"
#include "harness/Harness.hpp"

namespace board_tests {

// A level file body for a w x h board with every array at its default.
inline nlohmann::json blankLevel(int w, int h, int boardType = 0) {
    using nlohmann::json;
    const size_t cells = size_t(w) * size_t(h), walls = size_t(w + 1) * size_t(h + 1);
    json layout;
    for (const char* k : {"panelArray", "pStrength", "pieceArray", "colorArray"}) layout[k] = std::vector<int>(cells, 0);
    for (const char* k : {"subPanelTBArray", "spTBStrength", "subPanelLRArray", "spLRStrength", "subPanelLRAltArray", "spLRAltStrength"})
        layout[k] = std::vector<int>(walls, 0);
    layout["multiPanelArray"] = json::array();
    layout["colorWeight"] = json::array();
    for (size_t i = 0; i < cells; ++i) {
        layout["multiPanelArray"].push_back({{"panelArray", json::array()}, {"pStrength", json::array()}});
        layout["colorWeight"].push_back({{"useWeights", false}, {"weights", json::array()}});
    }
    return {{"level", 1},
            {"gameManager", {{"boardType", boardType}, {"boardWidth", w}, {"boardHeight", h}, {"size", 4}, {"NumOfActiveType", 5}}},
            {"layout", layout},
            {"goals", {{"allowedMoves", 10}}}};
}

// Cell arrays list the top row first.
inline size_t cellIndex(const nlohmann::json& level, int x, int y) {
    const int w = level["gameManager"]["boardWidth"], h = level["gameManager"]["boardHeight"];
    return size_t((h - 1 - y) * w + x);
}
// Wall arrays list the bottom row first.
inline size_t wallIndex(const nlohmann::json& level, int x, int y) {
    const int w = level["gameManager"]["boardWidth"];
    return size_t(y * (w + 1) + x);
}

// One folder per test process: ctest runs cases side by side, and two
// fixtures of one name must not overwrite each other. Removed as the process
// ends, so runs leave nothing behind in the temp folder.
inline const std::filesystem::path& fixtureFolder() {
    struct Folder {
        std::filesystem::path path;
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Folder folder{std::filesystem::temp_directory_path() / ("board_tests_" + std::to_string(::getpid()))};
    return folder.path;
}

inline std::string writeFixture(const std::string& text, const std::string& name) {
    const auto& dir = fixtureFolder();
    std::filesystem::create_directories(dir);
    const auto path = dir / (name + ".json");
    std::ofstream(path) << text;
    return path.string();
}

// Builds the level scene of `level` and runs its first frame.
inline game::GameManager* buildFixture(testing_support::Harness& h, const nlohmann::json& level, const std::string& name) {
    const std::string path = writeFixture(level.dump(), name);
    h.engine().registerScene("fixture_" + name, 50, [path] { content::buildLevelScene(path, 1); });
    h.engine().loadSceneNow("fixture_" + name);
    h.step();
    return game::RunningLevel::gm.get();
}

// Registers shipped level n's scene, built from its file as the game does.
inline void registerShippedLevel(testing_support::Harness& h, int n) {
    h.engine().registerScene(std::to_string(n), 2 + n, [n] { content::buildLevelScene(content::levelFilePath(n), n); });
}
// Opens shipped level n (the game left pending) and runs `frames` frames.
inline game::GameManager* openShippedLevel(testing_support::Harness& h, int n, int frames = 1) {
    registerShippedLevel(h, n);
    h.engine().loadSceneNow(std::to_string(n));
    h.step(frames);
    return game::RunningLevel::gm.get();
}

inline std::string topKind(game::GameManager* gm, int x, int y) { return gm->board(x, y)->pnd()->kindClass(); }

} // namespace board_tests
