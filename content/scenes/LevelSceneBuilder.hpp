#pragma once
// Builds a level scene from its level file.
//
// The scene: a main orthographic camera over the board and a UI camera; the
// three kind holders ("PieceManager", "PanelManager", "SubPanelManager") with
// one component per kind in the project's kind order; and the board object
// "GameManagerPanel" with GameManager first (it must be created, and prepare
// its board, before the others), then BoardLayout, VisualManager,
// WinningConditions and GameUIManager. A file that does not pass the loader's
// checks builds nothing: its error is logged and the game goes back to the
// map when there is one.
#include <functional>
#include <string>

namespace engine {
class Engine;
class SceneObject;
} // namespace engine

namespace game {
class GameManager;
struct LevelFile;
} // namespace game

namespace content {

// content/levels/<n>.json
std::string levelFilePath(int levelNumber);
// Builds the scene of that file; false (logged) when the file is refused.
bool buildLevelScene(const std::string& filePath, int levelNumber);
// The board of a checked level file without its HUD, goals or intro (the
// level editor shows it so): cameras, kind holders and the board object.
// `ownComponents` adds components to the board object before its board parts.
game::GameManager* buildLevelBoard(const game::LevelFile& level,
                                   const std::function<void(engine::SceneObject*)>& ownComponents = {});
// Registers the level scenes "first".."last" at build index 2 + number.
void registerLevelScenes(engine::Engine& engine, int first, int last);

} // namespace content
