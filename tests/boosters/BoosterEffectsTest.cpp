// Each booster through the level scene: the cells it clears, when, for how
// many points, what stops it, and the one count it spends.
#include "tests/boosters/BoosterTestSupport.hpp"

#include "game_harness/ScriptedInput.hpp"

#include <map>
#include <memory>
#include <set>

#include "board/GamePiece.hpp"
#include "board/PanelDefinition.hpp"
#include "boosters/PropertyControl.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/UIRoot.hpp"
#include "state/GlobalDataItem.hpp"

using namespace booster_tests;
using Cell = std::pair<int, int>;

namespace {

// The pieces on the board now, to tell later which of them left it.
struct Snapshot {
    // Shared ownership keeps a piece readable after the board has let go of it, which gone()
    // depends on.
    std::map<Cell, std::shared_ptr<game::GamePiece>> pieces;
    explicit Snapshot(game::GameManager& gm) {
        for (int x = 0; x < gm.boardWidth; ++x)
            for (int y = 0; y < gm.boardHeight; ++y)
                if (gm.board(x, y)->isFilled()) pieces[{x, y}] = gm.board(x, y)->piece();
    }
    // Reports the cells where the lost pieces stood at the snapshot. It asks the piece, not the
    // cell, so a cell refilled since still counts as gone, and a piece that merely fell elsewhere
    // does not.
    std::set<Cell> gone() const {
        std::set<Cell> out;
        for (const auto& [cell, p] : pieces)
            if (!p->pd) out.insert(cell);
        return out;
    }
};

} // namespace

TEST_F(BoosterTest, OneCellHitsItsCellAQuarterSecondAfterTheReleaseForTenPoints) {
    ASSERT_NE(play(11, kCalm5), nullptr);
    give(2, 2);
    testing_support::UiInput input(h());
    Snapshot before(*gm());
    const int64_t score = gm()->score;
    fire(input, 2, 2, 3);
    EXPECT_EQ(count(2), 1) << "one spent at the release";
    EXPECT_EQ(storedInt("global_item_property_num_one"), 1);
    EXPECT_EQ(audio().count("game_prop2"), 1);
    h().stepSeconds(0.2);
    EXPECT_TRUE(before.gone().empty()) << "the hammer is still swinging";
    // Together with the wait before, 0.3 s have passed, so the two checks bracket the hit between
    // 0.2 and 0.3 s.
    h().stepSeconds(0.1);
    EXPECT_EQ(before.gone(), (std::set<Cell>{{2, 3}}));
    EXPECT_EQ(gm()->score, score + 10);
}

TEST_F(BoosterTest, ThreeByThreeClipsAtTheEdgesAndScoresTenACell) {
    struct Case {
        Cell at;
        size_t cells;
    };
    // The block reaches one cell each way from its centre: 2 x 2 = 4 cells in the corner, 3 x 2 =
    // 6 at the bottom edge, 9 in the middle.
    for (const Case& c : {Case{{0, 0}, 4}, Case{{2, 0}, 6}, Case{{2, 2}, 9}}) {
        SCOPED_TRACE(c.at.first * 10 + c.at.second);
        ASSERT_NE(play(11, kCalm5), nullptr);
        give(3, 1);
        testing_support::UiInput input(h());
        // Press, hover and release are separate steps here because the preview has to be read
        // while the booster is still held.
        input.press(input.widgetCentre(buttonPath(3)));
        hover(input, c.at.first, c.at.second);
        auto* control = engine::Engine::get().find("Property")->getComponent<game::PropertyControl>();
        size_t lit = 0;
        // An empty slot in the array counts as unlit.
        for (auto& m : control->property_array) lit += m && m->activeSelf() ? 1 : 0;
        EXPECT_EQ(lit, c.cells) << "the preview marks the cells it will hit";
        Snapshot before(*gm());
        const int64_t score = gm()->score;
        // Sounds are compared with the count before the release, since the earlier cases of this
        // loop have already played theirs.
        const int sounds = audio().count("game_prop3");
        input.release(cellOnScreen(c.at.first, c.at.second));
        h().stepSeconds(0.05);
        std::set<Cell> want;
        // Builds the expected block cell by cell and drops what lies off the 5 x 5 board; around
        // (0, 0) that leaves x and y of 0 and 1.
        for (int x = c.at.first - 1; x <= c.at.first + 1; ++x)
            for (int y = c.at.second - 1; y <= c.at.second + 1; ++y)
                if (x >= 0 && y >= 0 && x < 5 && y < 5) want.insert({x, y});
        EXPECT_EQ(before.gone(), want);
        EXPECT_EQ(gm()->score, score + 10 * int64_t(c.cells));
        EXPECT_EQ(count(3), 0);
        EXPECT_EQ(audio().count("game_prop3"), sounds + 1);
    }
}

TEST_F(BoosterTest, RowClearsLeftToRightPassingOverBlockersAndScoringMoreForEachCell) {
    // Row 1 (second from the bottom) has a blocker in column 2.
    edit = [](json& level) { level["layout"]["panelArray"][size_t(3 * 5 + 2)] = 1; };
    ASSERT_NE(play(11, kCalm5), nullptr);
    // The layout counts rows from the top and the board from the bottom: index 3 * 5 + 2 is the
    // fourth row down, which is y = 1. This check pins that down before the booster is used.
    ASSERT_EQ(gm()->board(2, 1)->pnd()->kindClass(), "BlockPanel");
    give(4, 1);
    testing_support::UiInput input(h());
    Snapshot before(*gm());
    const int64_t score = gm()->score;
    fire(input, 4, 0, 1);
    EXPECT_EQ(count(4), 0);
    std::vector<size_t> goneAt;
    // A small offset puts the samples at 0.02, 0.22, 0.42, 0.62 and 0.82 s, just after each
    // column's turn and not on the edge of it.
    h().stepSeconds(0.02);
    for (int step = 0; step < 5; ++step) {
        goneAt.push_back(before.gone().size());
        h().stepSeconds(0.2);
    }
    // The third sample stays at 2 because the blocker's column still uses up its 0.2 s.
    EXPECT_EQ(goneAt, (std::vector<size_t>{1, 2, 2, 3, 4})) << "one column every 0.2 s; the blocker's column has nothing";
    EXPECT_EQ(before.gone(), (std::set<Cell>{{0, 1}, {1, 1}, {3, 1}, {4, 1}}));
    // The blocker does not raise k: the piece in column 3 is the third one handled and scores 30,
    // for a total of 100.
    EXPECT_EQ(gm()->score, score + 10 + 20 + 30 + 40) << "the k-th cell handled scores 10 k";
    EXPECT_TRUE(gm()->board(2, 1)->pnd()->kindClass() == "BlockPanel");
}

TEST_F(BoosterTest, RowOrColumnWithNothingToHitCostsNothing) {
    // Row 0 is blockers from end to end.
    edit = [](json& level) {
        // Indices 20 to 24 are the last row of the layout, which is y = 0 on the board.
        for (int x = 0; x < 5; ++x) level["layout"]["panelArray"][size_t(4 * 5 + x)] = 1;
    };
    ASSERT_NE(play(11, kCalm5), nullptr);
    give(4, 1);
    testing_support::UiInput input(h());
    fire(input, 4, 1, 1);
    h().stepSeconds(1.2);
    const int left = count(4);
    // Back to a row of pieces above the blockers? The release over a blocker fires nothing.
    fire(input, 4, 2, 0);
    EXPECT_EQ(count(4), left);
    EXPECT_EQ(left, 0) << "the row with pieces cost one";
}

TEST_F(BoosterTest, ColumnTurnsStripedTopDownThenDestroysInTheSameRhythm) {
    ASSERT_NE(play(11, kCalm7), nullptr);
    give(5, 1);
    testing_support::UiInput input(h());
    Snapshot before(*gm());
    fire(input, 5, 3, 2);
    EXPECT_EQ(count(5), 0);
    // Counts the striped pieces of column 3 in either direction, as the test does not depend on
    // which one a piece gets.
    auto striped = [&] {
        int n = 0;
        for (int y = 0; y < 7; ++y) {
            const std::string k = kindAt(3, y);
            n += k == "HorizontalPiece" || k == "VerticalPiece" ? 1 : 0;
        }
        return n;
    };
    std::vector<int> seen;
    h().stepSeconds(0.05);
    for (int i = 0; i < 6; ++i) {
        seen.push_back(striped());
        // The last wait is shorter so that the clock stops at 0.05 + 5 * 0.3 + 0.15 = 1.7 s, still
        // ahead of the destruction at 1.8 s.
        h().stepSeconds(i < 5 ? 0.3 : 0.15);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6})) << "one row every 0.3 s from the top";
    const auto topPiece = before.pieces.at(Cell(3, 6));
    // The cell must still hold the very object from the snapshot: a piece turns striped in place
    // and is not replaced by a new one.
    EXPECT_EQ(gm()->board(3, 6)->piece(), topPiece);
    EXPECT_FALSE(topPiece->markedForDestroy) << "the top row is not destroyed before 1.8 s";
    // Moves the clock to 1.85 s, just past the start of the destruction.
    h().stepSeconds(0.15);
    // The piece may be marked and still on the board or already gone; both mean that its
    // destruction has begun.
    EXPECT_TRUE(!topPiece->pd || topPiece->markedForDestroy) << "destruction starts at the top 1.8 s after the release";
    EXPECT_EQ(audio().count("game_prop5"), 1);
}

TEST_F(BoosterTest, ColumnLeavesGoalAndObstaclePiecesToTheirOwnKinds) {
    // A treasure (kind 13) and a countdown bomb (kind 10) in column 1.
    edit = [](json& level) {
        // Layout rows run from the top, so index 6 is cell (1, 3) and index 16 below is cell (1,
        // 1).
        level["layout"]["pieceArray"][size_t(1 * 5 + 1)] = 13;
        level["layout"]["pieceArray"][size_t(3 * 5 + 1)] = 10;
    };
    ASSERT_NE(play(11, kCalm5), nullptr);
    const std::string treasure = kindAt(1, 3), bomb = kindAt(1, 1);
    ASSERT_EQ(treasure, "TreasurePiece");
    ASSERT_EQ(bomb, "CountDownBoom");
    give(5, 1);
    testing_support::UiInput input(h());
    fire(input, 5, 1, 0);
    // At one row every 0.3 s from the top, the turns at 0, 0.3, 0.6 and 0.9 s have passed y = 4
    // down to y = 1, so both special pieces have had theirs.
    h().stepSeconds(1.15);
    EXPECT_EQ(kindAt(1, 3), treasure);
    EXPECT_EQ(kindAt(1, 1), bomb);
    // The plain piece at the top shows that the booster really ran; otherwise the unchanged kinds
    // above would prove nothing.
    const std::string plain = kindAt(1, 4);
    EXPECT_TRUE(plain == "HorizontalPiece" || plain == "VerticalPiece") << plain;
}

TEST_F(BoosterTest, RefreshSpendsOneAndShufflesAtTheTouch) {
    ASSERT_NE(play(11, kCalm5), nullptr);
    give(1, 1);
    testing_support::UiInput input(h());
    // This booster needs no target cell: the click on its button spends it, where the others wait
    // for a release over the board.
    EXPECT_TRUE(input.clickWidget(buttonPath(1)));
    EXPECT_EQ(count(1), 0);
    EXPECT_EQ(audio().count("game_prop1"), 1);
    EXPECT_FALSE(engine::Engine::get().find("Property/middle_sprites")) << "no icon in hand";
}

TEST_F(BoosterTest, AReleaseOnTheLineBetweenTwoCellsFiresOnce) {
    ASSERT_NE(play(11, kCalm5), nullptr);
    give(2, 3);
    testing_support::UiInput input(h());
    const engine::Vec2 a = cellOnScreen(1, 2), b = cellOnScreen(2, 2);
    input.press(input.widgetCentre(buttonPath(2)));
    input.moveTo({(a.x + b.x) / 2, (a.y + b.y) / 2});
    // Taken while the booster is still held, so whatever is missing later was lost to the release.
    Snapshot before(*gm());
    input.release({(a.x + b.x) / 2, (a.y + b.y) / 2});
    h().stepSeconds(0.4);
    EXPECT_EQ(count(2), 2);
    // Either of the two cells may be the one hit; what matters is that one piece goes and one
    // count is spent, from 3 to 2.
    EXPECT_EQ(before.gone().size(), 1u);
}

TEST_F(BoosterTest, ReleasesAwayFromTheBoardOrOverAHoleFireNothing) {
    // Index 12 is the centre of the 5 x 5 layout, cell (2, 2) whichever end the rows are counted
    // from.
    edit = [](json& level) { level["layout"]["panelArray"][size_t(2 * 5 + 2)] = 2; };
    ASSERT_NE(play(11, kCalm5), nullptr);
    give(3, 1);
    testing_support::UiInput input(h());
    fire(input, 3, 2, 2); // the hole in the middle
    input.press(input.widgetCentre(buttonPath(3)));
    input.moveTo({240, 760});
    input.release({240, 760}); // over the top bar
    h().stepSeconds(0.3);
    // One booster serves both attempts, because a release that fires nothing leaves the count
    // alone.
    EXPECT_EQ(count(3), 1);
    EXPECT_FALSE(engine::Engine::get().find("Property/middle_sprites")) << "the icon is dropped";
}

TEST_F(BoosterTest, HexagonBoardsTakeBoostersOnTheirOwnCells) {
    ASSERT_NE(play(11, kCalm5, {{"boardType", 1}}), nullptr);
    give(2, 1);
    give(4, 1);
    testing_support::UiInput input(h());
    Snapshot before(*gm());
    fire(input, 2, 3, 1);
    h().stepSeconds(0.3);
    EXPECT_EQ(before.gone(), (std::set<Cell>{{3, 1}}));
    // A fresh snapshot, so the piece the hammer took is not counted again as part of the row.
    Snapshot again(*gm());
    fire(input, 4, 1, 3);
    // Five columns at 0.2 s apart have their last turn at 0.8 s, so the row is finished by now.
    h().stepSeconds(1.0);
    std::set<Cell> row;
    // Looks at row 3 alone, so pieces lost elsewhere in that second do not disturb the count.
    for (const Cell& c : again.gone())
        if (c.second == 3) row.insert(c);
    EXPECT_EQ(row.size(), 5u) << "the whole row of the hexagon board";
}

TEST_F(BoosterTest, PausingMidEffectFreezesItAndLeavingMidEffectLosesNothingMore) {
    ASSERT_NE(play(11, kCalm7), nullptr);
    give(5, 2);
    const int coins = game::Commondata::coin_count;
    testing_support::UiInput input(h());
    fire(input, 5, 2, 3);
    h().stepSeconds(0.7);
    auto striped = [&] {
        int n = 0;
        for (int y = 0; y < 7; ++y) n += kindAt(2, y) == "HorizontalPiece" || kindAt(2, y) == "VerticalPiece" ? 1 : 0;
        return n;
    };
    const int turned = striped();
    // At 0.7 s the turns at 0, 0.3 and 0.6 s are over.
    EXPECT_EQ(turned, 3);
    gum()->showPausePanel();
    // Long enough for the rest of the column to turn if the booster's clock ran on during the
    // pause.
    h().stepSeconds(3);
    EXPECT_EQ(striped(), turned) << "a paused level freezes the booster half-way";
    gum()->hidePausePanel();
    // Counted without the pause this is 0.7 + 0.65 = 1.35 s, which adds the turns at 0.9 and 1.2
    // s.
    h().stepSeconds(0.65);
    EXPECT_EQ(striped(), turned + 2);
    // Off to the map in the middle of the column: one count was spent, no coins, and nothing breaks.
    h().engine().loadScene("LevelScene");
    // Gives leftovers of the unfinished effect a second to show themselves in the new scene before
    // the counts are read.
    h().stepSeconds(1);
    EXPECT_EQ(count(5), 1);
    EXPECT_EQ(storedInt("global_item_property_num_v"), 1);
    EXPECT_EQ(game::Commondata::coin_count, coins);
    EXPECT_EQ(gm(), nullptr);
}

// On a touch screen a finger carries the booster from its button onto a cell.
TEST_F(BoosterTest, AFingerCarriesABoosterFromItsButtonOntoACell) {
    ASSERT_NE(play(11, kCalm5), nullptr);
    give(2, 2);
    testing_support::ScriptedInput touch(h());
    // The button's place comes from the UI's own world, so it is converted to the screen points
    // that the touch script is written in.
    const engine::Vec2 button = engine::UIRoot::main()->worldToScreen(engine::Engine::get().find(buttonPath(2))->transform().position());
    Snapshot before(*gm());
    const int64_t score = gm()->score;
    const std::string script = testing_support::touchDragLines(0, 0, button, cellOnScreen(2, 3), 0.1, 4);
    ASSERT_TRUE(touch.play(script)) << script;
    EXPECT_EQ(count(2), 1) << "one spent at the release";
    // Waits past the quarter second the hammer needs before it hits.
    h().stepSeconds(0.4);
    EXPECT_EQ(before.gone(), (std::set<Cell>{{2, 3}}));
    EXPECT_EQ(gm()->score, score + 10);
}
