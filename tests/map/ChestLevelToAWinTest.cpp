// A chest level as a player plays it: from the map's play panel into level 16,
// swaps made by drags of an input script that clear the cells under the
// chests until every chest has come down to the bottom rows, the top bar's
// chest count falling with each one and each arrival heard, and no chest
// entering once the last was in; a lost try (the free moves of the
// continue offer taken, then given up) retried at the price of a heart; the
// win dialog, its map button, and the map and the stored record afterwards,
// also in a new process.
#include "tests/map/FrontTestSupport.hpp"

#include <algorithm>

#include "board/GameManager.hpp"
#include "board/GamePiece.hpp"
#include "board/PieceDefinition.hpp"
#include "board/RunningLevel.hpp"
#include "game_harness/ScriptedInput.hpp"
#include "harness/RenderHarness.hpp"
#include "level/GameUIManager.hpp"
#include "level/WinningConditions.hpp"
#include "platform/core/Random.hpp"
#include "platform/ui/UISprite.hpp"
#include "state/Commondata.hpp"
#include "state/GameData.hpp"
#include "state/GameDataManager.hpp"
#include "tests/board/PlaySupport.hpp"
#include "tutorial/Guidedata.hpp"

using namespace front_tests;

namespace {

constexpr int kLevel = 16;

game::GameDataManager& hub() { return *game::GameDataManager::Instance; }

bool isChest(game::Board* b) { return b && b->isFilled() && b->pd()->kindClass() == "TreasurePiece"; }

// How far the chests above a cell would come down if the cell were cleared:
// the number of chests standing above it in its column.
int chestsAbove(game::GameManager* gm, game::Board* cell) {
    int n = 0;
    for (int y = cell->y() + 1; y < gm->boardHeight; ++y) n += isChest(gm->board(cell->x(), y)) ? 1 : 0;
    return n;
}

// The drag a player who wants the chests down makes: the swap whose run
// clears most cells under chests, and among those the lowest.
std::string chestDrag(game::GameManager* gm) {
    const auto [from, to] = board_tests::bestSwap(gm, [gm](game::Board* a, game::Board* b) {
        return 100 * (chestsAbove(gm, b) + chestsAbove(gm, a)) - std::min(b->y(), a->y());
    });
    if (!from) return {};
    return testing_support::dragLines(0, board_tests::cellOnScreen(gm, from->x(), from->y()),
                                      board_tests::cellOnScreen(gm, to->x(), to->y()));
}

} // namespace

TEST_F(FrontTest, AChestLevelPlayedByDragsIsWonAndItsRecordStays) {
    engine::Random::seed(16);
    testing_support::RenderSession gfx(h());
    auto save = [&](const std::string& name) {
        gfx.graphics().saveScreenshot(testing_support::screenPath("chest_level", name + ".png"));
    };
    hub().setLevelNum(kLevel - 1);
    hub().SetisRated();
    game::Guidedata::guide_is_select_snow = game::Guidedata::guide_is_select_cookit = game::Guidedata::guide_is_select_spin = true;
    hub().setLevelNumber(kLevel);
    game::Commondata::isGotoPlayPanel = true;
    open("LevelScene");
    h().stepSeconds(1.3);
    ASSERT_TRUE(shown("UI Root/PanelPlay"));
    EXPECT_EQ(text("UI Root/PanelPlay/bg2/LevelNumber"), std::to_string(kLevel));
    const int coinsBefore = game::Commondata::coin_count;
    testing_support::ScriptedInput script(h());
    ASSERT_TRUE(script.play(testing_support::tapLine(0, input().widgetCentre("UI Root/PanelPlay/bg2/Play"))));
    ASSERT_TRUE(stepUntilScene(std::to_string(kLevel)));
    h().stepSeconds(1.5);
    game::GameManager* gm = game::RunningLevel::gm.get();
    ASSERT_NE(gm, nullptr);
    ASSERT_EQ(gm->gameState, game::GameState::GameActive);
    game::GameUIManager* gum = gm->gum.get();
    ASSERT_TRUE(gum && gum->grouplist.size() == 1);
    engine::Label* count = gum->grouplist[0]->findChild("count")->getComponent<engine::Label>();
    ASSERT_EQ(count->text(), "3");

    // Every count the top bar shows on the way, each once.
    std::vector<std::string> shownCounts{count->text()};
    // Once the last chest is in, the level asks for none: none enters.
    bool aChestAfterTheLast = false;
    auto watch = [&] {
        if (shownCounts.back() == "done")
            for (game::Board* b : gm->cells()) aChestAfterTheLast = aChestAfterTheLast || isChest(b);
        const std::string now = count->gameObject()->activeInHierarchy() ? count->text() : "done";
        if (now == shownCounts.back()) return;
        shownCounts.push_back(now);
        save("count_" + now);
    };
    // The level played to its end: swaps while the board takes them, the
    // free moves of the continue offer taken once, then giving up.
    int moves = 0;
    auto playToTheEnd = [&] {
        bool freeTaken = false;
        for (int frames = 0; frames < 60 * 900; ++frames) {
            if (shown("UI Root/Win/Buttons/ButtonGroup") || shown("UI Root/Lose/Buttons/ButtonGroup")) return;
            if (shown("UI Root/BuyMore")) {
                const std::string button = freeTaken ? "UI Root/BuyMore/GiveUp" : "UI Root/BuyMore/Free";
                freeTaken = true;
                h().stepSeconds(0.5); // the offer slides in
                ASSERT_TRUE(script.play(testing_support::tapLine(0, input().widgetCentre(button))));
                continue;
            }
            watch();
            if (gm->gameState != game::GameState::GameActive || !gm->canMove || !gm->checkedPossibleMove) {
                h().step();
                continue;
            }
            const std::string drag = chestDrag(gm);
            ASSERT_FALSE(drag.empty()) << "no move on a settled board, move " << moves;
            ASSERT_TRUE(script.play(drag));
            ++moves;
        }
        FAIL() << "the level never ended";
    };
    int losses = 0;
    for (;;) {
        playToTheEnd();
        if (HasFatalFailure() || shown("UI Root/Win/Buttons/ButtonGroup")) break;
        // Lost: the player tries again, at the price of a heart.
        ASSERT_LT(++losses, 4) << "lost four times; the top bar showed " << testing::PrintToString(shownCounts);
        ASSERT_TRUE(script.play(testing_support::tapLine(0, input().widgetCentre("UI Root/Lose/Buttons/ButtonGroup/Retry"))));
        audio().clear();
        for (int f = 0; f < 600 && (game::RunningLevel::gm.get() == gm || !game::RunningLevel::gm ||
                                    game::RunningLevel::gm->gameState != game::GameState::GameActive);
             ++f)
            h().step();
        gm = game::RunningLevel::gm.get();
        ASSERT_TRUE(gm && gm->gameState == game::GameState::GameActive) << "the retried level starts";
        gum = gm->gum.get();
        count = gum->grouplist[0]->findChild("count")->getComponent<engine::Label>();
        ASSERT_EQ(count->text(), "3");
        shownCounts = {"3"};
    }
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(hub().getHeartNum(), 5 - losses) << "a heart for each lost try";
    EXPECT_EQ(shownCounts, (std::vector<std::string>{"3", "2", "1", "done"}));
    EXPECT_EQ(audio().count("treasureCollectedFx"), 3) << "each chest sounds as it arrives, and only those";
    EXPECT_FALSE(aChestAfterTheLast) << "a chest came down after the last one the level asked for";
    save("won");
    const int64_t score = gm->score;
    int stars = 0;
    for (int i = 0; i < 3; ++i) stars += shown("UI Root/Win/Stars/Star" + std::to_string(i)) ? 1 : 0;
    EXPECT_GE(stars, 1) << "the win dialog lights its stars";

    ASSERT_TRUE(script.play(testing_support::tapLine(0, input().widgetCentre("UI Root/Win/Buttons/ButtonGroup/Map"))));
    ASSERT_TRUE(stepUntilScene("LevelScene", 60));
    h().stepSeconds(2);
    save("map");
    EXPECT_EQ(spriteNameAt("UI Root/Map/Levels/16/Background"), "node_won");
    EXPECT_EQ(spriteNameAt("UI Root/Map/Levels/17/Background"), "node_open");
    auto stored = [&] {
        const auto& rows = *game::GameData::level_infos;
        ASSERT_GE(rows.size(), size_t(kLevel));
        EXPECT_EQ(rows[kLevel - 1], (std::vector<int>{stars, int(score), 1})) << "stars, best score, times won";
        EXPECT_EQ(hub().getCurrentLevelNum(), kLevel + 1);
    };
    stored();
    EXPECT_GT(game::Commondata::coin_count, coinsBefore) << "the win pays coins";
    const int coins = game::Commondata::coin_count;

    restartProcess();
    open("LevelScene");
    h().step(2);
    stored();
    EXPECT_EQ(game::Commondata::coin_count, coins);
    EXPECT_EQ(spriteNameAt("UI Root/Map/Levels/16/Background"), "node_won");
}
