#pragma once
// The fixture of the level tests: a fresh engine and preferences store, the
// stored-data hub, recorded audio, the level scenes 1 to 5 and a stand-in
// map scene; levels are opened through the real scene builder and level
// files (the shipped ones, or small painted ones written for a test).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/Board.hpp"
#include "board/GameManager.hpp"
#include "board/GamePiece.hpp"
#include "board/PieceDefinition.hpp"
#include "board/RunningLevel.hpp"
#include "content/scenes/LevelHud.hpp"
#include "content/scenes/LevelSceneBuilder.hpp"
#include "harness/Harness.hpp"
#include "harness/RecordedAudio.hpp"
#include "harness/TempPrefs.hpp"
#include "harness/UiInput.hpp"
#include "level/GameUIManager.hpp"
#include "level/WinningConditions.hpp"
#include "platform/core/Engine.hpp"
#include "platform/io/Prefs.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Label.hpp"
#include "state/Commondata.hpp"
#include "state/GameDataManager.hpp"
#include "tests/board/BoardTestSupport.hpp"

namespace level_tests {

using nlohmann::json;

// A square level whose colours are drawn as rows of digits, top row first
// (each digit a colour slot), with three colours in play.
inline json paintedLevel(int number, const std::vector<std::string>& rows, json goals) {
    const int h = int(rows.size()), w = int(rows.front().size());
    json level = board_tests::blankLevel(w, h);
    level["level"] = number;
    level["gameManager"]["size"] = 0.52;
    level["gameManager"]["NumOfActiveType"] = 3;
    for (int r = 0; r < h; ++r)
        for (int x = 0; x < w; ++x) {
            const int slot = rows[size_t(r)][size_t(x)] - '0';
            level["layout"]["colorArray"][size_t(r * w + x)] = slot == 0 ? 3 : slot;
        }
    goals["startGameImmediately"] = false;
    level["goals"] = goals;
    return level;
}

// A 5 x 5 board whose swap of (2, 1) and (3, 1) (swap(input, 2, 1, 1, 0))
// makes three blues at the bottom-left.
inline const std::vector<std::string> kOneSwapBoard = {
    "12121",
    "21212",
    "12121",
    "00102",
    "21212",
};

// Those three blues within `moves` moves: the one swap wins the level.
inline json oneSwapWinGoals(int moves) {
    return {{"isMaxMovesGame", true}, {"allowedMoves", moves}, {"isGetTypesGame", true}, {"typeEndsGame", true},
            {"numToGet", {3, 0, 0}}, {"scoreToReach", 1}};
}

// The same, with every star's score within the first swap's reach.
inline json oneSwapThreeStarGoals(int moves) {
    json goals = oneSwapWinGoals(moves);
    goals["scoreMilestone2"] = 2;
    goals["scoreMilestone3"] = 3;
    return goals;
}

// A one-move level on that board with a goal far out of reach: the first
// swap uses the level up and the continue offer opens.
inline json oneMoveGoals() {
    return {{"isMaxMovesGame", true}, {"allowedMoves", 1}, {"isGetTypesGame", true}, {"typeEndsGame", true},
            {"numToGet", {40, 0, 0}}, {"scoreToReach", 1}};
}

class LevelTest : public ::testing::Test {
protected:
    void SetUp() override { boot(); }

    testing_support::Harness& h() { return *harness_; }
    engine::LogCapture& log() { return harness_->log(); }
    engine::RecordingAudio& audio() { return *audio_; }
    game::GameDataManager& hub() { return *game::GameDataManager::Instance; }
    game::GameManager* gm() { return game::RunningLevel::gm.get(); }
    game::WinningConditions* wc() { return game::WinningConditions::running.get(); }
    game::GameUIManager* gum() { return gm() ? gm()->gum.get() : nullptr; }

    // A new process on the same store: everything in memory is gone.
    void restartProcess() {
        harness_.reset();
        prefs_.restart();
        harness_ = std::make_unique<testing_support::Harness>();
        boot();
    }

    // Writes the level file and registers its scene under its number.
    void addFixtureLevel(const json& level) {
        const int n = level["level"];
        const auto dir = folder_.path() / "levels";
        std::filesystem::create_directories(dir);
        const std::string path = (dir / (std::to_string(n) + ".json")).string();
        std::ofstream(path) << level.dump();
        h().engine().registerScene(std::to_string(n), 2 + n, [path, n] { content::buildLevelScene(path, n); });
    }

    // Opens level `n` and runs its first frame.
    game::GameManager* open(int n) {
        h().engine().loadSceneNow(std::to_string(n));
        h().step();
        return gm();
    }
    // Opens level `n` and waits until its intro has started the game.
    game::GameManager* openAndStart(int n) {
        if (!open(n)) return nullptr;
        for (int i = 0; i < 600 && gm() && gm()->gameState == game::GameState::GamePending; ++i) h().step();
        h().stepSeconds(0.3); // the board takes its place
        return gm();
    }

    // Steps until `done` or `seconds` pass; whether it came true.
    template <class F>
    bool stepUntil(F done, double seconds) {
        return h().stepUntil(done, seconds);
    }

    engine::Vec2 cellOnScreen(int x, int y) {
        const engine::Vec3 p = engine::Camera::main()->worldToScreenPoint(gm()->board(x, y)->position);
        return {p.x, p.y};
    }
    // Drags the piece at (x, y) onto its neighbour (x + dx, y + dy).
    void swap(testing_support::UiInput& input, int x, int y, int dx, int dy) {
        input.drag(cellOnScreen(x, y), cellOnScreen(x + dx, y + dy), 0.15);
    }

    static std::string text(const engine::Ref<engine::Label>& l) { return l ? l->text() : "<none>"; }
    static bool shown(const engine::Ref<engine::SceneObject>& o) { return o && o->activeInHierarchy(); }
    static int storedInt(const std::string& key) { return engine::Prefs::getInt(key, -12345); }

private:
    void boot() {
        game::GameDataManager::ensure();
        content::registerLevelScenes(h().engine(), 1, 5);
        content::registerMapPlaceholderScene(h().engine());
    }

    testing_support::TempDataFolder folder_;
    testing_support::TempPrefs prefs_{folder_.path()};
    testing_support::RecordedAudio audio_;
    std::unique_ptr<testing_support::Harness> harness_ = std::make_unique<testing_support::Harness>();
};

} // namespace level_tests
