// A broken level file is refused with an error naming the file and the field.
#include <gtest/gtest.h>

#include <functional>

#include "level/LevelFile.hpp"
#include "level/LevelTargets.hpp"
#include "game_harness/KindNumbers.hpp"
#include "kinds/KindCatalog.hpp"
#include "level/GoalKindChecks.hpp"
#include "level/WinningConditions.hpp"
#include "tests/board/BoardTestSupport.hpp"

using namespace board_tests;
using nlohmann::json;

namespace {

struct BrokenCase {
    const char* name;
    std::function<void(json&)> breakIt;
    const char* field;
};

const BrokenCase kBroken[] = {
    {"short_cell_array", [](json& j) { j["layout"]["panelArray"].erase(0); }, "layout.panelArray"},
    {"long_wall_array", [](json& j) { j["layout"]["spTBStrength"].push_back(0); }, "layout.spTBStrength"},
    {"missing_array", [](json& j) { j["layout"].erase("colorArray"); }, "layout.colorArray"},
    {"panel_value_out_of_range", [](json& j) { j["layout"]["panelArray"][3] = 40; }, "layout.panelArray[3]"},
    // Every panel kind is written now; a boss too weak to die is refused instead.
    {"boss_without_enough_blood",
     [](json& j) {
         j["layout"]["panelArray"][4] = 13;
         j["layout"]["pStrength"][4] = 3;
         j["goals"]["isBossGame"] = true;
         j["goals"]["totalbloodcount"] = 2;
     },
     "goals.totalbloodcount"},
    {"wall_value_out_of_range", [](json& j) { j["layout"]["subPanelLRArray"][5] = 2; }, "layout.subPanelLRArray[5]"},
    {"piece_value_negative", [](json& j) { j["layout"]["pieceArray"][0] = -1; }, "layout.pieceArray[0]"},
    {"missing_layer_object", [](json& j) { j["layout"]["multiPanelArray"].erase(4); }, "layout.multiPanelArray"},
    {"layer_without_strengths", [](json& j) { j["layout"]["multiPanelArray"][1] = {{"panelArray", {5}}}; },
     "layout.multiPanelArray[1]"},
    {"layer_lists_differ", [](json& j) { j["layout"]["multiPanelArray"][1] = {{"panelArray", {5}}, {"pStrength", {1, 1}}}; },
     "layout.multiPanelArray[1].pStrength"},
    {"missing_weight_entry", [](json& j) { j["layout"]["colorWeight"][2] = json::object(); }, "layout.colorWeight[2]"},
    {"too_many_weights", [](json& j) { j["layout"]["colorWeight"][0] = {{"useWeights", true}, {"weights", std::vector<int>(10, 1)}}; },
     "layout.colorWeight[0].weights"},
    {"unknown_board_type", [](json& j) { j["gameManager"]["boardType"] = 2; }, "gameManager.boardType"},
    {"unknown_manager_value", [](json& j) { j["gameManager"]["boardWidht"] = 3; }, "gameManager.boardWidht"},
    {"unknown_kind_settings", [](json& j) { j["kinds"]["panels"]["GlassPanel"] = json::object(); }, "kinds.panels.GlassPanel"},
    {"kind_setting_of_wrong_type", [](json& j) { j["kinds"]["pieces"]["NormalPiece"]["scorePerCube"] = "many"; },
     "kinds.pieces.NormalPiece.scorePerCube"},
    {"fixed_kind_place_broken",
     [](json& j) { j["kindOrder"]["panels"] = {"BlockPanel", "BasicPanel"}; }, "kindOrder.panels[0]"},
    {"unknown_kind_in_order", [](json& j) { j["kindOrder"]["walls"] = {"BlankSubPanel", "GlassWall"}; }, "kindOrder.walls"},
    {"unknown_goal", [](json& j) { j["goals"]["allowedMovez"] = 3; }, "goals.allowedMovez"},
    {"level_number_missing", [](json& j) { j.erase("level"); }, "level"},
    {"no_normal_piece_skins", [](json& j) { j["kinds"]["pieces"]["NormalPiece"]["skin"] = json::array(); },
     "kinds.pieces.NormalPiece.skin"},
    {"fewer_skins_than_colours", [](json& j) { j["kinds"]["pieces"]["NormalPiece"]["skin"] = {"pieces/candy_red", "pieces/candy_blue", "pieces/candy_green"}; },
     "kinds.pieces.NormalPiece.skin"},
    {"too_many_skins", [](json& j) { j["kinds"]["pieces"]["HorizontalPiece"]["skin"] = std::vector<std::string>(10, "pieces/candy_red"); },
     "kinds.pieces.HorizontalPiece.skin"},
    {"too_many_layers", [](json& j) { j["layout"]["multiPanelArray"][0] = {{"panelArray", std::vector<int>(50000, 0)}, {"pStrength", std::vector<int>(50000, 1)}}; },
     "layout.multiPanelArray[0].panelArray"},
    // Slots 6 and 7 have skins (the egg and the hatched egg); slot 8 has none.
    {"weight_on_a_slot_without_skin", [](json& j) { j["layout"]["colorWeight"][1] = {{"useWeights", true}, {"weights", {0, 0, 0, 0, 0, 0, 0, 0, 3}}}; },
     "layout.colorWeight[1].weights[8]"},
    {"weight_beyond_a_short_skin_list",
     [](json& j) {
         j["kinds"]["pieces"]["NormalPiece"]["skin"] = {"pieces/candy_red", "pieces/candy_blue", "pieces/candy_green",
                                                        "pieces/candy_yellow", "pieces/candy_brown"};
         j["layout"]["colorWeight"][0] = {{"useWeights", true}, {"weights", {1, 1, 1, 1, 1, 2}}};
     },
     "layout.colorWeight[0].weights[5]"},
    {"goal_kind_missing_from_the_order",
     [](json& j) {
         // A level whose order leaves the bomb out (its place taken by a second six-match kind).
         j["kindOrder"]["pieces"] = {"NormalPiece", "HorizontalPiece", "VerticalPiece", "SpecialSix", "SpecialFive", "SpecialSix",
                                     "LollipopPiece_2", "MoveUpMonster", "ConiPiece", "LollipopPiece", "CountDownBoom", "PopPieceOff",
                                     "PopPieceOn", "TreasurePiece"};
         j["goals"]["isCollectSpecialBoom"] = true;
     },
     "goals.isCollectSpecialBoom"},
    {"too_many_goal_cells", [](json& j) { j["goals"]["treasureGoal"] = std::vector<std::vector<int>>(145, {0, 0}); }, "goals.treasureGoal"},
};

} // namespace

class BrokenLevelFile : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenLevelFile, IsRefusedNamingFileAndFieldAndBuildsNothing) {
    const BrokenCase& c = GetParam();
    json level = blankLevel(3, 3);
    c.breakIt(level);
    const std::string path = writeFixture(level.dump(), std::string("broken_") + c.name);

    const game::LevelLoad load = game::readLevelFile(path);
    EXPECT_FALSE(load.level);
    EXPECT_NE(load.error.find(path), std::string::npos) << load.error;
    EXPECT_NE(load.error.find(std::string(c.field) + ":"), std::string::npos) << load.error;

    testing_support::Harness h;
    bool built = true;
    h.engine().registerScene("broken", 50, [&] { built = content::buildLevelScene(path, 1); });
    h.engine().loadSceneNow("broken");
    h.step(3);
    EXPECT_FALSE(built);
    EXPECT_TRUE(h.log().contains(engine::LogLevel::Error, load.error));
    EXPECT_FALSE(game::RunningLevel::gm) << "no board is built from a refused file";
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenLevelFile, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevelFile, NotJsonAndUnreadableFilesAreRefused) {
    EXPECT_NE(game::parseLevelFile("{ not json", "x.json").error.find("'x.json': (file): is not valid JSON"), std::string::npos);
    EXPECT_NE(game::readLevelFile("/nonexistent/7.json").error.find("cannot be read"), std::string::npos);
}

TEST(LevelFile, RefusedLevelGoesBackToTheMap) {
    testing_support::Harness h;
    bool mapBuilt = false;
    h.engine().registerScene("LevelScene", 2, [&] { mapBuilt = true; });
    const std::string path = writeFixture("[]", "not_an_object");
    h.engine().registerScene("bad", 50, [&] { content::buildLevelScene(path, 1); });
    h.engine().loadSceneNow("bad");
    h.step();
    EXPECT_TRUE(mapBuilt);
    EXPECT_EQ(h.engine().activeScene().name, "LevelScene");
}

TEST(LevelFile, FileOfAnotherLevelIsRefused) {
    const std::string path = writeFixture(blankLevel(3, 3).dump(), "level_one");
    testing_support::Harness h;
    h.engine().registerScene("four", 50, [&] { content::buildLevelScene(path, 4); });
    h.engine().loadSceneNow("four");
    EXPECT_TRUE(h.log().contains(engine::LogLevel::Error, "level: says 1, the scene is level 4"));
}

// Boards on which no swap can ever make a run of three are refused; the
// smallest boards that allow one are taken.
TEST(LevelFile, BoardsWithoutAnyPossibleMoveAreRefused) {
    struct Shape {
        int w, h;
        std::vector<int> blocks; // cells holding a block panel
        bool playable;
    };
    const Shape shapes[] = {{3, 1, {}, false}, {1, 3, {}, false}, {2, 2, {}, false}, {2, 5, {}, true},
                            {3, 3, {3, 4, 5}, false}, {4, 1, {}, true}, {3, 2, {}, true}, {3, 3, {0, 2, 6, 8}, true}};
    for (const Shape& s : shapes) {
        json level = blankLevel(s.w, s.h);
        for (int c : s.blocks) level["layout"]["panelArray"][size_t(c)] = testing_support::panelKind("BlockPanel");
        const std::string error = game::parseLevelFile(level.dump(), "shape.json").error;
        SCOPED_TRACE(std::to_string(s.w) + " x " + std::to_string(s.h));
        if (s.playable) EXPECT_EQ(error, "");
        else EXPECT_NE(error.find("layout.panelArray: no swap of two neighbouring cells can ever make a run of three"),
                       std::string::npos) << error;
    }
}

// A board into which no new piece can ever come (a wall on every edge cell
// the pieces enter by, for the level's gravity) is refused; one gap is enough,
// and boards whose pieces appear in place need none.
TEST(LevelFile, ALayoutThatCanNeverBeRefilledIsRefused) {
    struct Case {
        const char* what;
        int gravity;              // UP 0, DOWN 1, LEFT 2, RIGHT 3
        bool horizontal;          // the walls below rows (else left of columns)
        int edge;                 // the row or column of edges walled
        int gap;                  // an edge left open, or -1
        int newPieceMode;         // Appear 0, FallByGravity 1
        bool refused;
    };
    const int w = 5, h = 4;
    const Case cases[] = {
        {"top walled, gravity down", 1, true, h, -1, 1, true},
        {"top walled but one", 1, true, h, 2, 1, false},
        {"bottom walled, gravity up", 0, true, 0, -1, 1, true},
        {"bottom walled, gravity down", 1, true, 0, -1, 1, false},
        {"right walled, gravity left", 2, false, w, -1, 1, true},
        {"left walled, gravity right", 3, false, 0, -1, 1, true},
        {"top walled, pieces appear in place", 1, true, h, -1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json level = blankLevel(w, h);
        level["gameManager"]["currentGravity"] = c.gravity;
        level["gameManager"]["newPieceMode"] = c.newPieceMode;
        const int along = c.horizontal ? w : h;
        for (int i = 0; i < along; ++i) {
            if (i == c.gap) continue;
            const int x = c.horizontal ? i : c.edge, y = c.horizontal ? c.edge : i;
            level["layout"][c.horizontal ? "subPanelTBArray" : "subPanelLRArray"][size_t(y * (w + 1) + x)] =
                testing_support::wallKind("WallSubPanel");
        }
        const std::string error = game::parseLevelFile(level.dump(), "walled.json").error;
        if (c.refused) EXPECT_NE(error.find("no cell could ever be refilled"), std::string::npos) << error;
        else EXPECT_EQ(error, "");
    }
}

TEST(LevelFile, DeeplyNestedFilesAreRefusedBeforeTheyAreWalked) {
    const std::string text = "{\"level\": 1, \"goals\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    const std::string error = game::parseLevelFile(text, "2.json").error;
    EXPECT_NE(error.find("'2.json': (file): is not valid JSON (nested deeper than 64 levels)"), std::string::npos) << error;
}

// A kind still held by a stand-in counts nothing: a goal or a spawn setting
// that needs it is refused, whichever kind it is, and accepted once the kind
// is written.
TEST(LevelFile, GoalsThatNeedAStandInKindAreRefused) {
    const game::KindOrder& order = game::KindCatalog::projectOrder();
    game::WinningConditions goals;
    goals.isGetTypesGame = true;
    goals.isTreasureGame = true;
    goals.isHavePopPiece = true;
    auto standIn = [](const std::string& name) {
        return [name](game::KindFamily, const std::string& kind) { return kind != name; };
    };
    EXPECT_EQ(game::goalKindProblem(goals, order, game::KindCatalog::isBuilt), "") << "every kind is written now";
    EXPECT_EQ(game::goalKindProblem(goals, order, standIn("TreasurePiece")),
              "goals.isTreasureGame: needs the kind TreasurePiece, which is not available yet");
    EXPECT_EQ(game::goalKindProblem(goals, order, standIn("PopPieceOn")),
              "goals.isHavePopPiece: needs the kind PopPieceOn, which is not available yet");
    EXPECT_EQ(game::goalKindProblem(goals, order, standIn("ShadedPanel")), "") << "no goal of this level needs it";
}

// A file read again (a level played again, its goals shown on the map before
// its scene is built) gives what reading it the first time gave; a file
// changed in between (the editor saves over it) is read as it now stands, and
// what one reader does to its copy of the layout reaches no later reader.
TEST(LevelFile, AFileReadAgainIsReadAsItNowStands) {
    json level = blankLevel(3, 3);
    level["goals"]["allowedMoves"] = 12;
    const std::string path = writeFixture(level.dump(), "read_again");
    game::LevelLoad first = game::readLevelFile(path);
    ASSERT_TRUE(first.level) << first.error;
    const std::vector<int> cells = first.level->layout->panelArray;
    first.level->layout->panelArray.assign(cells.size(), 7);

    const game::LevelLoad again = game::readLevelFile(path, 1);
    ASSERT_TRUE(again.level) << again.error;
    EXPECT_EQ(again.level->layout->panelArray, cells) << "the first reader's change stays its own";
    EXPECT_EQ(again.level->goals.value("allowedMoves", 0), 12);
    EXPECT_NE(game::readLevelFile(path, 2).error.find("level: says 1, the scene is level 2"), std::string::npos);

    level["goals"]["allowedMoves"] = 9;
    writeFixture(level.dump(), "read_again");
    const game::LevelLoad changed = game::readLevelFile(path);
    ASSERT_TRUE(changed.level) << changed.error;
    EXPECT_EQ(changed.level->goals.value("allowedMoves", 0), 9);

    writeFixture("{ not json", "read_again");
    EXPECT_NE(game::readLevelFile(path).error.find("is not valid JSON"), std::string::npos);
    writeFixture(level.dump(), "read_again");
    EXPECT_TRUE(game::readLevelFile(path).level) << "a mended file reads again";
}

namespace {

json levelCollecting(int count) {
    json level = blankLevel(3, 3);
    level["goals"]["isGetTypesGame"] = true;
    level["goals"]["numToGet"] = {0, count, 0, 0, 0, 0, 0, 0, 0};
    return level;
}

// Steps the read ahead until it is done; how many it took.
int readAhead(const std::string& path, int levelNumber) {
    int steps = 1;
    while (!game::prepareTargetRows(path, levelNumber) && steps < 10) ++steps;
    return steps;
}

} // namespace

// The goals read ahead of their asking (the map reads the goals of the levels
// its play panel can open while it stands) are those of the file as it stands
// when they are asked for: asked for then, the file is checked no more; a file
// changed since is read again; a refused file's error is logged when asked
// for, not while it is read ahead.
TEST(LevelFile, GoalsReadAheadAreTheFileAsItStandsWhenAsked) {
    testing_support::Harness h;
    const std::string path = writeFixture(levelCollecting(4).dump(), "goals_ahead");
    EXPECT_EQ(readAhead(path, 1), 3) << "the file and its nesting, its JSON, then the checks";
    const long long checked = game::levelFilesChecked();
    EXPECT_EQ(game::targetRowsOfFile(path, 1), game::TargetRows({{1, 1, 4}}));
    EXPECT_EQ(game::levelFilesChecked(), checked) << "the goals read ahead are not read again";
    EXPECT_EQ(readAhead(path, 1), 1) << "kept: only the text is read again";

    writeFixture(levelCollecting(6).dump(), "goals_ahead");
    EXPECT_EQ(game::targetRowsOfFile(path, 1), game::TargetRows({{1, 1, 6}})) << "changed since it was read ahead";

    const struct {
        const char* what;
        std::string text;
        int levelNumber;
        const char* error;
    } refused[] = {
        {"not JSON", "{ not json", 1, "is not valid JSON"},
        {"nested too deep", std::string(100, '[') + std::string(100, ']'), 1, "is not valid JSON (nested deeper than 64 levels)"},
        {"another level's", levelCollecting(4).dump(), 2, "level: says 1, the scene is level 2"},
        {"a broken layout", [] { json l = levelCollecting(4); l["layout"]["panelArray"].erase(0); return l.dump(); }(), 1,
         "layout.panelArray"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        writeFixture(c.text, "goals_ahead");
        h.log().clear();
        readAhead(path, c.levelNumber);
        EXPECT_FALSE(h.log().contains(engine::LogLevel::Error, path)) << "logged while read ahead";
        EXPECT_EQ(game::targetRowsOfFile(path, c.levelNumber), std::nullopt);
        EXPECT_TRUE(h.log().contains(engine::LogLevel::Error, c.error));
        EXPECT_TRUE(h.log().contains(engine::LogLevel::Error, path));
    }
}

// A file read ahead for the scene that reads it next (the play panel's level,
// once the panel stands) is read in three parts and kept as readLevelFile keeps
// it: that scene's read checks nothing, and gets what a read at once gives.
TEST(LevelFile, AFileReadAheadIsKeptForTheSceneThatReadsItNext) {
    json level = levelCollecting(5);
    level["goals"]["allowedMoves"] = 17;
    const std::string path = writeFixture(level.dump(), "file_ahead");
    int steps = 1;
    while (!game::prepareLevelFile(path) && steps < 10) ++steps;
    EXPECT_EQ(steps, 3);
    const long long checked = game::levelFilesChecked();
    const game::LevelLoad load = game::readLevelFile(path, 1);
    EXPECT_EQ(game::levelFilesChecked(), checked);
    ASSERT_TRUE(load.level) << load.error;
    EXPECT_EQ(load.level->goals.value("allowedMoves", 0), 17);
    EXPECT_EQ(load.level->layout->panelArray, game::parseLevelFile(level.dump(), path).level->layout->panelArray);
    EXPECT_TRUE(game::prepareLevelFile(path)) << "kept: done at once";
}
