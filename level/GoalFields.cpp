/*
 * Builds the table that reads and range-checks the goal settings, then checks the ones that depend
 * on each other or on the board. A table entry pairs a JSON name with a member of
 * WinningConditions, or with a function that takes the value and answers an error text, empty for
 * success. checkGoalSettings works on goals already filled in, because it needs them together with
 * the board's size and colour count.
 */
#include "level/GoalFields.hpp"

#include "board/GameManager.hpp"
#include "level/LevelLimits.hpp"
#include "level/WinningConditions.hpp"

namespace game {

namespace {

using json = nlohmann::json;
using W = WinningConditions;

// Both bounds are inclusive. Entries are compared as long long, so 4294967296 is refused instead
// of being narrowed to an int that might pass. `out` is written only after the whole list has
// passed, so a refused list leaves the old value in place.
std::string intList(const json& j, int lo, int hi, size_t maxSize, std::vector<int>& out) {
    if (!j.is_array()) return "must be a list of whole numbers";
    if (j.size() > maxSize) return "holds more than " + std::to_string(maxSize) + " entries";
    for (const json& v : j)
        if (!v.is_number_integer() || v.get<long long>() < lo || v.get<long long>() > hi)
            return "entries must be whole numbers from " + std::to_string(lo) + " to " + std::to_string(hi);
    out = j.get<std::vector<int>>();
    return {};
}

// Checks only the form of the cells. Whether they lie on the board is left to checkGoalSettings,
// which knows the board's size.
std::string cellList(const json& j, std::vector<engine::Vec2>& out) {
    if (!j.is_array()) return "must be a list of cells [x, y]";
    if (j.size() > LevelLimits::kMaxGoalCells)
        return "holds more than " + std::to_string(LevelLimits::kMaxGoalCells) + " cells, the most a board has";
    // Cells gather in a local list first, so a bad entry halfway through leaves `out` as it was.
    std::vector<engine::Vec2> cells;
    for (const json& c : j) {
        if (!c.is_array() || c.size() != 2 || !c[0].is_number_integer() || !c[1].is_number_integer())
            return "entries must be cells [x, y] of whole numbers";
        cells.push_back({float(c[0].get<int>()), float(c[1].get<int>())});
    }
    out = std::move(cells);
    return {};
}

// The longest list taken for spawnTreasuerType and upMonsterCollected; a shorter one is fine.
constexpr size_t kColourSlots = 9;

// Every setting of the "goals" section, each with its range and type.
void addGoalFields(FieldTable<W>& f) {
    // Each pair ties a JSON name to a pointer to member, so one loop registers all the flags and a
    // new flag needs only one more pair.
    for (auto [name, m] : std::initializer_list<std::pair<const char*, bool W::*>>{
             {"startGameImmediately", &W::startGameImmediately}, {"isHaveAttackCount", &W::isHaveAttackCount},
             {"isBossGame", &W::isBossGame}, {"isAttackBearGame", &W::isAttackBearGame},
             {"isRandomMonsterGame", &W::isRandomMonsterGame}, {"isUpMonsterGame", &W::isUpMonsterGame},
             {"isGetTypesGame", &W::isGetTypesGame}, {"isCollectSpecialHV", &W::isCollectSpecialHV},
             {"isCollectSpecialBoom", &W::isCollectSpecialBoom}, {"isCollectSpecialRainbow", &W::isCollectSpecialRainbow},
             {"isLollipopGame", &W::isLollipopGame}, {"isTreasureGame", &W::isTreasureGame},
             {"isColorJellyGame", &W::isColorJellyGame}, {"isClearShadedGame", &W::isClearShadedGame},
             {"isChristmasTreeGame", &W::isChristmasTreeGame}, {"isHaveCountDownBoom", &W::isHaveCountDownBoom},
             {"isHavePopPiece", &W::isHavePopPiece},
             {"specialTheLeftovers", &W::specialTheLeftovers}, {"popSpecialsBeforeEnd", &W::popSpecialsBeforeEnd},
             {"isMultiCollectGame", &W::isMultiCollectGame}, {"isTimerGame", &W::isTimerGame},
             {"isMaxMovesGame", &W::isMaxMovesGame}, {"isScoreGame", &W::isScoreGame},
             {"scoreRequiredWin", &W::scoreRequiredWin}, {"scoreEndsGame", &W::scoreEndsGame},
             {"typesRequiredWin", &W::typesRequiredWin}, {"typeEndsGame", &W::typeEndsGame},
             {"shadesRequiredWin", &W::shadesRequiredWin}, {"shadesEndsGame", &W::shadesEndsGame},
             {"treasureRequiredWin", &W::treasureRequiredWin}, {"treasureEndsGame", &W::treasureEndsGame},
             {"christmasTreeRequiredWin", &W::christmasTreeRequiredWin}, {"christmasTreeEndsGame", &W::christmasTreeEndsGame},
             {"upMonsterRequiredWin", &W::upMonsterRequiredWin}, {"upMonsterEndsGame", &W::upMonsterEndsGame},
             {"isBossRequiredWin", &W::isBossRequiredWin}, {"bossEndGame", &W::bossEndGame},
             {"isColorJellyRequiredWin", &W::isColorJellyRequiredWin}, {"isColorJellyEnd", &W::isColorJellyEnd},
             {"SpecialHVRequiredWin", &W::SpecialHVRequiredWin}, {"SpecialBoomRequiredWin", &W::SpecialBoomRequiredWin},
             {"SpecialRainbowRequiredWin", &W::SpecialRainbowRequiredWin},
             {"randomMonsterRequiredWin", &W::randomMonsterRequiredWin}, {"LollipopRequiredWin", &W::LollipopRequiredWin}})
        f.flag(name, m);
    // These counts share one range, and 0 is allowed for each of them.
    for (auto [name, m] : std::initializer_list<std::pair<const char*, int W::*>>{
             {"allowedMoves", &W::allowedMoves}, {"AttackCount", &W::AttackCount}, {"BoomMoves", &W::BoomMoves},
             {"totalbloodcount", &W::totalbloodcount}, {"CoinSpawn", &W::CoinSpawn},
             {"countDownBoomSpawn", &W::countDownBoomSpawn}, {"PopPieceSpawn", &W::PopPieceSpawn},
             {"chanceToSpawn", &W::chanceToSpawn}, {"maxOnScreen", &W::maxOnScreen},
             {"upMonsterMaxOnScreen", &W::upMonsterMaxOnScreen}, {"SpecialHVNeed", &W::SpecialHVNeed},
             {"SpecialBoomNeed", &W::SpecialBoomNeed}, {"SpecialRainbowNeed", &W::SpecialRainbowNeed},
             {"lollipopNeed", &W::lollipopNeed}, {"randomMonsterNeed", &W::randomMonsterNeed},
             {"shadesRequiredNeed", &W::shadesRequiredNeed}, {"christmasTreeRequiredNeed", &W::christmasTreeRequiredNeed},
             {"needColorJelly", &W::needColorJelly}})
        f.integer(name, m, 0, 100000);
    f.real("upMonsterChanceToSpawn", &W::upMonsterChanceToSpawn, 0, 100);
    f.add("spawnTreasuerType", [](W& w, const json& j) { return intList(j, 0, 1000, kColourSlots, w.spawnTreasuerType); });
    f.add("upMonsterCollected", [](W& w, const json& j) { return intList(j, 0, 1000, kColourSlots, w.upMonsterCollected); });
    // Scores get a higher cap than the counts above; 100000000 still fits an int.
    for (auto [name, m] : std::initializer_list<std::pair<const char*, int W::*>>{
             {"scoreToReach", &W::scoreToReach}, {"scoreMilestone2", &W::scoreMilestone2},
             {"scoreMilestone3", &W::scoreMilestone3}})
        f.integer(name, m, 0, 100000000);
    // This setting and the three after it have a lower bound above zero, so a level file cannot
    // give 0 for them.
    f.integer("movesPerSpecial", &W::movesPerSpecial, 1, 1000);
    f.real("checkSpeed", &W::checkSpeed, 0.05f, 60);
    f.real("secondsPerSpecial", &W::secondsPerSpecial, 0.5f, 600);
    f.real("TimeGiven", &W::TimeGiven, 1, 36000);
    f.add("numToGet", [](W& w, const json& j) -> std::string {
        std::vector<int> v;
        if (auto e = intList(j, 0, 100000, 9, v); !e.empty()) return e;
        // The array has a fixed size, so it is cleared before the copy: the list [5, 3] gives 5
        // and 3 followed by zeros, with nothing left from earlier counts.
        w.numToGet.fill(0);
        std::copy(v.begin(), v.end(), w.numToGet.begin());
        return {};
    });
    f.add("numOfupMonster", [](W& w, const json& j) -> std::string {
        if (!j.is_array() || j.size() > 9) return "must be a list of at most 9 true or false";
        // Collected apart from the goals, so an entry of the wrong type leaves numOfupMonster
        // unchanged.
        std::vector<bool> v;
        for (const json& b : j) {
            if (!b.is_boolean()) return "entries must be true or false";
            v.push_back(b.get<bool>());
        }
        w.numOfupMonster = v;
        return {};
    });
    f.add("treasureGoal", [](W& w, const json& j) { return cellList(j, w.treasureGoal); });
    f.add("upMonsterGoal", [](W& w, const json& j) { return cellList(j, w.upMonsterGoal); });
}

} // namespace

// Answers the first problem found: colours outside the level's set, then goal cells off the board,
// then too many targets for the HUD. Each wanted colour takes a row of its own, so three colours
// with a treasure and a boss goal make 5 rows and are refused.
std::string checkGoalSettings(const W& w, const GameManager& g) {
    int rows = 0, items = 0; // target rows of the HUD and their items
    if (w.isGetTypesGame)
        for (int i = 0; i < 9; ++i) {
            if (w.numToGet[size_t(i)] <= 0) continue;
            // Colours count from 0: with 5 active colours, index 4 is the last one accepted. A
            // colour whose count is 0 was skipped above, so it may lie outside the set.
            if (i >= g.NumOfActiveType)
                return "numToGet: colour " + std::to_string(i) + " is not among the level's " +
                       std::to_string(g.NumOfActiveType) + " colours";
            rows += 1, items += w.numToGet[size_t(i)];
        }
    // The upper bounds are exclusive: on a board 9 wide, x runs from 0 to 8.
    auto inside = [&](const std::vector<engine::Vec2>& cells, const char* field) -> std::string {
        for (const auto& c : cells)
            if (c.x < 0 || c.y < 0 || c.x >= float(g.boardWidth) || c.y >= float(g.boardHeight))
                return std::string(field) + ": the cell [" + std::to_string(int(c.x)) + ", " + std::to_string(int(c.y)) +
                       "] is not on the board";
        return {};
    };
    if (auto e = inside(w.treasureGoal, "treasureGoal"); !e.empty()) return e;
    if (auto e = inside(w.upMonsterGoal, "upMonsterGoal"); !e.empty()) return e;
    // A goal that is on adds one row, however many pieces or panels it asks for.
    for (auto [on, count] : {std::pair{w.isRandomMonsterGame, 1}, {w.isTreasureGame, 1}, {w.isClearShadedGame, 1},
                             {w.isBossGame, 1}, {w.isUpMonsterGame, 1}, {w.isLollipopGame, 1}, {w.isChristmasTreeGame, 1},
                             {w.isColorJellyGame, 1}, {w.isCollectSpecialHV, 1}, {w.isCollectSpecialBoom, 1},
                             {w.isCollectSpecialRainbow, 1}})
        rows += on ? count : 0;
    if (rows > 4) return "targets: the HUD shows at most 4 targets, the level has " + std::to_string(rows);
    (void)items;
    return {};
}

// The table is built on the first call and shared by later ones, so the reference stays valid
// while the program runs.
const FieldTable<W>& goalFieldTable() {
    static const FieldTable<W> t = [] {
        FieldTable<W> f;
        addGoalFields(f);
        return f;
    }();
    return t;
}

} // namespace game
