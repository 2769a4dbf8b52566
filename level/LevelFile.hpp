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
// parseLevelFile's two halves: the text's JSON (none, with `error` set, when
// it is not JSON), then the checks of the sections.
std::optional<nlohmann::json> parseLevelJson(const std::string& text, const std::string& path, std::string& error);
LevelLoad checkLevelFile(nlohmann::json file, const std::string& path);
// How many files' sections checkLevelFile has checked in this run: what the
// kept reads and the reads ahead spare shows in it.
long long levelFilesChecked();
// The file's text; false, with `error` set as readLevelFile says it, when it cannot be read.
bool readLevelText(const std::string& path, std::string& text, std::string& error);

// readLevelFile(path, levelNumber)'s check of the number the file says.
LevelLoad forLevel(LevelLoad load, const std::string& path, int levelNumber);

// readLevelFile(path) in parts, for a reader that spreads it over frames where
// a player feels nothing: the first step reads the file and its JSON, the
// second checks it. It leaves the files readLevelFile keeps as they are.
class LevelFileRead {
public:
    explicit LevelFileRead(std::string path);
    // One part; true once load() holds what readLevelFile(path) gives.
    bool step();
    const std::string& path() const { return path_; }
    // The file's text as read, and the tutorial check it was checked with.
    const std::string& text() const { return text_; }
    auto guideFits() const { return guideFits_; }
    const LevelLoad& load() const { return load_; }

private:
    std::string path_;
    std::string text_;
    decltype(LevelFileHooks::guideFits) guideFits_ = nullptr;
    nlohmann::json file_;
    LevelLoad load_;
    int part_ = 0; // the next part (see step())
    bool done_ = false;
};

// The file read ahead into the few readLevelFile keeps, a part a call (see
// LevelFileRead), so that the scene that reads it next parses nothing; true
// once it is kept as it stands now.
bool prepareLevelFile(const std::string& path);
// Drops the kept reads and the read ahead under way, as a process starts
// (tests put them back between cases).
void forgetLevelFilesRead();

// Set the values of a checked file on the scene's components.
void applyGameManagerValues(GameManager& gm, const nlohmann::json& values);
void applyGoalValues(WinningConditions& wc, const nlohmann::json& values);
void applyKindValues(engine::Component& kind, KindFamily family, const nlohmann::json& values);
void applyLayout(BoardLayout& target, const BoardLayout& source);

} // namespace game
