// The in-level tutorial played as a new player would.
#include "tests/level/LevelTestSupport.hpp"
#include "tests/board/PlaySupport.hpp"

#include <algorithm>
#include <fstream>

#include "level/LevelFile.hpp"
#include "game_harness/ScriptedInput.hpp"
#include "harness/RenderHarness.hpp"
#include "harness/ScreenChecks.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "tutorial/GuideManager.hpp"
#include "tutorial/Guidedata.hpp"

using namespace level_tests;
using game::Guidedata;

namespace {

class GuideTest : public LevelTest {
protected:
    game::GuideManager* guide() { return gm() ? gm()->getComponent<game::GuideManager>() : nullptr; }
    int pieceOrder(int x, int y) {
        game::Board* b = gm()->board(x, y);
        if (!b || !b->piece() || !b->piece()->thisPiece) return -1;
        auto* r = b->piece()->thisPiece->getComponent<engine::SpriteRenderer>();
        return r ? r->sortingOrder() : -1;
    }
    std::string bubbleText() {
        auto* l = guide()->obj_label->getComponent<engine::Label>();
        return l ? l->text() : "";
    }
    // Drags and lets the board settle.
    void play(int x, int y, int dx, int dy) {
        testing_support::UiInput input(h());
        swap(input, x, y, dx, dy);
        h().stepSeconds(0.6);
    }
    bool stepShown() { return shown(guide()->obj_bg) && shown(guide()->obj_showlabelSprite); }
    // The reference screen, drawn by the software renderer.
    static engine::GraphicsOptions referenceScreen() {
        engine::GraphicsOptions o;
        o.width = 480;
        o.height = 800;
        return o;
    }
};

// How light a drawn pixel is: its brightest channel.
uint32_t lightness(uint32_t c) { return std::max({c >> 24, (c >> 16) & 255, (c >> 8) & 255}); }

} // namespace

TEST_F(GuideTest, LevelOneTeachesItsTwoSwapsOnceAndIsStoredAsDone) {
    ASSERT_NE(openAndStart(1), nullptr);
    ASSERT_TRUE(stepUntil([&] { return stepShown(); }, 2));
    EXPECT_TRUE(Guidedata::guide_state);
    EXPECT_EQ(Guidedata::current_guide_level, 0);
    EXPECT_EQ(bubbleText(), "Drag the blue candy down to make a match of 3.");
    EXPECT_TRUE(shown(guide()->obj_topbg));
    EXPECT_TRUE(shown(guide()->obj_thumb));
    EXPECT_FALSE(shown(guide()->obj_nextbutton));
    for (auto [x, y] : {std::pair{2, 2}, {3, 2}, {4, 2}, {3, 3}}) EXPECT_EQ(pieceOrder(x, y), 2) << x << "," << y;
    EXPECT_EQ(pieceOrder(1, 1), 0);
    EXPECT_EQ(pieceOrder(6, 5), 0);

    // The hand goes from (3, 3) to (3, 2) in 0.8 s, again and again.
    const engine::Vec3 a = gm()->board(3, 3)->position, b = gm()->board(3, 2)->position;
    const float tolerance = std::abs(a.y - b.y) * 0.1f;
    bool nearA = false, nearB = false;
    for (int i = 0; i < 100; ++i) {
        h().step();
        const engine::Vec3 p = guide()->obj_thumb->transform().position();
        EXPECT_NEAR(p.x, a.x, 1e-3);
        EXPECT_LE(std::min(p.y, a.y), std::max(p.y, b.y) + tolerance) << "between the two cells";
        nearA = nearA || std::abs(p.y - a.y) < tolerance;
        nearB = nearB || std::abs(p.y - b.y) < tolerance;
    }
    EXPECT_TRUE(nearA && nearB);

    // Any other swap is refused; the taught one (either way round) is taken.
    play(5, 5, 1, 0);
    EXPECT_EQ(gm()->moves, 0) << "not the taught swap";
    EXPECT_TRUE(stepShown());
    EXPECT_EQ(gm()->suggestObj.size(), 0u) << "no hint during a step";
    play(3, 2, 0, 1);
    EXPECT_EQ(gm()->moves, 1);
    EXPECT_FALSE(shown(guide()->obj_bg)) << "everything hides for the pause between steps";
    EXPECT_EQ(pieceOrder(3, 3), 0);
    ASSERT_TRUE(stepUntil([&] { return stepShown(); }, 1.6));
    EXPECT_EQ(Guidedata::current_guide_level, 1);
    EXPECT_EQ(bubbleText(), "Good job! Keep matching 3 candies to collect them!");
    play(5, 5, 1, 0);
    EXPECT_EQ(gm()->moves, 2);
    ASSERT_TRUE(stepUntil([&] { return !Guidedata::guide_state; }, 2));
    EXPECT_FALSE(stepShown());
    EXPECT_EQ(storedInt("GuideDatas_guide_level"), 0) << "level 1's tutorial is stored as done";
    EXPECT_FALSE(gm()->holdMoveSearch);
    EXPECT_TRUE(stepUntil([&] { return !gm()->suggestObj.empty(); }, 12)) << "hints come back";

    // Played again, even in a new process: no tutorial.
    restartProcess();
    ASSERT_NE(openAndStart(1), nullptr);
    h().stepSeconds(1);
    EXPECT_FALSE(Guidedata::guide_state);
    EXPECT_FALSE(shown(guide()->obj_bg));
    play(5, 5, 1, 0);
    EXPECT_EQ(gm()->moves, 1) << "the level plays freely";
}

// A taught swap the board cannot take (a refill or a cascade has changed one
// of its pieces) glides back and does not count as the step; and since the
// step holds every other swap, the hint and the reshuffle, the guide lets go
// of the settled board: the shade goes, the player plays on, and the
// tutorial, unfinished, is not stored.
TEST_F(GuideTest, ATaughtSwapTheBoardCannotTakeGlidesBackAndTheGuideLetsGo) {
    testing_support::RenderSession gfx(h(), engine::BackendKind::Software, referenceScreen());
    testing_support::UiInput screen(h());
    testing_support::ScriptedInput input(h());
    ASSERT_NE(openAndStart(1), nullptr);
    ASSERT_TRUE(stepUntil([&] { return stepShown(); }, 2));
    // The blue that the taught drag would bring down changes colour.
    game::Board* arriving = gm()->board(3, 3);
    arriving->piece()->slotNum = (arriving->piece()->slotNum + 1) % gm()->NumOfActiveType;
    input.play(testing_support::dragLines(0, cellOnScreen(3, 3), cellOnScreen(3, 2)));
    EXPECT_EQ(gm()->moves, 0) << "the swap went back";
    EXPECT_EQ(Guidedata::current_guide_level, 0) << "and is not the step done";

    ASSERT_TRUE(stepUntil([&] { return !Guidedata::guide_state; }, 2)) << "the guide lets go";
    EXPECT_TRUE(h().log().contains(engine::LogLevel::Warning, "step 0 cannot be made on this board"));
    h().step();
    gfx.graphics().saveScreenshot(testing_support::screenPath("guide_shade", "level1_let_go.png"));
    EXPECT_FALSE(shown(guide()->obj_bg));
    EXPECT_FALSE(shown(guide()->obj_thumb));
    EXPECT_FALSE(shown(guide()->obj_showlabelSprite));
    EXPECT_GE(lightness(gfx.pixel(240, 60)), 0xC0u) << "the booster bar is lit: " << testing_support::RenderSession::hex(gfx.pixel(240, 60));
    EXPECT_FALSE(gm()->holdMoveSearch);
    EXPECT_TRUE(stepUntil([&] { return !gm()->suggestObj.empty(); }, 12)) << "hints come back";

    // Any swap of the board's is the player's own now.
    game::Board *from = nullptr, *to = nullptr;
    ASSERT_TRUE(board_tests::findAnySwap(gm(), from, to));
    input.play(testing_support::dragLines(0, cellOnScreen(from->x(), from->y()), cellOnScreen(to->x(), to->y())));
    EXPECT_EQ(gm()->moves, 1);
    EXPECT_EQ(engine::Prefs::getInt("GuideDatas_guide_level", -1), -1) << "the lesson runs again on the next try";
    EXPECT_EQ(Guidedata::guide_and_level, -1);
}

TEST_F(GuideTest, LeavingDuringATutorialStoresNothing) {
    ASSERT_NE(openAndStart(2), nullptr);
    ASSERT_TRUE(stepUntil([&] { return stepShown(); }, 2));
    h().engine().loadSceneNow("LevelScene");
    h().step(2);
    EXPECT_EQ(game::Guidedata::guide_and_level, -1);
    EXPECT_EQ(engine::Prefs::getInt("GuideDatas_guide_level", -1), -1);
}

TEST(GuideLevelFit, AGuidedLevelWhoseLayoutDoesNotFitItsTutorialIsRefused) {
    std::ifstream in(content::levelFilePath(1));
    const json shipped = json::parse(in);
    ASSERT_TRUE(game::parseLevelFile(shipped.dump(), "1.json").level) << "the shipped level fits";

    json holed = shipped;
    const int w = holed["gameManager"]["boardWidth"], h = holed["gameManager"]["boardHeight"];
    holed["layout"]["panelArray"][size_t((h - 1 - 2) * w + 3)] = 2; // (3, 2) becomes a hole
    EXPECT_EQ(game::parseLevelFile(holed.dump(), "1.json").error,
              "level file '1.json': tutorial: step 0: raised cell (3, 2) is a EmptyPanel, where no piece can stand");

    // The same level on a board too small for its steps.
    json small = level_tests::paintedLevel(1, level_tests::kOneSwapBoard, json::object());
    small["tutorial"] = true;
    EXPECT_EQ(game::parseLevelFile(small.dump(), "1.json").error,
              "level file '1.json': tutorial: step 1: raised cell (6, 4) is off the 5 x 5 board");
    // Without its tutorial the same board is a level like any other; a
    // level without tutorial steps cannot ask for one.
    small.erase("tutorial");
    EXPECT_TRUE(game::parseLevelFile(small.dump(), "1.json").level);
    small["level"] = 5;
    small["tutorial"] = true;
    EXPECT_EQ(game::parseLevelFile(small.dump(), "5.json").error, "level file '5.json': tutorial: level 5 has no tutorial steps");
}

// Level 4 is a time level: its clock stands while the tutorial holds the
// board, so the player starts the free game with all 90 seconds shown.
TEST_F(GuideTest, TheClockOfATimeLevelStandsWhileItsStepsHoldTheBoard) {
    testing_support::UiInput screen(h());
    testing_support::ScriptedInput input(h());
    ASSERT_NE(openAndStart(4), nullptr);
    ASSERT_TRUE(wc()->isTimerGame);
    ASSERT_TRUE(stepUntil([&] { return stepShown(); }, 2));
    h().stepSeconds(1.1); // a status pass with the step on screen
    const std::string atStart = text(gum()->timeleftLabel);
    EXPECT_EQ(atStart, "90");
    for (int step = 0; step < 2; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        ASSERT_TRUE(stepUntil([&] { return stepShown(); }, 3));
        h().stepSeconds(4); // the player reads the text
        const auto& pair = game::GuideTypeData::guidegamelnewplay_exchangepoint[3][size_t(step)];
        input.play(testing_support::dragLines(0, cellOnScreen(pair[0][0], pair[0][1]), cellOnScreen(pair[1][0], pair[1][1])));
        EXPECT_EQ(gm()->moves, step + 1) << "the taught swap is taken";
    }
    ASSERT_TRUE(stepUntil([&] { return !Guidedata::guide_state; }, 5)) << "the tutorial ends";
    h().stepSeconds(1.1);
    EXPECT_EQ(text(gum()->timeleftLabel), atStart) << "the player may move now, with the time the level gives";
    h().stepSeconds(3);
    EXPECT_NE(text(gum()->timeleftLabel), atStart) << "and from now on the clock runs";
}

// On a screen taller or wider than the reference the bars go to its edges and
// the board stays at its centre: the shade follows them, so that nothing but
// the step's cells, the text and the hand stays lit, edge to edge.
TEST_F(GuideTest, TheShadeCoversTheScreenOfEveryShapeFromEdgeToEdge) {
    const int shapes[][2] = {{540, 1170}, {600, 800}, {480, 800}};
    for (const auto& shape : shapes) {
        SCOPED_TRACE(std::to_string(shape[0]) + " x " + std::to_string(shape[1]));
        engine::GraphicsOptions o;
        o.width = shape[0];
        o.height = shape[1];
        o.fitShape = true;
        testing_support::RenderSession gfx(h(), engine::BackendKind::Software, o);
        const float W = float(engine::Screen::width()), H = float(engine::Screen::height()), cx = W / 2, cy = H / 2;
        ASSERT_NE(openAndStart(1), nullptr);
        ASSERT_TRUE(stepUntil([&] { return stepShown(); }, 2));
        h().step();
        gfx.graphics().saveScreenshot(testing_support::screenPath("guide_shade", std::to_string(shape[0]) + "x" + std::to_string(shape[1]) + ".png"));
        // The bars at the screen's top and bottom edges, the strips between
        // them and the board, and the board's sides, clear of the text bubble.
        std::vector<engine::Vec2> points;
        for (float x : {6.f, cx, W - 6})
            for (float y : {8.f, 40.f, 90.f, cy - 250, H - 8, H - 60, H - 110})
                if (x != cx || y < cy + 220 || y > cy + 390) points.push_back({x, y}); // the bubble's text is lit
        for (float x : {6.f, W - 6})
            for (float y : {cy + 180, cy, cy - 200}) points.push_back({x, y});
        for (const engine::Vec2& p : points) {
            const uint32_t c = gfx.pixel(p.x, p.y);
            EXPECT_LE(lightness(c), 0x50u) << "unshaded at " << p.x << ", " << p.y << ": " << testing_support::RenderSession::hex(c);
        }
        // The taught swap: everything hides for the pause, and the bars are lit again.
        play(3, 3, 0, -1);
        ASSERT_FALSE(shown(guide()->obj_topbg));
        EXPECT_GE(lightness(gfx.pixel(cx, 60)), 0xC0u) << "the booster bar: " << testing_support::RenderSession::hex(gfx.pixel(cx, 60));
        EXPECT_GE(lightness(gfx.pixel(cx - 168, H - 110)), 0xC0u) << "the moves box: " << testing_support::RenderSession::hex(gfx.pixel(cx - 168, H - 110));
    }
}

// The shade's pieces over the HUD meet the board's own shade edge to edge,
// wherever the screen's shape and the board's outline put the board: along
// the screen's side edges, from the booster bar's top to the top bar's
// bottom, every pixel is darker with the step shown than without it (level
// 8's board leaves its two top rows out).
TEST_F(GuideTest, TheShadeLeavesNoLitStripBetweenTheBarsAndTheBoard) {
    struct Case { int level, width, height; };
    content::registerLevelScenes(h().engine(), 8, 8);
    for (const Case& c : {Case{1, 480, 800}, Case{1, 540, 1170}, Case{1, 600, 800}, Case{8, 480, 800}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " at " + std::to_string(c.width) + " x " + std::to_string(c.height));
        engine::GraphicsOptions o;
        o.width = c.width;
        o.height = c.height;
        o.fitShape = true;
        testing_support::RenderSession gfx(h(), engine::BackendKind::Software, o);
        const int W = engine::Screen::width();
        ASSERT_NE(openAndStart(c.level), nullptr);
        ASSERT_TRUE(stepUntil([&] { return stepShown(); }, 8));
        h().step();
        const int columns[] = {2, W - 3};
        const engine::Rect safe = engine::Screen::safeArea();
        const int low = int(safe.y) + 112, high = int(safe.y + safe.h) - 195; // the bars' inner edges, 2 px in
        ASSERT_GT(high, low + 400);
        std::vector<uint32_t> shaded;
        for (int x : columns)
            for (int y = low; y < high; ++y) shaded.push_back(gfx.pixel(float(x), float(y)));
        guide()->obj_topbg->setActive(false);
        guide()->obj_bg->setActive(false);
        h().step();
        size_t i = 0;
        for (int x : columns)
            for (int y = low; y < high; ++y, ++i) {
                const uint32_t bare = gfx.pixel(float(x), float(y));
                if (lightness(bare) <= 0x10) continue; // black stays black
                ASSERT_LT(lightness(shaded[i]), lightness(bare)) << "lit at " << x << ", " << y << ": "
                                                                 << testing_support::RenderSession::hex(shaded[i]);
            }
    }
}

// Level 2's second step sends the striped candy of the first into a column of
// its colour: the cells drawn above the shade are that column's, where the
// first step's fall has left its pieces, and the striped candy's.
TEST_F(GuideTest, LevelTwosSecondStepLightsTheColumnTheStripedCandyCompletes) {
    testing_support::RenderSession gfx(h(), engine::BackendKind::Software, referenceScreen());
    testing_support::ScriptedInput input(h());
    ASSERT_NE(openAndStart(2), nullptr);
    ASSERT_TRUE(stepUntil([&] { return stepShown(); }, 2));
    input.play(testing_support::dragLines(0, cellOnScreen(3, 5), cellOnScreen(3, 6)));
    ASSERT_EQ(gm()->moves, 1);
    ASSERT_TRUE(stepUntil([&] { return stepShown() && Guidedata::current_guide_level == 1; }, 4));
    h().stepSeconds(0.5);
    gfx.graphics().saveScreenshot(testing_support::screenPath("guide_shade", "level2_step1.png"));

    // The column the striped candy of (3, 5) completes once swapped into (2, 5).
    game::Board* striped = gm()->board(3, 5);
    ASSERT_TRUE(striped->isFilled() && striped->pd()->isSpecial);
    const int colour = striped->piece()->slotNum;
    auto colourAt = [&](int x, int y) {
        game::Board* b = gm()->board(x, y);
        return b && b->isFilled() ? b->piece()->slotNum : -1;
    };
    std::set<int> column = {5};
    for (int dy : {1, -1})
        for (int y = 5 + dy; y >= 0 && y < gm()->boardHeight && colourAt(2, y) == colour; y += dy) column.insert(y);
    ASSERT_GE(column.size(), 3u) << "the second swap makes no run in column 2";

    // A cell's own light ground shows at its corners, beside the piece (the
    // moving hand may cover one of them).
    auto lit = [&](int x, int y) {
        const engine::Vec2 p = cellOnScreen(x, y);
        uint32_t most = 0;
        for (float dx : {-18.f, 18.f})
            for (float dy : {-18.f, 18.f}) most = std::max(most, lightness(gfx.pixel(p.x + dx, p.y + dy)));
        return most > 0x90;
    };
    for (int y = 0; y < gm()->boardHeight; ++y)
        EXPECT_EQ(lit(2, y), column.count(y) > 0) << "cell (2, " << y << ")";
    EXPECT_TRUE(lit(3, 5)) << "the striped candy";
    EXPECT_FALSE(lit(4, 5));
}

// Level 12's first match takes three pieces out of column 4, and the step
// after it shows while the column is still falling and the monsters take
// their turn: the pieces that come into the step's cells afterwards are
// drawn above the shade with their cells, not under it.
TEST_F(GuideTest, PiecesThatComeIntoAStepsCellsAfterItShowsAreLitWithThem) {
    testing_support::RenderSession gfx(h(), engine::BackendKind::Software, referenceScreen());
    testing_support::UiInput screen(h());
    testing_support::ScriptedInput input(h());
    content::registerLevelScenes(h().engine(), 12, 12);
    ASSERT_NE(openAndStart(12), nullptr);
    ASSERT_TRUE(stepUntil([&] { return stepShown(); }, 3));
    input.play(testing_support::dragLines(0, cellOnScreen(3, 2), cellOnScreen(4, 2)));
    ASSERT_EQ(gm()->moves, 1);
    ASSERT_TRUE(stepUntil([&] { return stepShown() && Guidedata::current_guide_level == 1; }, 4));
    ASSERT_TRUE(stepUntil([&] { return gm()->checkedPossibleMove && gm()->boardIsSettled(); }, 10));
    h().stepSeconds(0.5);
    gfx.graphics().saveScreenshot(testing_support::screenPath("guide_shade", "level12_step1.png"));
    for (const auto& p : game::GuideTypeData::guidegamelnewplay_point[11][1]) {
        if (p[0] < 0) break;
        SCOPED_TRACE("cell " + std::to_string(p[0]) + ", " + std::to_string(p[1]));
        EXPECT_EQ(pieceOrder(p[0], p[1]), game::GuideManager::kRaised);
        // The candy's own colours, unshaded, at its centre.
        const engine::Vec2 c = cellOnScreen(p[0], p[1]);
        EXPECT_GE(lightness(gfx.pixel(c.x, c.y)), 0x90u) << testing_support::RenderSession::hex(gfx.pixel(c.x, c.y));
    }
    EXPECT_EQ(pieceOrder(6, 6), 0) << "a cell of no step stays under the shade";
}

// Level 62's steps talk about the countdown bomb's number: it is drawn above
// the shade with its bomb, as it is once the tutorial has let go.
TEST_F(GuideTest, TheCountdownBombsNumberIsLitWithItsBomb) {
    testing_support::RenderSession gfx(h(), engine::BackendKind::Software, referenceScreen());
    testing_support::ScriptedInput input(h());
    content::registerLevelScenes(h().engine(), 62, 62);
    ASSERT_NE(openAndStart(62), nullptr);
    // The number's dark outline inside the bomb's light disc.
    auto outlinePixels = [&](int x, int y) {
        const engine::Vec2 c = cellOnScreen(x, y);
        int dark = 0;
        for (int dx = -6; dx <= 6; ++dx)
            for (int dy = -6; dy <= 6; ++dy) dark += lightness(gfx.pixel(c.x + float(dx), c.y + float(dy))) < 0x90;
        return dark;
    };
    for (int step = 0; step < 2; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        ASSERT_TRUE(stepUntil([&] { return stepShown() && Guidedata::current_guide_level == step; }, 4));
        h().stepSeconds(0.3);
        gfx.graphics().saveScreenshot(testing_support::screenPath("guide_shade", "level62_step" + std::to_string(step) + ".png"));
        EXPECT_GE(outlinePixels(5, 1), 8) << "the bomb's number shows";
        const auto& pair = game::GuideTypeData::guidegamelnewplay_exchangepoint[61][size_t(step)];
        input.play(testing_support::dragLines(0, cellOnScreen(pair[0][0], pair[0][1]), cellOnScreen(pair[1][0], pair[1][1])));
        if (step == 0) {
            h().stepSeconds(0.2);
            ASSERT_FALSE(shown(guide()->obj_bg));
            EXPECT_GE(outlinePixels(5, 1), 8) << "between the steps, with no shade";
        }
    }
}
