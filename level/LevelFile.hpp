#pragma once
// One level's file (content/levels/N.json): the GameManager scene values, the
// layout arrays of BoardLayout in their own order and size, the kinds' scene
// values and the goal settings.
//
//   {
//     "level": 3,
//     "gameManager": { "boardType": 0, "boardWidth": 9, ... },      only what differs
//     "layout": { "panelArray": [...], "pStrength": [...], "multiPanelArray": [{"panelArray": [], "pStrength": []}, ...],
//                 "pieceArray", "colorArray", "colorWeight": [{"useWeights": false, "weights": []}, ...],
//                 "subPanelTBArray", "spTBStrength", "subPanelLRArray", "spLRStrength",
//                 "subPanelLRAltArray", "spLRAltStrength", optional "randomOnStart", "randomPanelLimit" },
//     "kinds": { "pieces": { "NormalPiece": { "scorePerCube": 20 } }, "panels": {...}, "walls": {...} },
//     "kindOrder": { "pieces": [...], "panels": [...], "walls": [...] },  optional; must keep the fixed places
//     "goals": { "allowedMoves": 20, "startGameImmediately": false, ... }
//   }
//
// Reading checks everything before anything is built: every array's size,
// every kind value against the kind order (and that the kind is written, not
// a stand-in), the fixed kind places, a layer list and a weight entry for every
// cell, value ranges and field types. A bad file is refused with one error
// naming the file and the field.
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "board/BoardLayout.hpp"
#include "kinds/KindCatalog.hpp"

namespace engine {
class Component;
}

namespace game {

class GameManager;
class WinningConditions;

struct LevelFile {
    std::string path;
    int level = 0;
    nlohmann::json gameManager = nlohmann::json::object();
    nlohmann::json kinds = nlohmann::json::object();
    nlohmann::json goals = nlohmann::json::object();
    KindOrder order;
    // The level scene carries the in-level tutorial of its number.
    bool tutorial = false;
    // The layout arrays, checked, ready to copy onto the scene's BoardLayout.
    std::shared_ptr<BoardLayout> layout = std::make_shared<BoardLayout>();
};

struct LevelLoad {
    std::optional<LevelFile> level;
    std::string error; // "level file '<path>': <field>: <what is wrong>"
};

// The in-level tutorial's check of a guided level's layout. The tutorial sits
// above the level, so it fills this in at start-up (installGuideLevelCheck);
// left empty, a level marked for its tutorial is read without that check.
struct LevelFileHooks {
    // "" when the layout fits the guided steps of `levelNumber`, else what is wrong.
    static inline std::string (*guideFits)(int levelNumber, const GameManager& board, const BoardLayout& layout,
                                           const KindOrder& order) = nullptr;
};

LevelLoad readLevelFile(const std::string& path);
// The file as the scene of level `levelNumber` takes it: also refused when it
// says it is another level.
LevelLoad readLevelFile(const std::string& path, int levelNumber);
LevelLoad parseLevelFile(const std::string& text, const std::string& path);

// Set the values of a checked file on the scene's components.
void applyGameManagerValues(GameManager& gm, const nlohmann::json& values);
void applyGoalValues(WinningConditions& wc, const nlohmann::json& values);
void applyKindValues(engine::Component& kind, KindFamily family, const nlohmann::json& values);
void applyLayout(BoardLayout& target, const BoardLayout& source);

} // namespace game
