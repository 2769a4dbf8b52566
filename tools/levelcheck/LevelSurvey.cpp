/*
 * Reads a level file through the game's loader and turns it into the words of one table row and a
 * list of problems. surveyLevel stops at a refused file with the loader's error; otherwise it
 * counts the placed kinds once and passes the counts to the goal and obstacle descriptions. These
 * helpers write into the same LevelSurvey and append their problems, so one level can report
 * several. boardOutline draws the cells as text separately, and isFullBoard depends on that text's
 * exact format.
 */
#include "tools/levelcheck/LevelSurvey.hpp"

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>

#include "level/LevelFile.hpp"
#include "content/scenes/LevelSceneBuilder.hpp"
#include "platform/io/AppPaths.hpp"

namespace levelcheck {

namespace {

using nlohmann::json;

// Indexed by colour slot. The numToGet loop in describeGoals stops at 9, the length of this table,
// so the two must change together.
const char* const kColours[] = {"blue", "yellow", "green", "red", "brown", "purple", "strawberry", "sauce", "slot 8"};

// The table's word for a kind; kinds that are no obstacle are left out.
std::string word(const std::string& kind) {
    // Kinds may share a word: both striped pieces give "striped", and describeObstacles drops the
    // repeat. A kind missing here disappears from the obstacles without a message.
    static const std::map<std::string, std::string> words = {
        {"BlockPanel", "block"}, {"EmptyPanel", "hole"}, {"EmptyNoFallingPanel", "hole"}, {"RockPanel", "rock"},
        {"LockedPanel", "ice"}, {"JellyPanel", "jelly"}, {"FrostPanel", "frost"}, {"FlowerpotPanel", "flowerpot"},
        {"ShadedPanel", "wafer"}, {"ChristmasTreePanel", "tree"}, {"ColorJellyPanel", "colour jelly"},
        {"ChocolatePanel", "chocolate"}, {"BossPanel", "boss"}, {"FlowerPanel", "vine"}, {"RandomMonsterPanel", "monster"},
        {"PortalA", "portal"}, {"PortalB", "portal"}, {"WallSubPanel", "wall"}, {"HorizontalPiece", "striped"},
        {"VerticalPiece", "striped"}, {"BombPiece", "bomb"}, {"SpecialFive", "colour bomb"}, {"SpecialSix", "six"},
        {"LollipopPiece", "lollipop"}, {"LollipopPiece_2", "wrapped lollipop"}, {"MoveUpMonster", "climber"},
        {"ConiPiece", "coin"}, {"CountDownBoom", "countdown bomb"}, {"PopPieceOff", "pop"}, {"PopPieceOn", "pop"},
        {"TreasurePiece", "treasure"}};
    const auto it = words.find(kind);
    return it == words.end() ? std::string() : it->second;
}

// An empty list becomes "-", so a table cell is not left blank.
std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : ", ") + p;
    return out.empty() ? "-" : out;
}

// How many cells carry each kind, on the main panel or on a layer above it.
struct Counts {
    // Keyed by the kind's class name, except for "strawberry" and "sauce" in pieces, which are
    // already table words.
    std::map<std::string, int> panels, pieces, walls;
};

// The strawberry and sauce numbers count weight entries above zero, not pieces on the board, so
// they show presence only.
Counts countKinds(const game::LevelFile& f) {
    Counts c;
    const game::BoardLayout& L = *f.layout;
    // An index outside the order list, such as -1, is counted under the empty name instead of
    // reading past the end. word() has no entry for it, so it does not reach the table.
    auto name = [](const std::vector<std::string>& order, int i) {
        return i >= 0 && size_t(i) < order.size() ? order[size_t(i)] : std::string();
    };
    for (int k : L.panelArray) ++c.panels[name(f.order.panels, k)];
    // A cell counts once for each layer that carries the kind: a wafer on the main panel and
    // another on a layer above it make 2 towards the wafer goal.
    for (const auto& m : L.multiPanelArray)
        for (int k : m.panelArray) ++c.panels[name(f.order.panels, k)];
    for (int k : L.pieceArray) ++c.pieces[name(f.order.pieces, k)];
    for (const auto* walls : {&L.subPanelTBArray, &L.subPanelLRArray, &L.subPanelLRAltArray})
        for (int k : *walls) ++c.walls[name(f.order.walls, k)];
    // Colours placed beyond the active ones (strawberries and their sauce).
    for (const auto& w : L.colorWeight)
        if (w.useWeights)
            for (size_t slot = 6; slot < w.weights.size() && slot < 8; ++slot)
                if (w.weights[slot] > 0) ++c.pieces[slot == 6 ? "strawberry" : "sauce"];
    return c;
}

int count(const std::map<std::string, int>& m, const std::string& k) {
    const auto it = m.find(k);
    return it == m.end() ? 0 : it->second;
}

// On only for a real JSON true: a missing field, a 1 or the text "true" all read as off.
bool flag(const json& g, const char* k) { return g.contains(k) && g[k].is_boolean() && g[k].get<bool>(); }
// A missing or non-numeric field gives the fallback, and a fraction loses its decimals: 2.9 reads
// as 2.
int number(const json& g, const char* k, int otherwise = 0) {
    return g.contains(k) && g[k].is_number() ? g[k].get<int>() : otherwise;
}

void describeGoals(const game::LevelFile& f, const Counts& c, LevelSurvey& s) {
    const json& g = f.goals;
    std::vector<std::string> goals;
    // Lists a numeric goal and checks that it can be met. With 12 wafers asked and 10 present, the
    // row says "wafers 12" and a problem names both numbers. A negative `present` means there is
    // no count to compare with, so only the check for an empty goal runs.
    auto need = [&](bool on, const std::string& what, int asked, int present, const char* field) {
        if (!on) return;
        goals.push_back(what + " " + std::to_string(asked));
        if (asked <= 0) s.problems.push_back(std::string("goals.") + field + ": the goal asks for nothing");
        if (present >= 0 && asked > present)
            s.problems.push_back(std::string("goals.") + field + ": asks for " + std::to_string(asked) + ", the level has " +
                                 std::to_string(present));
    };
    // Slots that ask for 0 are skipped. If no slot asks for anything and no other goal is on, the
    // list stays empty and the last check of this function reports it.
    if (flag(g, "isGetTypesGame") && g.contains("numToGet"))
        for (size_t i = 0; i < g["numToGet"].size() && i < 9; ++i)
            if (int n = g["numToGet"][i].get<int>(); n > 0) goals.push_back(std::string(kColours[i]) + " " + std::to_string(n));
    need(flag(g, "isClearShadedGame"), "wafers", number(g, "shadesRequiredNeed"), count(c.panels, "ShadedPanel"),
         "shadesRequiredNeed");
    need(flag(g, "isChristmasTreeGame"), "trees", number(g, "christmasTreeRequiredNeed"),
         count(c.panels, "ChristmasTreePanel"), "christmasTreeRequiredNeed");
    need(flag(g, "isColorJellyGame"), "colour jelly", number(g, "needColorJelly"), count(c.panels, "ColorJellyPanel"),
         "needColorJelly");
    need(flag(g, "isRandomMonsterGame"), "monsters", number(g, "randomMonsterNeed"), count(c.panels, "RandomMonsterPanel"),
         "randomMonsterNeed");
    // Either kind of lollipop counts, so their numbers are added before the comparison.
    need(flag(g, "isLollipopGame"), "lollipops", number(g, "lollipopNeed"),
         count(c.pieces, "LollipopPiece") + count(c.pieces, "LollipopPiece_2"), "lollipopNeed");
    if (flag(g, "isBossGame")) {
        goals.push_back("boss " + std::to_string(number(g, "totalbloodcount")));
        if (count(c.panels, "BossPanel") == 0) s.problems.push_back("goals.isBossGame: the level has no boss cells");
    }
    // The goal is the sum over the treasure types: [2, 1] gives "treasures 3".
    if (flag(g, "isTreasureGame")) {
        int n = 0;
        if (g.contains("spawnTreasuerType"))
            for (const json& v : g["spawnTreasuerType"]) n += v.get<int>();
        goals.push_back("treasures " + std::to_string(n));
        if (!g.contains("treasureGoal") || g["treasureGoal"].empty())
            s.problems.push_back("goals.treasureGoal: the treasures have nowhere to go");
        if (n <= 0) s.problems.push_back("goals.spawnTreasuerType: the goal asks for nothing");
    }
    if (flag(g, "isUpMonsterGame")) {
        int n = 0;
        if (g.contains("upMonsterCollected"))
            for (const json& v : g["upMonsterCollected"]) n += v.get<int>();
        goals.push_back("climbers " + std::to_string(n));
        // One source of climbers is enough, on the board or by a spawn chance above zero; the
        // number asked for is not compared.
        if (count(c.pieces, "MoveUpMonster") == 0 && number(g, "upMonsterChanceToSpawn") <= 0)
            s.problems.push_back("goals.isUpMonsterGame: no climber stands on the board or ever comes");
    }
    // The three special-piece goals pass -1, as the level's placed pieces do not limit them.
    need(flag(g, "isCollectSpecialHV"), "striped", number(g, "SpecialHVNeed"), -1, "SpecialHVNeed");
    need(flag(g, "isCollectSpecialBoom"), "bombs", number(g, "SpecialBoomNeed"), -1, "SpecialBoomNeed");
    need(flag(g, "isCollectSpecialRainbow"), "colour bombs", number(g, "SpecialRainbowNeed"), -1, "SpecialRainbowNeed");
    if (flag(g, "isAttackBearGame")) goals.push_back("bear");
    // A score counts as a goal only when it is also required to win; a level with nothing but an
    // optional score is reported as having nothing to reach.
    if (flag(g, "isScoreGame") && flag(g, "scoreRequiredWin")) goals.push_back("score " + std::to_string(number(g, "scoreToReach")));
    if (goals.empty()) s.problems.push_back("goals: the level has nothing to reach");
    s.goals = joined(goals);
}

void describeObstacles(const game::LevelFile& f, const Counts& c, LevelSurvey& s) {
    const json& g = f.goals;
    std::set<std::string> seen;
    std::vector<std::string> out;
    // Repeats are judged by word, not by kind, and the order of first appearance is kept.
    auto add = [&](const std::string& w) {
        if (!w.empty() && seen.insert(w).second) out.push_back(w);
    };
    // The maps are sorted by kind, so the same file always gives the same order. Strawberry and
    // sauce bypass word(), which would drop them.
    for (const auto* m : {&c.panels, &c.pieces, &c.walls})
        for (const auto& [kind, n] : *m) add(kind == "strawberry" || kind == "sauce" ? kind : word(kind));
    // From here on come obstacles that may appear only during play, so the board's counts alone
    // would miss them.
    if (flag(g, "isHaveCountDownBoom") && number(g, "countDownBoomSpawn") > 0) add("countdown bomb");
    if (flag(g, "isHavePopPiece") && number(g, "PopPieceSpawn") > 0) add("pop");
    if (number(g, "CoinSpawn") > 0) add("coin");
    if (flag(g, "isTreasureGame")) add("treasure");
    if (flag(g, "isUpMonsterGame")) add("climber");
    s.obstacles = joined(out);
}

void describeLimit(const json& g, LevelSurvey& s) {
    const bool timed = flag(g, "isTimerGame"), moves = flag(g, "isMaxMovesGame");
    s.timed = timed;
    // Equal flags mean both or neither. With neither, the moves branch below still fills the
    // column, by default with "40 moves", beside this problem.
    if (timed == moves) s.problems.push_back("goals: a level has a move limit or a time limit, not both or neither");
    if (timed) {
        const int secs = number(g, "TimeGiven", 120);
        s.limit = std::to_string(secs) + " s";
        if (secs < 10) s.problems.push_back("goals.TimeGiven: too short to play");
    } else {
        const int n = number(g, "allowedMoves", 40);
        s.limit = std::to_string(n) + " moves";
        if (n < 1) s.problems.push_back("goals.allowedMoves: no move to play");
    }
}

} // namespace

LevelSurvey surveyLevel(int n, const std::string& file) {
    LevelSurvey s;
    s.level = n;
    const game::LevelLoad load = game::readLevelFile(file.empty() ? content::levelFilePath(n) : file);
    if (!load.level) {
        s.problems.push_back(load.error);
        // The other columns get dashes, and `loaded` stays false to tell this row from a real one.
        s.board = s.limit = s.goals = s.obstacles = "-";
        return s;
    }
    const game::LevelFile& f = *load.level;
    s.loaded = true;
    s.guided = f.tutorial;
    if (f.level != n) s.problems.push_back("level: the file of level " + std::to_string(n) + " says " + std::to_string(f.level));
    const json& gm = f.gameManager;
    s.board = std::to_string(gm.value("boardWidth", 0)) + " x " + std::to_string(gm.value("boardHeight", 0)) +
              (gm.value("boardType", 0) == 1 ? " hexagon" : " square");
    const Counts c = countKinds(f);
    describeLimit(f.goals, s);
    describeGoals(f, c, s);
    describeObstacles(f, c, s);
    return s;
}

// For a board 3 wide and 2 high with a hole in the middle of its first row, the result is "3 x 2
// square:/. ./...": a slash opens each row, a space is a closed cell and a dot an open one.
std::string boardOutline(const std::string& file) {
    const game::LevelLoad load = game::readLevelFile(file);
    if (!load.level) return {};
    const game::LevelFile& f = *load.level;
    const json& gm = f.gameManager;
    const int w = gm.value("boardWidth", 0);
    std::string out = std::to_string(w) + " x " + std::to_string(gm.value("boardHeight", 0)) +
                      (gm.value("boardType", 0) == 1 ? " hexagon" : " square") + ":";
    static const std::set<std::string> closed = {"BlockPanel", "EmptyPanel", "EmptyNoFallingPanel"};
    const std::vector<int>& panels = f.layout->panelArray;
    for (size_t i = 0; i < panels.size(); ++i) {
        // The width test comes first because a width of 0 would divide by zero; such a board gets
        // no row marks.
        if (w > 0 && i % size_t(w) == 0) out += '/';
        const int k = panels[i];
        const bool cut = k >= 0 && size_t(k) < f.order.panels.size() && closed.count(f.order.panels[size_t(k)]);
        out += cut ? ' ' : '.';
    }
    return out;
}

bool isFullBoard(const std::string& outline) {
    const size_t cells = outline.find(':');
    // The search starts at the colon because the size text before it has spaces of its own. An
    // empty outline, from a refused file, has no colon and is not full.
    return cells != std::string::npos && outline.find(' ', cells) == std::string::npos;
}

std::vector<int> levelFiles() {
    std::vector<int> levels;
    // The whole name must match and start with a nonzero digit, so "12.json" is taken while
    // "012.json" and "12.json.bak" are passed over.
    static const std::regex name("([1-9][0-9]*)\\.json");
    for (const auto& e : std::filesystem::directory_iterator(engine::AppPaths::contentPath("levels"))) {
        std::smatch m;
        const std::string file = e.path().filename().string();
        if (std::regex_match(file, m, name)) levels.push_back(std::stoi(m[1]));
    }
    // Directory order is unspecified; sorting the numbers puts 2 before 10, which sorting the
    // names would not.
    std::sort(levels.begin(), levels.end());
    return levels;
}

} // namespace levelcheck
