// A shipped level from its first frame: the intro slides the board in and
// starts the game once; the HUD shows the level's targets, moves and coins.
#include "tests/level/LevelTestSupport.hpp"

#include "board/BoardPanel.hpp"
#include "content/scenes/LevelHudKit.hpp"
#include "harness/RenderHarness.hpp"
#include "harness/ScreenChecks.hpp"
#include "game_harness/Tutorials.hpp"
#include "level/CoinFormat.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/UISprite.hpp"

using namespace level_tests;

TEST_F(LevelTest, IntroSlidesTheBoardInAndStartsTheGameOnce) {
    ASSERT_NE(open(1), nullptr);
    const engine::Vec3 rest{0, 0, 0};
    EXPECT_EQ(gm()->gameState, game::GameState::GamePending);
    h().step();
    EXPECT_GT(gm()->transform().position().y, 5) << "the board starts above the screen";
    // Everything on the board comes with it: each piece stays on its tile.
    for (int x = 0; x < gm()->boardWidth; ++x)
        for (int y = 0; y < gm()->boardHeight; ++y) {
            game::Board* b = gm()->board(x, y);
            if (!b->isFilled() || !b->panel || !b->panel->defaultPanel) continue;
            const engine::Vec3 piece = b->piece()->thisPiece->transform().position();
            const engine::Vec3 tile = b->panel->defaultPanel->transform().position();
            EXPECT_NEAR(piece.x, tile.x, 1e-3) << x << "," << y;
            EXPECT_NEAR(piece.y, tile.y, 1e-3) << x << "," << y;
        }
    h().stepSeconds(0.9);
    EXPECT_EQ(gm()->gameState, game::GameState::GamePending) << "still on its way";
    h().stepSeconds(0.2);
    EXPECT_EQ(gm()->gameState, game::GameState::GameActive);
    EXPECT_NEAR(gm()->transform().position().y, rest.y, 1e-3);
    EXPECT_EQ(log().count("Game already started... cannot start the game again!"), 0);
}

// The level's first picture already has the board waiting above the screen,
// as the second has it: it never flashes in its place before sliding in.
TEST_F(LevelTest, TheBoardIsNotDrawnInItsPlaceBeforeTheIntroBringsItThere) {
    testing_support::RenderSession gfx(h());
    ASSERT_NE(open(1), nullptr);
    const engine::Vec3 middle = gm()->board(gm()->boardWidth / 2, gm()->boardHeight / 2)->position; // where it comes to rest
    const engine::Vec3 onScreen = engine::Camera::main()->worldToScreenPoint(middle);
    const uint32_t first = gfx.pixel(onScreen.x, onScreen.y);
    h().step();
    EXPECT_EQ(testing_support::RenderSession::hex(first), testing_support::RenderSession::hex(gfx.pixel(onScreen.x, onScreen.y)))
        << "the first picture shows the board where the second does: above the screen";
    for (int i = 0; i < 600 && gm()->gameState == game::GameState::GamePending; ++i) h().step();
    h().stepSeconds(0.3);
    EXPECT_NE(testing_support::RenderSession::hex(first), testing_support::RenderSession::hex(gfx.pixel(onScreen.x, onScreen.y)))
        << "the board stands there once it has come";
}

namespace {

// Each row of the last frame, as a digest of its pixels.
std::vector<uint64_t> rowDigests(testing_support::RenderSession& gfx) {
    const engine::Image& f = gfx.frame();
    std::vector<uint64_t> rows(size_t(f.height()));
    const size_t stride = size_t(f.width()) * 4;
    for (size_t y = 0; y < rows.size(); ++y) {
        uint64_t d = 0xcbf29ce484222325ull;
        for (size_t i = 0; i < stride; ++i) d = (d ^ f.pixels()[y * stride + i]) * 0x100000001b3ull;
        rows[y] = d;
    }
    return rows;
}

} // namespace

// Every frame of the intro shows the board as it stands at rest, moved by
// whole pixels: no cell or piece turns a pixel taller or shorter on its way
// in (the board would shimmer as it slides).
TEST_F(LevelTest, TheBoardSlidesInAsItsRestingPictureMovedByWholePixels) {
    testing_support::RenderSession gfx(h());
    testing_support::skipTutorials();
    ASSERT_NE(open(5), nullptr);
    // The rows between the bars, where nothing but the background shows
    // while the board waits above the screen.
    const std::vector<uint64_t> waiting = rowDigests(gfx);
    const uint64_t background = waiting[400];
    std::vector<bool> between(waiting.size());
    for (size_t y = 0; y < waiting.size(); ++y) between[y] = waiting[y] == background;
    std::vector<std::vector<uint64_t>> frames;
    for (int i = 0; i < 600 && gm()->gameState == game::GameState::GamePending; ++i) {
        h().step();
        frames.push_back(rowDigests(gfx));
    }
    h().stepSeconds(0.3);
    const std::vector<uint64_t> rest = rowDigests(gfx);
    const int rows = int(rest.size());
    int shown = 0;
    for (size_t k = 0; k < frames.size(); ++k) {
        const std::vector<uint64_t>& f = frames[k];
        bool board = false;
        for (int y = 0; y < rows; ++y) board = board || (between[size_t(y)] && f[size_t(y)] != background);
        if (!board) continue;
        // The board's offset: where its rows between the bars are rows of the resting board.
        bool found = false;
        for (int dy = -rows; dy < rows && !found; ++dy) {
            int same = 0, boardRows = 0;
            bool differs = false;
            for (int y = 0; y < rows && !differs; ++y) {
                const int from = y - dy;
                if (from < 0 || from >= rows || !between[size_t(y)] || !between[size_t(from)]) continue;
                differs = f[size_t(y)] != rest[size_t(from)];
                ++same;
                boardRows += rest[size_t(from)] != background ? 1 : 0;
            }
            found = !differs && same > 0 && boardRows > 0;
        }
        ++shown;
        EXPECT_TRUE(found) << "intro frame " << k << " shows the board otherwise than at rest";
    }
    EXPECT_GT(shown, 40) << "the board shows on its way in";
}

TEST_F(LevelTest, HudShowsTargetsMovesLevelAndCoins) {
    hub().addCoins(4005 - game::Commondata::coin_count);
    ASSERT_NE(openAndStart(1), nullptr);
    game::GameUIManager& g = *gum();
    ASSERT_EQ(g.typeList.size(), 2u);
    EXPECT_EQ(g.typeList[0], (std::array<int, 3>{1, 0, 12}));
    EXPECT_EQ(g.typeList[1], (std::array<int, 3>{1, 1, 12}));
    ASSERT_EQ(g.grouplist.size(), 2u) << "the layout for two targets";
    EXPECT_EQ(g.grouplist[0]->getComponent<engine::UISprite>()->spriteName(), "candy_blue");
    EXPECT_EQ(g.grouplist[1]->getComponent<engine::UISprite>()->spriteName(), "candy_yellow");
    EXPECT_EQ(text(g.moveleftLabel), "25");
    EXPECT_EQ(text(g.LevelNum), "1");
    EXPECT_EQ(text(g.CoinNumLabel), "4,005");
    EXPECT_EQ(gm()->slotList, (std::vector<int>{0, 1})) << "the goal colours fly to the HUD";
    for (auto& star : g.star_on) EXPECT_FALSE(shown(star));
}

// The coin count begins a small gap after its coin, a long count as a short one.
TEST_F(LevelTest, TheHudCoinCountStandsClearOfItsCoin) {
    testing_support::RenderSession gfx(h());
    testing_support::skipTutorials(); // nothing over the top bar
    ASSERT_NE(openAndStart(1), nullptr);
    auto* coin = engine::Engine::get().find("UI Root/HUD/TopBar/CoinIcon")->getComponent<engine::UISprite>();
    for (int coins : {7, 1000, 12345, 999999}) {
        hub().addCoins(coins - game::Commondata::coin_count);
        gum()->changeCoinNumLabel(); // as a purchase does
        h().step();
        engine::Label& count = *gum()->CoinNumLabel;
        ASSERT_EQ(count.text(), game::formatCoins(coins));
        const engine::Rect icon = testing_support::drawnRect(*coin), drawn = testing_support::drawnTextRect(count);
        EXPECT_NEAR(drawn.x - (icon.x + icon.w), content::hud::kCoinGap, 0.5f) << count.text();
        EXPECT_LE(drawn.x + drawn.w, 480) << count.text() << " runs off the screen";
    }
    gfx.graphics().saveScreenshot(testing_support::screenPath("level_screens", "hud_coins.png"));
}
