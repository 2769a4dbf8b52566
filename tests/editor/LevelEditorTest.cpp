// The level editor end to end: opened on a level as --edit opens it, edited
// through its operations, saved and loaded back by the game's loader.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <filesystem>

#include "board/Board.hpp"
#include "board/SubBoardPanel.hpp"
#include "board/VisualizedGrid.hpp"
#include "game_harness/KindNumbers.hpp"
#include "content/scenes/LevelEditorWindow.hpp"
#include "level/WinningConditions.hpp"
#include "platform/core/Engine.hpp"
#include "platform/imgui/HeadlessGui.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Graphics.hpp"
#include "tests/board/BoardTestSupport.hpp"
#include "tests/editor/EditorTestSupport.hpp"

using editor_tests::OpenEditor;
using game::LevelEditor;
using testing_support::panelKind;
using testing_support::wallKind;
using Tool = game::LevelEditor::Tool;

namespace {

// Checks an edit from three sides: the editor's own layout and text, the board the scene builds
// from it, and the saved file as the game's loader reads it. The tests open a shipped level or a
// small fixture and save into a temporary folder, leaving the shipped files alone. A board is
// looked at only after the harness has stepped, because the scene rebuilds during those steps,
// while the editor's state and a saved file can be read at once. The session and the window's
// choices are reached through shared accessors, so a newly opened level takes over the same
// session.
std::string shipped(int n) { return content::levelFilePath(n); }

// A 3 x 3 board whose centre cell carries a jelly, a wall on its left and
// below it and colour weights, so that a test can follow where they go.
std::string markedCentreLevel() {
    nlohmann::json level = board_tests::blankLevel(3, 3);
    // Cells and walls are indexed differently. By the formulas the tests below use on saved files,
    // cell (1, 1) of this 3 x 3 board is entry (3 - 1 - 1) * 3 + 1 = 4, and its walls are entry 1
    // * 4 + 1 = 5.
    const size_t cell = board_tests::cellIndex(level, 1, 1), wall = board_tests::wallIndex(level, 1, 1);
    level["layout"]["panelArray"][cell] = panelKind("JellyPanel");
    level["layout"]["pStrength"][cell] = 1;
    level["layout"]["subPanelLRArray"][wall] = wallKind("WallSubPanel");
    level["layout"]["spLRStrength"][wall] = 1;
    level["layout"]["subPanelTBArray"][wall] = wallKind("WallSubPanel");
    level["layout"]["spTBStrength"][wall] = 1;
    level["layout"]["colorWeight"][cell] = {{"useWeights", true}, {"weights", {0, 5}}};
    return board_tests::writeFixture(level.dump(), "editor_marked_centre");
}

int count(const std::vector<int>& v, int value) { return int(std::count(v.begin(), v.end(), value)); }

} // namespace

// Makes several kinds of edit in a row before one look at the board and one save, so they also
// have to survive each other, the column deletion above all.
TEST(LevelEditor, EditsShowOnTheBoardAndSaveAsTheLevelTheGameLoads) {
    OpenEditor e(shipped(3));
    ASSERT_TRUE(e.opened) << e.editor().message();
    LevelEditor& ed = e.editor();
    // The coordinates below rely on this width: column 9 is the rightmost one, x = 8, so deleting
    // it moves none of the edited cells.
    ASSERT_EQ(ed.width(), 9);
    const int jelly = panelKind("JellyPanel"), lock = panelKind("LockedPanel"), wall = wallKind("WallSubPanel");

    ASSERT_TRUE(ed.set(Tool::Panel, 4, 4, jelly)) << ed.message();
    ASSERT_TRUE(ed.set(Tool::WallLeft, 4, 4, wall)) << ed.message();
    ASSERT_TRUE(ed.addLayer(2, 2, lock)) << ed.message();
    // Read before the turn, because the expected colour in the saved file is worked out from it.
    const int colour = ed.layout().colorArray[size_t(ed.cellEntry(0, 0))];
    ASSERT_TRUE(ed.rotate(Tool::Colour, 0, 0, -1)) << ed.message();
    ASSERT_TRUE(ed.setWeights(6, 6, true, {0, 3, 1, 0, 0})) << ed.message();
    EXPECT_FALSE(ed.setWeights(6, 6, true, {0, -1})) << "weights are never negative";
    ASSERT_TRUE(ed.deleteColumn(9)) << ed.message();
    EXPECT_TRUE(ed.unsaved());

    // The scene rebuilds from the edited level and shows the edits.
    e.h.step(3);
    // Asked for after the steps, so that it is the manager of the rebuilt board.
    game::GameManager* gm = e.board();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->boardWidth, 8);
    EXPECT_EQ(board_tests::topKind(gm, 4, 4), "JellyPanel");
    EXPECT_EQ(board_tests::topKind(gm, 2, 2), "LockedPanel");
    // The last argument picks the wall: 0 is the one on the cell's left, 1 the diagonal one of a
    // hexagon board.
    EXPECT_NE(gm->subPanelH(4, 4, 0)->subPanel, nullptr) << "the wall left of (4, 4) stands";

    ASSERT_TRUE(ed.save(e.saves.path())) << ed.message();
    EXPECT_FALSE(ed.unsaved());
    const game::LevelLoad back = game::readLevelFile(e.saved().string());
    ASSERT_TRUE(back.level) << back.error;
    const game::BoardLayout& L = *back.level->layout;
    EXPECT_EQ(back.level->gameManager["boardWidth"], 8);
    const int w = 8, h = 9;
    // Cell arrays start with the top row while y counts up from the bottom: (4, 4) on this 8 x 9
    // board is entry (9 - 1 - 4) * 8 + 4 = 36.
    auto cell = [&](int x, int y) { return size_t((h - 1 - y) * w + x); };
    EXPECT_EQ(L.panelArray[cell(4, 4)], jelly);
    // Wall arrays start with the bottom row and hold one more entry per row than there are cells,
    // so the wall of (4, 4) is entry 4 * 9 + 4 = 40.
    EXPECT_EQ(L.subPanelLRArray[size_t(4 * (w + 1) + 4)], wall);
    EXPECT_EQ(L.spLRStrength[size_t(4 * (w + 1) + 4)], 1) << "a wall gets its kind's default strength";
    EXPECT_EQ(L.multiPanelArray[cell(2, 2)].panelArray, std::vector<int>{lock});
    // Turning back by one goes round through 0: with five colours 3 becomes 2, and 0 becomes 5.
    EXPECT_EQ(L.colorArray[cell(0, 0)], colour == 0 ? ed.colours() : colour - 1);
    EXPECT_TRUE(L.colorWeight[cell(6, 6)].useWeights);
    // Zeros at the end are dropped on the way to the file, so five weights come back as three. The
    // leading 0 stays, since a weight's position tells which colour it is for. The refused
    // negative weight has left no trace either.
    EXPECT_EQ(L.colorWeight[cell(6, 6)].weights, (std::vector<int>{0, 3, 1}));
    EXPECT_EQ(L.panelArray.size(), size_t(w * h));
    // Walls also close the far sides of the board, hence 9 * 10 = 90 entries for 72 cells.
    EXPECT_EQ(L.subPanelTBArray.size(), size_t((w + 1) * (h + 1)));
    // Nothing but the level file is left in the folder.
    int files = 0;
    for (const auto& f : std::filesystem::directory_iterator(e.saves.path())) files += 1, (void)f;
    EXPECT_EQ(files, 1);
}

// Follows one marked cell through each edit that changes the board's size. Cell and wall arrays
// have different row lengths and run in opposite vertical directions, so an edit that treats them
// alike would leave the walls beside the wrong cell.
TEST(LevelEditor, RowAndColumnEditsCarryTheWallsAndWeightsWithTheirCells) {
    struct Case {
        const char* what;
        bool (*edit)(LevelEditor&);
        int w, h, x, y; // the board after the edit and where the centre cell went
    };
    // Rows are numbered from 1 at the top, but y counts from 0 at the bottom. Deleting row 1
    // therefore leaves the centre at y = 1, and deleting row 3 brings it down to y = 0. Columns
    // run the same way as x, so deleting column 1 moves the centre to x = 0.
    const Case cases[] = {
        {"delete the top row", [](LevelEditor& e) { return e.deleteRow(1); }, 3, 2, 1, 1},
        {"delete the bottom row", [](LevelEditor& e) { return e.deleteRow(3); }, 3, 2, 1, 0},
        {"delete the left column", [](LevelEditor& e) { return e.deleteColumn(1); }, 2, 3, 0, 1},
        {"delete the right column", [](LevelEditor& e) { return e.deleteColumn(3); }, 2, 3, 1, 1},
        {"frame with border rows", [](LevelEditor& e) { return e.frameRows(); }, 3, 5, 1, 2},
        {"frame with border columns", [](LevelEditor& e) { return e.frameColumns(); }, 5, 3, 2, 1},
    };
    // One fixture serves all the cases: saves go to another folder, so each case opens the
    // unedited level again.
    const std::string path = markedCentreLevel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenEditor e(path);
        ASSERT_TRUE(e.opened) << e.editor().message();
        LevelEditor& ed = e.editor();
        ASSERT_TRUE(c.edit(ed)) << ed.message();
        ASSERT_TRUE(ed.save(e.saves.path())) << ed.message();
        const game::LevelLoad back = game::readLevelFile(e.saved().string());
        ASSERT_TRUE(back.level) << back.error;
        const game::BoardLayout& L = *back.level->layout;
        EXPECT_EQ(back.level->gameManager["boardWidth"], c.w);
        EXPECT_EQ(back.level->gameManager["boardHeight"], c.h);
        // With border rows added the board is 3 x 5 and the centre is at (1, 2): cell (5 - 1 - 2)
        // * 3 + 1 = 7 and wall 2 * 4 + 1 = 9, where they were 4 and 5 before.
        const size_t cell = size_t((c.h - 1 - c.y) * c.w + c.x), wall = size_t(c.y * (c.w + 1) + c.x);
        EXPECT_EQ(L.panelArray[cell], panelKind("JellyPanel"));
        EXPECT_TRUE(L.colorWeight[cell].useWeights);
        // Exactly one such wall shows that it was moved, not copied to the new place with the old
        // one left standing.
        EXPECT_EQ(count(L.subPanelLRArray, wallKind("WallSubPanel")), 1);
        EXPECT_EQ(L.subPanelLRArray[wall], wallKind("WallSubPanel")) << "the wall left of the cell went with it";
        EXPECT_EQ(L.subPanelTBArray[wall], wallKind("WallSubPanel")) << "the wall below the cell went with it";
        // Framing the rows makes 15 cells, of which 15 - 9 = 6 are border. A deletion leaves 6
        // cells in all and must add no border.
        EXPECT_EQ(count(L.panelArray, panelKind("BlockPanel")), c.w * c.h > 9 ? c.w * c.h - 9 : 0) << "border cells only where added";
    }
}

// Tries one bad edit after another on the same editor. Since none may change anything, a single
// copy of the text taken beforehand serves as the reference for them all.
TEST(LevelEditor, BadEditsAreRefusedWithAMessageAndChangeNothing) {
    OpenEditor e(markedCentreLevel());
    ASSERT_TRUE(e.opened) << e.editor().message();
    LevelEditor& ed = e.editor();
    ASSERT_TRUE(ed.hasKinds());
    // The count is one past the last valid index, which makes it the smallest panel kind that has
    // to be refused.
    const int panels = int(ed.order().panels.size());
    struct Case {
        const char* what;
        // A std::function, because the edits capture the editor and the panel count by reference;
        // a plain function pointer could not hold them.
        std::function<bool()> edit;
    };
    const Case cases[] = {
        {"a panel kind past the list", [&] { return ed.set(Tool::Panel, 0, 0, panels); }},
        {"a negative piece kind", [&] { return ed.set(Tool::Piece, 0, 0, -1); }},
        {"a colour past the active colours", [&] { return ed.set(Tool::Colour, 0, 0, ed.colours() + 1); }},
        {"a cell off the board", [&] { return ed.set(Tool::Panel, 3, 0, 0); }},
        {"a diagonal wall on a square board", [&] { return ed.set(Tool::WallAlt, 0, 0, 1); }},
        {"turning layers of a cell without any", [&] { return ed.rotate(Tool::Layer, 0, 0, 1); }},
        {"taking a layer off a cell without any", [&] { return ed.removeLayer(0, 0); }},
        {"a strength past 100", [&] { return ed.setStrength(0, 0, 101); }},
        {"a row that is not there", [&] { return ed.deleteRow(4); }},
        {"column 0", [&] { return ed.deleteColumn(0); }},
        {"the board's width as a value", [&] { return ed.setValue("gameManager", "boardWidth", 5); }},
        {"a move limit the loader refuses", [&] { return ed.setValue("goals", "allowedMoves", -5); }},
        {"a goal value the game does not know", [&] { return ed.setValue("goals", "noSuchGoal", 1); }},
        {"a name that is not UTF-8 text", [&] { return ed.setValue("goals", "a\x8dlowedMoves", 25); }},
        {"a board value out of range", [&] { return ed.setValue("gameManager", "NumOfActiveType", 40); }},
        {"a section that is not there", [&] { return ed.setValue("layout", "panelArray", 1); }},
        {"a fifth target row for the HUD",
         [&] { return ed.setValues("goals", {{"isGetTypesGame", true}, {"numToGet", {1, 1, 1, 1, 1, 0, 0, 0, 0}}}); }},
        {"a target row past four, by a goal switch",
         [&] { return ed.setValues("goals", {{"isGetTypesGame", true}, {"numToGet", {1, 1, 1, 1, 0, 0, 0, 0, 0}}, {"isBossGame", true}}); }},
    };
    const std::string before = ed.text();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(c.edit());
        EXPECT_NE(ed.message().find("Refused"), std::string::npos) << ed.message();
        EXPECT_EQ(ed.text(), before);
        // The text alone would not reveal an edit that was made and then undone; the revision
        // still being 0 shows that none was counted.
        EXPECT_EQ(ed.revision(), 0);
    }
    // A board grows to the loader's limit and no further; one row is kept.
    OpenEditor tall(board_tests::writeFixture(board_tests::blankLevel(3, 11).dump(), "editor_tall"));
    // Both objects reach the editor through the one session, so the checks on the first level have
    // to be finished before this one is opened.
    ASSERT_TRUE(tall.opened);
    EXPECT_FALSE(tall.editor().frameRows()) << "13 rows";
    OpenEditor flat(board_tests::writeFixture(board_tests::blankLevel(4, 2).dump(), "editor_flat"));
    ASSERT_TRUE(flat.opened) << flat.editor().message();
    // The first deletion takes the board from two rows to one, and the second would leave none.
    EXPECT_TRUE(flat.editor().deleteRow(1)) << flat.editor().message();
    EXPECT_FALSE(flat.editor().deleteRow(1));
    EXPECT_EQ(flat.editor().height(), 1);
}

// A typed value is refused when the level would no longer load, also where
// the loader names another entry than the one typed: the goals' colours, a goal
// kind the board has nothing of, the guided level's own check.
TEST(LevelEditor, ATypedValueThatBreaksTheLevelElsewhereIsRefused) {
    OpenEditor e(shipped(1));
    ASSERT_TRUE(e.opened) << e.editor().message();
    LevelEditor& ed = e.editor();
    // The level has to start without a problem, or the checks for an empty problem after each
    // refusal would prove nothing.
    ASSERT_EQ(ed.problem(), "");
    struct Case {
        const char* section;
        const char* name;
        nlohmann::json value;
    };
    const Case cases[] = {
        {"gameManager", "NumOfActiveType", 1}, // the goals count colour 1
        {"goals", "isBossGame", true},
        {"goals", "isClearShadedGame", true},
        {"goals", "isChristmasTreeGame", true},
    };
    const std::string before = ed.text();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "." + c.name);
        EXPECT_FALSE(ed.setValue(c.section, c.name, c.value));
        // A longer match than the plain "Refused" of the test above: the message has to go on with
        // the words about the level file.
        EXPECT_NE(ed.message().find("Refused: level file"), std::string::npos) << ed.message();
        EXPECT_EQ(ed.text(), before);
        // The first case tries to bring this number down to 1, so it must not stick when the goals
        // turn out not to fit it.
        EXPECT_EQ(ed.colours(), 5);
        EXPECT_EQ(ed.problem(), "");
    }
    ASSERT_TRUE(ed.setValue("goals", "allowedMoves", 20)) << ed.message();
    // After four refusals a good value is still accepted, and the resulting text goes through the
    // loader's parser.
    EXPECT_TRUE(game::parseLevelFile(ed.text(), "1.json").level);
}

// Changes goals and board values singly and as a group, with one refused group in between, and
// then reads all of them from the saved file.
TEST(LevelEditor, GoalsAndLimitsAreEditedAndSaved) {
    OpenEditor e(shipped(3));
    ASSERT_TRUE(e.opened);
    LevelEditor& ed = e.editor();
    ASSERT_TRUE(ed.setValue("goals", "allowedMoves", 31)) << ed.message();
    ASSERT_TRUE(ed.setValue("goals", "scoreToReach", 4200)) << ed.message();
    ASSERT_TRUE(ed.setValue("gameManager", "NumOfActiveType", 4)) << ed.message();
    // A move level made a time level in one edit; a time the loader refuses changes nothing.
    const std::string before = ed.text();
    // A group is taken whole or not at all: with a time of 0 the two switches, which are fine in
    // themselves, must not be applied either.
    EXPECT_FALSE(ed.setValues("goals", {{"isTimerGame", true}, {"isMaxMovesGame", false}, {"TimeGiven", 0}}));
    EXPECT_EQ(ed.text(), before);
    ASSERT_TRUE(ed.setValues("goals", {{"isTimerGame", true}, {"isMaxMovesGame", false}, {"TimeGiven", 90}})) << ed.message();
    ASSERT_TRUE(ed.save(e.saves.path())) << ed.message();
    const game::LevelLoad back = game::readLevelFile(e.saved().string());
    ASSERT_TRUE(back.level) << back.error;
    // The edits made before the refused group have to be in the file as well.
    EXPECT_EQ(back.level->goals["allowedMoves"], 31);
    EXPECT_EQ(back.level->goals["scoreToReach"], 4200);
    EXPECT_EQ(back.level->gameManager["NumOfActiveType"], 4);
    EXPECT_EQ(back.level->goals["isTimerGame"], true);
    EXPECT_EQ(back.level->goals["isMaxMovesGame"], false);
    EXPECT_EQ(back.level->goals["TimeGiven"], 90);
    EXPECT_EQ(ed.colours(), 4) << "the colour edits now turn over four colours";
}

// Makes a save fail in two ways, first while writing and then because the level would not load,
// and compares the file on disk byte for byte with the last good save each time.
TEST(LevelEditor, ASaveThatFailsLeavesTheOldFileWhole) {
    OpenEditor e(shipped(3));
    ASSERT_TRUE(e.opened);
    LevelEditor& ed = e.editor();
    // This first save puts a good file in place, which the failing ones below could damage.
    ASSERT_TRUE(ed.save(e.saves.path()));
    const std::string old = editor_tests::readFile(e.saved());
    // The level now differs from the file, so unchanged bytes later on mean that the failed save
    // did not get through.
    ASSERT_TRUE(ed.set(Tool::Panel, 4, 4, panelKind("JellyPanel")));

    // The disk refuses the write half-way (a file-size limit the save runs into).
    {
        struct rlimit was {};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &was), 0);
        // Writing past the limit raises SIGXFSZ, which by default ends the process. With the
        // signal ignored, the write fails with an error that the save can report.
        const auto previous = signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = was;
        // Only the soft limit is lowered. An ordinary process cannot raise its hard limit again,
        // so changing that one would leave the rest of the run restricted.
        small.rlim_cur = 512;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        // The result is kept and checked only after the limit is lifted, so that a test report
        // written to a file does not run into the limit too.
        const bool saved = ed.save(e.saves.path());
        // The limit goes back before the signal handling does; the other way round, a write in
        // between could still end the process.
        setrlimit(RLIMIT_FSIZE, &was);
        signal(SIGXFSZ, previous);
        EXPECT_FALSE(saved);
    }
    EXPECT_NE(ed.message().find("Not saved"), std::string::npos) << ed.message();
    EXPECT_TRUE(ed.unsaved());
    EXPECT_EQ(editor_tests::readFile(e.saved()), old);
    int files = 0;
    for (const auto& f : std::filesystem::directory_iterator(e.saves.path())) files += 1, (void)f;
    EXPECT_EQ(files, 1) << "no half-written temporary file is left";

    // A level the loader would refuse is not saved at all: one portal alone.
    ASSERT_TRUE(ed.set(Tool::Panel, 0, 0, panelKind("PortalA"))) << ed.message();
    // Placing the portal was accepted although the level no longer loads, since a pair can only be
    // placed one half at a time. The fault is reported by problem(), and it is saving and playing
    // that are refused.
    EXPECT_NE(ed.problem(), "");
    EXPECT_FALSE(ed.save(e.saves.path()));
    EXPECT_EQ(editor_tests::readFile(e.saved()), old);
    EXPECT_FALSE(content::LevelEditorSession::get().playTest()) << "nor played";
}

// The unsaved mark says whether the level differs from its file: an edit
// put back by hand clears it, and a save of what the file holds keeps it off.
TEST(LevelEditor, TheUnsavedMarkComparesWithTheSavedFile) {
    OpenEditor e(shipped(3));
    ASSERT_TRUE(e.opened);
    LevelEditor& ed = e.editor();
    const int jelly = panelKind("JellyPanel"), basic = panelKind("BasicPanel");
    // Putting the cell back by hand below restores the file's state only if the cell holds this
    // kind to begin with.
    ASSERT_EQ(ed.layout().panelArray[size_t(ed.cellEntry(4, 4))], basic);
    EXPECT_FALSE(ed.unsaved());
    ASSERT_TRUE(ed.set(Tool::Panel, 4, 4, jelly));
    EXPECT_TRUE(ed.unsaved());
    ASSERT_TRUE(ed.set(Tool::Panel, 4, 4, basic));
    EXPECT_FALSE(ed.unsaved()) << "the cell is back as the file has it";
    // A turn forward and a turn back cancel out for whatever colour the cell holds, also where the
    // numbers go round, so the starting colour need not be known.
    ASSERT_TRUE(ed.rotate(Tool::Colour, 4, 4, 1));
    EXPECT_TRUE(ed.unsaved());
    ASSERT_TRUE(ed.rotate(Tool::Colour, 4, 4, -1));
    EXPECT_FALSE(ed.unsaved());
    ASSERT_TRUE(ed.set(Tool::Panel, 4, 4, jelly));
    ASSERT_TRUE(ed.save(e.saves.path()));
    EXPECT_FALSE(ed.unsaved());
    ASSERT_TRUE(ed.set(Tool::Panel, 4, 4, basic));
    EXPECT_TRUE(ed.unsaved()) << "compared with the file as saved, not as opened";
}

// Edits kept apart when the editor closed are offered when the level is
// opened again; taken, they show as unsaved, and a save makes them the file's
// and removes the kept copy.
TEST(LevelEditor, KeptEditsAreOfferedWhenTheLevelIsOpenedAgain) {
    const int jelly = panelKind("JellyPanel");
    std::string kept;
    {
        // The block ends the first editor together with its temporary data folder; only the text
        // of the kept copy is carried out of it.
        OpenEditor e(shipped(3));
        ASSERT_TRUE(e.opened);
        EXPECT_FALSE(content::LevelEditorSession::get().keptEditsOffered());
        ASSERT_TRUE(e.editor().set(Tool::Panel, 0, 0, jelly));
        content::LevelEditorSession::get().keepUnsaved();
        kept = editor_tests::readFile(e.data.path() / "editor" / "3.unsaved.json");
        ASSERT_FALSE(kept.empty());
    }
    // The next run on the same data folder.
    OpenEditor e(shipped(3));
    ASSERT_TRUE(e.opened);
    content::LevelEditorSession& s = content::LevelEditorSession::get();
    // The second editor has a new, empty data folder, so there is nothing to offer yet. The kept
    // copy is put there by hand to stand for a folder that outlived the first run.
    EXPECT_FALSE(s.keptEditsOffered());
    const std::filesystem::path keptFile = e.data.path() / "editor" / "3.unsaved.json";
    std::filesystem::create_directories(keptFile.parent_path());
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // level is opened again.
    std::ofstream(keptFile) << kept;
    // Kept edits are looked for when a level is opened, so the session opens it a second time;
    // loading the scene and stepping then repeat what OpenEditor does.
    ASSERT_TRUE(s.open(shipped(3), e.saves.path()));
    e.h.engine().loadSceneNow(content::kLevelEditorScene);
    e.h.step();
    ASSERT_TRUE(s.keptEditsOffered());
    EXPECT_NE(e.editor().layout().panelArray[size_t(e.editor().cellEntry(0, 0))], jelly) << "not taken until asked";
    ASSERT_TRUE(s.takeKeptEdits()) << e.editor().message();
    EXPECT_FALSE(s.keptEditsOffered());
    EXPECT_EQ(e.editor().layout().panelArray[size_t(e.editor().cellEntry(0, 0))], jelly);
    EXPECT_TRUE(e.editor().unsaved());
    e.h.step(2); // the board of the taken edits is laid out and checked
    // The session saves into the folder it was given at opening, which is where saved() looks.
    ASSERT_TRUE(s.save()) << e.editor().message();
    EXPECT_FALSE(std::filesystem::exists(keptFile)) << "the save supersedes the kept copy";
    EXPECT_EQ(game::readLevelFile(e.saved().string()).level->layout->panelArray[size_t(e.editor().cellEntry(0, 0))], jelly);
}

// Edits kept at a close that the loader refuses (one portal still without
// its pair) cannot be taken: opening the level says so and where they are,
// and leaves them there.
TEST(LevelEditor, KeptEditsThatDoNotLoadAreNamedAndLeftInPlace) {
    OpenEditor e(shipped(3));
    ASSERT_TRUE(e.opened);
    ASSERT_TRUE(e.editor().set(Tool::Panel, 0, 0, panelKind("PortalA")));
    content::LevelEditorSession& s = content::LevelEditorSession::get();
    // Unlike a save, keeping the edits does not ask whether the level loads, so half-finished work
    // is written too.
    s.keepUnsaved();
    const std::filesystem::path keptFile = e.data.path() / "editor" / "3.unsaved.json";
    const std::string kept = editor_tests::readFile(keptFile);
    ASSERT_FALSE(kept.empty());
    // Opening still succeeds, because the shipped level itself is sound; only the kept copy is
    // turned down, and the editor's message has to carry that news.
    ASSERT_TRUE(s.open(shipped(3), e.saves.path()));
    EXPECT_FALSE(s.keptEditsOffered());
    const std::string& said = e.editor().message();
    EXPECT_NE(said.find("do not load"), std::string::npos) << said;
    EXPECT_NE(said.find("portal"), std::string::npos) << said;
    EXPECT_NE(said.find("3.unsaved.json"), std::string::npos) << said;
    EXPECT_EQ(editor_tests::readFile(keptFile), kept);
}

// Goes from the editor into the level and back with an edit that is not saved at any point, so the
// edit has to live on in the session while the scenes change.
TEST(LevelEditor, PlayTestOpensTheEditedLevelAndComesBackToTheEditor) {
    OpenEditor e(shipped(3));
    ASSERT_TRUE(e.opened);
    LevelEditor& ed = e.editor();
    ASSERT_TRUE(ed.set(Tool::Panel, 4, 4, panelKind("JellyPanel")));
    e.h.step(2);
    ASSERT_TRUE(content::LevelEditorSession::get().playTest()) << ed.message();
    // The scene change is carried out during the steps, so the active scene is asked for only
    // afterwards.
    e.h.step(2);
    EXPECT_EQ(e.h.engine().activeScene().name, "3");
    ASSERT_NE(game::WinningConditions::running.get(), nullptr) << "a level with its goals and HUD";
    EXPECT_EQ(board_tests::topKind(e.board(), 4, 4), "JellyPanel") << "the edited level, not the shipped file";
    EXPECT_TRUE(ed.unsaved()) << "play-testing saves nothing";

    // Leaving the level (the pause menu's exit, the end panels) goes back to the editor.
    e.h.engine().loadScene("LevelScene");
    e.h.step(2);
    EXPECT_NE(e.h.engine().find("LevelEditorWindow"), nullptr);
    // The goals belong to the level being played and must be gone once the editor is back.
    EXPECT_EQ(game::WinningConditions::running.get(), nullptr);
    EXPECT_FALSE(content::LevelEditorSession::get().playing());

    // Closed without saving, the edits are kept in the data folder.
    content::LevelEditorSession::get().keepUnsaved();
    EXPECT_TRUE(e.h.log().contains("closed with changes not saved"));
    const game::LevelLoad kept = game::readLevelFile((e.data.path() / "editor" / "3.unsaved.json").string());
    ASSERT_TRUE(kept.level) << kept.error;
    // The kept copy has the size of the level in the editor, so the editor's own index for the
    // cell can be used on it.
    EXPECT_EQ(kept.level->layout->panelArray[size_t(ed.cellEntry(4, 4))], panelKind("JellyPanel"));
}

// Checks the outline by counting and measuring instead of by pixels. It does so on a square and on
// a hexagon level, because the two place their cells differently.
TEST(LevelEditor, TheOutlineFitsTheBoardOnSquareAndHexagonLevels) {
    // Stands in for the real drawing and only counts the calls, so the outline can be checked
    // without a renderer.
    struct Recorder : game::GuideDraw {
        int lines = 0, boxes = 0;
        void line(engine::Vec3, engine::Vec3, engine::Color) override { ++lines; }
        void wireBox(engine::Vec3, engine::Vec3, engine::Color) override { ++boxes; }
    };
    for (int n : {3, 76}) {
        SCOPED_TRACE("level " + std::to_string(n));
        OpenEditor e(shipped(n));
        ASSERT_TRUE(e.opened);
        game::GameManager* gm = e.board();
        ASSERT_NE(gm, nullptr);
        auto* grid = gm->getComponent<game::VisualizedGrid>();
        ASSERT_NE(grid, nullptr);
        Recorder r;
        grid->OnDrawGizmos(r);
        EXPECT_EQ(r.lines, 8) << "two marks at each corner";
        // Level 3 has 9 x 9 cells, so 81 boxes are expected there.
        EXPECT_EQ(r.boxes, gm->boardWidth * gm->boardHeight) << "one box per cell";
        for (int x = 0; x < gm->boardWidth; ++x)
            for (int y = 0; y < gm->boardHeight; ++y) {
                // The grid works out a cell's centre by itself, while the board holds the position
                // of the real cell. The two may differ only by rounding; depth is not compared.
                const engine::Vec3 c = (*grid)(x, y), b = gm->board(x, y)->position;
                EXPECT_NEAR(c.x, b.x, 1e-4) << x << "," << y;
                EXPECT_NEAR(c.y, b.y, 1e-4) << x << "," << y;
            }
    }
}

// Works the editor as a user does, through the window's buttons and a click on the board, and
// checks the same results as the tests that call the editor directly.
TEST(LevelEditor, TheWindowsButtonsAndBoardClicksEditAndSave) {
    OpenEditor e(shipped(3));
    ASSERT_TRUE(e.opened);
    engine::HeadlessGui gui;
    ASSERT_TRUE(gui.ok());
    e.h.step(2);
    LevelEditor& ed = e.editor();

    ASSERT_TRUE(gui.press("Delete row")) << "the window shows its operations";
    // A press is played out over several frames, so nothing has happened until they have run; the
    // two extra steps give the scene time to rebuild.
    e.h.step(engine::HeadlessGui::kPressFrames + 2);
    EXPECT_EQ(ed.height(), 8) << ed.message();

    // A click on a cell of the board sets the chosen tool's value there.
    content::EditorChoices::get().tool = Tool::Panel;
    // Tool and value are set directly in the window's choices, which leaves the click itself as
    // the thing being tested.
    content::EditorChoices::get().value = panelKind("JellyPanel");
    game::GameManager* gm = e.board();
    ASSERT_NE(gm, nullptr);
    const engine::Vec3 s = engine::Camera::main()->worldToScreenPoint(gm->board(5, 3)->position);
    // Screen points count y up from the bottom and the gui counts it down from the top, so y is
    // flipped: a point 100 above the bottom edge is clicked at the reference height less 100.
    gui.clickAt({s.x, float(engine::kReferenceHeight) - s.y});
    e.h.step(engine::HeadlessGui::kPressFrames + 2);
    EXPECT_EQ(ed.layout().panelArray[size_t(ed.cellEntry(5, 3))], panelKind("JellyPanel")) << ed.message();
    EXPECT_EQ(board_tests::topKind(e.board(), 5, 3), "JellyPanel") << "the board shows it";

    ASSERT_TRUE(gui.press("Save"));
    e.h.step(engine::HeadlessGui::kPressFrames);
    const game::LevelLoad back = game::readLevelFile(e.saved().string());
    ASSERT_TRUE(back.level) << back.error;
    EXPECT_EQ(back.level->gameManager["boardHeight"], 8);
    // The board is 8 rows high after the deletion, so cell (5, 3) is entry (8 - 1 - 3) * 9 + 5 =
    // 41.
    EXPECT_EQ(back.level->layout->panelArray[size_t((8 - 1 - 3) * 9 + 5)], panelKind("JellyPanel"));
}

// Edits a hexagon level in the ways that differ from a square one, then looks for the outline in
// the rendered picture.
TEST(LevelEditor, AHexagonLevelInTheEditorShowsItsOutlineOverTheBoard) {
    OpenEditor e(shipped(76));
    ASSERT_TRUE(e.opened);
    // The software renderer draws into memory, which is what lets the picture be read back pixel
    // by pixel.
    engine::Graphics::init(e.h.engine(), engine::BackendKind::Software);
    engine::HeadlessGui gui;
    LevelEditor& ed = e.editor();
    // The diagonal wall set below is refused on a square board, so the level has to be a hexagon
    // one.
    ASSERT_TRUE(ed.hexagon());
    ASSERT_TRUE(ed.frameColumns()) << ed.message();
    ASSERT_TRUE(ed.frameRows()) << ed.message();
    ASSERT_TRUE(ed.shapeBorders()) << ed.message();
    ASSERT_TRUE(ed.set(Tool::WallAlt, 3, 3, wallKind("WallSubPanel"))) << ed.message();
    e.h.step(4);
    game::GameManager* gm = e.board();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->boardWidth, 10);
    EXPECT_EQ(gm->boardHeight, 11);
    EXPECT_EQ(board_tests::topKind(gm, 0, 0), "BlockPanel");
    EXPECT_NE(gm->subPanelH(3, 3, 1)->subPanel, nullptr) << "the diagonal wall stands";
    int walls = 0;
    // Both loops run one past the last cell, because the walls on the far sides have places of
    // their own: 11 x 12 places on this 10 x 11 board.
    for (int x = 0; x <= gm->boardWidth; ++x)
        for (int y = 0; y <= gm->boardHeight; ++y) {
            walls += gm->subPanelV(x, y)->subPanel ? 1 : 0;
            for (int k = 0; k < 2; ++k) walls += gm->subPanelH(x, y, k)->subPanel ? 1 : 0;
        }
    // Framing and shaping the borders must not have put up walls of their own.
    EXPECT_EQ(walls, 1) << "only the wall the edit set";

    const auto dir = std::filesystem::temp_directory_path() / "editor_screens";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(engine::Graphics::get().saveScreenshot((dir / "editor_level_76.png").string()));
    // The green box of a cell is drawn on the cell's left edge.
    const auto frame = engine::Graphics::get().readPixels();
    ASSERT_TRUE(frame);
    engine::Camera* cam = engine::Camera::main();
    // A hexagon cell is narrower than its size, so its left edge lies half of this width from the
    // centre: with a size of 1 that is 0.4325.
    const float side = gm->size * 0.865f;
    int greenNear = 0;
    for (auto [x, y] : {std::pair{4, 5}, std::pair{5, 6}, std::pair{6, 3}}) {
        const engine::Vec3 c = gm->board(x, y)->position;
        const engine::Vec3 s = cam->worldToScreenPoint({c.x - side / 2, c.y, c.z});
        bool found = false;
        // The edge may land a pixel or two away through rounding, so five neighbouring pixels are
        // tried and the first green one is enough.
        for (int dx = -2; dx <= 2 && !found; ++dx) {
            const uint32_t p = frame->pixel(int(s.x) + dx, engine::kReferenceHeight - int(s.y));
            // Red is in the top byte, green in the next and blue in the third. Pure green passes,
            // while white fails because its red and blue are high as well.
            found = ((p >> 16) & 0xFF) > 180 && (p >> 24) < 120 && ((p >> 8) & 0xFF) < 120;
        }
        greenNear += found ? 1 : 0;
    }
    EXPECT_EQ(greenNear, 3) << "the outline sits on the board's cells";
    ASSERT_NE(gui.find("Save"), nullptr) << "the editor window is up";
    engine::Graphics::shutdown();
}

// The outline lies under the walls being edited: on a cell edge that has a
// wall the wall is drawn, on one without the green cell box; the chosen
// cell's mark keeps inside the cell, clear of its walls.
TEST(LevelEditor, TheOutlineLiesUnderTheWalls) {
    OpenEditor e(shipped(3));
    ASSERT_TRUE(e.opened);
    engine::Graphics::init(e.h.engine(), engine::BackendKind::Software);
    engine::HeadlessGui gui;
    ASSERT_TRUE(e.editor().set(Tool::WallLeft, 4, 4, wallKind("WallSubPanel"))) << e.editor().message();
    // The walled cell is also the chosen one, so its mark is drawn too and would be counted as
    // green if it reached the wall.
    content::EditorChoices::get().x = 4, content::EditorChoices::get().y = 4;
    e.h.step(4);
    game::GameManager* gm = e.board();
    ASSERT_NE(gm, nullptr);
    const auto frame = engine::Graphics::get().readPixels();
    ASSERT_TRUE(frame);
    engine::Camera* cam = engine::Camera::main();
    // Green, as the outline draws it, within a pixel or two of a cell's left edge, half way up.
    auto greenOnLeftEdge = [&](int x, int y) {
        const engine::Vec3 c = gm->board(x, y)->position;
        // On a square board a cell is as wide as its size, so the left edge is half of that from
        // the centre.
        const engine::Vec3 s = cam->worldToScreenPoint({c.x - gm->size / 2, c.y, c.z});
        int green = 0;
        // All five pixels are counted, because for the walled edge a single green one is already
        // too many.
        for (int dx = -2; dx <= 2; ++dx) {
            const uint32_t p = frame->pixel(int(s.x) + dx, engine::kReferenceHeight - int(s.y));
            const int r = int(p >> 24), g = int((p >> 16) & 0xFF), b = int((p >> 8) & 0xFF);
            green += g > 180 && r < 120 && b < 120 ? 1 : 0;
        }
        return green;
    };
    // This edge shows that the search does find green where the outline is visible; without it,
    // the zero for the walled edge could simply mean looking in the wrong place.
    EXPECT_GT(greenOnLeftEdge(6, 4), 0) << "an edge without a wall shows the outline";
    EXPECT_EQ(greenOnLeftEdge(4, 4), 0) << "the wall covers the outline";
    engine::Graphics::shutdown();
}
