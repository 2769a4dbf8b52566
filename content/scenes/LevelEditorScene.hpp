#pragma once
// The level editor: the scene "LevelEditor" shows the board of the level being
// edited (as the level lays it out at start, without HUD or intro) with the
// board outline, and the editor window over it (LevelEditorWindow). The
// session outlives the scene: every change rebuilds the scene from the
// edited level. A level the loader would refuse as it stands (a portal still
// without its partner) keeps the last board that loaded on screen.
//
// Play-testing writes the edited level to the data folder
// ("editor/<level>.json") and opens it as the level scene of its number; the
// level's way back to the map comes back to the editor instead.
#include <filesystem>
#include <memory>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "level/LevelEditor.hpp"
#include "level/LevelFile.hpp"

namespace engine {
class Engine;
}

namespace game {
class GameManager;
}

namespace content {

// Builds the editor's scene from the session (the scene's builder).
void buildEditorScene();

inline constexpr const char* kLevelEditorScene = "LevelEditor";

class LevelEditorSession {
public:
    static LevelEditorSession& get();

    // Opens a level file; saves go to `saveFolder`/<level>.json. False with
    // editor().message() saying why when the loader refuses the file.
    bool open(const std::string& path, const std::filesystem::path& saveFolder);
    void close();
    game::LevelEditor& editor() { return *editor_; }
    const std::filesystem::path& saveFolder() const { return saveFolder_; }
    // Saves unless the level is refused: by the loader (editor().problem())
    // or at its start (startProblem()); the outcome is logged.
    bool save();
    // What the start position shows that the level checker refuses (a run of
    // three or more), checked on the board built for the current edit; empty
    // when there is none.
    const std::string& startProblem() const { return startProblem_; }
    // The cell startProblem() names, or nothing.
    std::optional<std::pair<int, int>> startProblemCell() const { return startCell_; }
    // The editor's board for the current edit has been laid out: checks its start.
    void checkStart(const game::GameManager& gm);
    // Opens the edited level as a level scene (it takes effect after the
    // current frame); refused while the level does not load.
    bool playTest();
    bool playing() const { return playing_; }
    // At the end of the program: edits not saved are written to the data
    // folder ("editor/<level>.unsaved.json", logged) instead of being lost.
    void keepUnsaved();
    // Edits kept so when the level was last closed, offered when it is opened
    // again (until they are taken, discarded or a save supersedes them).
    bool keptEditsOffered() const { return !keptEdits_.empty(); }
    bool takeKeptEdits();
    void discardKeptEdits();

    // The level the scene shows: the edited one, or the last that loaded.
    const game::LevelFile* shown();
    // Display switches of the outline (not part of the level).
    bool showCorners = true, showGrid = true, showPaddedTile = false;

private:
    std::unique_ptr<game::LevelEditor> editor_ = std::make_unique<game::LevelEditor>();
    std::filesystem::path saveFolder_;
    std::optional<game::LevelFile> shown_;
    int shownRevision_ = -1;
    bool playing_ = false;
    std::string startProblem_;
    std::string keptEdits_;
    std::optional<std::pair<int, int>> startCell_;
    int startCheckedRevision_ = -1;
    // A seed drawn from the random source before the editor's board fixed
    // its colours: play-tests go on from it, not from the editor's seed.
    std::optional<uint32_t> outsideRandom_;
    friend void buildEditorScene();
};

// Registers "LevelEditor" (build index 1000, after the levels).
void registerLevelEditorScene(engine::Engine& engine);

} // namespace content
