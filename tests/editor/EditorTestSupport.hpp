#pragma once
// The level editor opened as the game opens it (--edit): its session on a
// level file, its scene built, saves going to a fresh folder of the test's.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "board/GameManager.hpp"
#include "level/LevelFile.hpp"
#include "board/RunningLevel.hpp"
#include "content/scenes/LevelEditorScene.hpp"
#include "content/scenes/LevelSceneBuilder.hpp"
#include "harness/Harness.hpp"
#include "harness/TempPrefs.hpp"

namespace editor_tests {

inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Opens the editor on `path` in the harness and builds its scene.
struct OpenEditor {
    testing_support::Harness h;
    testing_support::TempDataFolder saves;
    testing_support::TempDataFolder data;
    testing_support::TempPrefs prefs{data.path()};
    bool opened = false;

    explicit OpenEditor(const std::string& path) {
        content::registerLevelEditorScene(h.engine());
        opened = content::LevelEditorSession::get().open(path, saves.path());
        if (!opened) return;
        h.engine().loadSceneNow(content::kLevelEditorScene);
        h.step();
    }
    game::LevelEditor& editor() { return content::LevelEditorSession::get().editor(); }
    game::GameManager* board() { return game::RunningLevel::gm.get(); }
    std::filesystem::path saved() const {
        return saves.path() / (std::to_string(content::LevelEditorSession::get().editor().level()) + ".json");
    }
};

} // namespace editor_tests
