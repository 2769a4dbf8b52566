// A new player's first levels as a person plays them, from the loading bar:
// every tap and drag through the input script, each tutorial step followed
// where its hand goes, the free moves chosen from the board at rest for the
// targets still to get, the win dialog, and the map after it with the next
// level drawn open and its play panel, the stars and the coins stored.
#include "tests/map/FrontTestSupport.hpp"

#include <algorithm>
#include <set>

#include "board/GameManager.hpp"
#include "board/GamePiece.hpp"
#include "board/PieceDefinition.hpp"
#include "board/RunningLevel.hpp"
#include "game_harness/ScriptedInput.hpp"
#include "harness/RenderHarness.hpp"
#include "harness/ScreenChecks.hpp"
#include "level/GameUIManager.hpp"
#include "level/WinningConditions.hpp"
#include "platform/core/Random.hpp"
#include "platform/input/PointerRouter.hpp"
#include "platform/l10n/Localization.hpp"
#include "platform/ui/Label.hpp"
#include "state/Commondata.hpp"
#include "state/GameData.hpp"
#include "state/GameDataManager.hpp"
#include "tests/board/PlaySupport.hpp"
#include "tutorial/GuideManager.hpp"
#include "tutorial/Guidedata.hpp"

using namespace front_tests;
using game::Guidedata;

namespace {

using Cell = std::pair<int, int>;

game::GameDataManager& hub() { return *game::GameDataManager::Instance; }
game::GameManager* gm() { return game::RunningLevel::gm.get(); }
game::GuideManager* guide() { return gm() ? gm()->getComponent<game::GuideManager>() : nullptr; }

bool on(const engine::Ref<engine::SceneObject>& o) { return o && o->activeInHierarchy(); }

// The cell whose centre is nearest the world point, and how far it is in cells.
std::pair<Cell, float> nearestCell(game::GameManager* g, engine::Vec3 p) {
    Cell best{-1, -1};
    float bestD = 1e9f;
    for (game::Board* b : g->cells()) {
        const float dx = b->position.x - p.x, dy = b->position.y - p.y;
        const float d = dx * dx + dy * dy;
        if (d < bestD) {
            bestD = d;
            best = {b->x(), b->y()};
        }
    }
    const engine::Vec3 a = g->board(0, 0)->position, n = g->board(1, 0)->position;
    return {best, std::sqrt(bestD) / std::abs(n.x - a.x)};
}

// How many of the cells a swap's runs take the targets still ask for: the
// swap made on a copy of the colours, its runs of three or more counted.
int targetsTaken(game::GameManager* g, game::Board* from, game::Board* to) {
    auto colour = [&](int x, int y) {
        game::Board* b = g->board(x, y);
        if (!b || !b->isFilled() || !b->pd()->standsInRuns()) return -1;
        if (x == from->x() && y == from->y()) return to->piece()->slotNum;
        if (x == to->x() && y == to->y()) return from->piece()->slotNum;
        return b->piece()->slotNum;
    };
    std::set<Cell> cleared;
    for (game::Board* c : {from, to}) {
        const int kind = colour(c->x(), c->y());
        if (kind < 0) continue;
        for (auto [dx, dy] : {std::pair{1, 0}, {0, 1}}) {
            std::vector<Cell> line{{c->x(), c->y()}};
            for (int s : {1, -1})
                for (int k = 1; colour(c->x() + s * k * dx, c->y() + s * k * dy) == kind; ++k)
                    line.push_back({c->x() + s * k * dx, c->y() + s * k * dy});
            if (line.size() >= 3) cleared.insert(line.begin(), line.end());
        }
    }
    int n = 0;
    for (const Cell& c : cleared)
        if (game::WinningConditions::running->remainingOf(1, g->board(c.first, c.second)->piece()->slotNum) > 0) ++n;
    return n;
}

// How many of the level's goal obstacles stand where a swap's runs reach
// them: under the two cells (a wafer) or beside them (a monster, a tree, a
// jelly, the boss), or a goal piece beside them; and the treasures above
// them in their columns, which the runs bring down (counted thrice: each
// is a whole target), and more for a treasure moved over a goal cell from a
// side column that has none.
int goalObstaclesNear(game::GameManager* g, game::Board* from, game::Board* to) {
    const game::WinningConditions* w = game::WinningConditions::running.get();
    if (!w) return 0;
    const std::pair<bool, const char*> under[] = {{w->isClearShadedGame, "ShadedPanel"}};
    const std::pair<bool, const char*> beside[] = {{w->isRandomMonsterGame, "RandomMonsterPanel"},
                                                   {w->isChristmasTreeGame, "ChristmasTreePanel"},
                                                   {w->isColorJellyGame, "ColorJellyPanel"},
                                                   {w->isBossGame, "BossPanel"},
                                                   {w->isLollipopGame, "LollipopPiece"},
                                                   {w->isLollipopGame, "LollipopPiece_2"},
                                                   {w->isUpMonsterGame, "MoveUpMonster"}};
    auto is = [](game::Board* c, const auto& kinds) {
        for (const auto& [wanted, kind] : kinds)
            if (wanted && ((c->pnd() && c->pnd()->kindClass() == kind) || (c->isFilled() && c->pd()->kindClass() == kind)))
                return true;
        return false;
    };
    // A treasure swapped out of a column whose bottom holds no goal cell into one that does.
    auto goalBelow = [w](int x) {
        return std::any_of(w->treasureGoal.begin(), w->treasureGoal.end(), [x](engine::Vec2 c) { return int(c.x) == x; });
    };
    auto treasure = [](game::Board* c) { return c->isFilled() && c->pd()->kindClass() == "TreasurePiece"; };
    int n = 0;
    for (auto [t, other] : {std::pair{from, to}, std::pair{to, from}})
        if (w->isTreasureGame && treasure(t) && !goalBelow(t->x()) && goalBelow(other->x())) n += 6;
    for (game::Board* c : {from, to}) {
        n += is(c, under) ? 1 : 0;
        for (game::Board* near : c->allNeighbourBoards) n += is(near, beside) ? 1 : 0;
        for (int y = c->y() + 1; w->isTreasureGame && y < g->boardHeight; ++y)
            if (game::Board* up = g->board(c->x(), y); up && up->isFilled() && up->pd()->kindClass() == "TreasurePiece") n += 3;
    }
    return n;
}

// The drag a player after the targets makes on a board at rest: two specials
// swapped first, then the swap whose runs take most of the targets' colours
// and reach most of its goal obstacles, then the lowest.
std::string targetDrag(game::GameManager* g) {
    const auto [from, to] = board_tests::bestSwap(g, [g](game::Board* a, game::Board* b) {
        const bool specials = a->pd()->isSpecial && b->isFilled() && b->pd()->isSpecial;
        return (specials ? 10000 : 0) + 100 * (targetsTaken(g, a, b) + goalObstaclesNear(g, a, b)) - std::min(a->y(), b->y());
    });
    if (!from) return {};
    return testing_support::dragLines(0, board_tests::cellOnScreen(g, from->x(), from->y()),
                                      board_tests::cellOnScreen(g, to->x(), to->y()));
}

class GuidedLevels : public FrontTest {
protected:
    testing_support::RenderSession gfx{h()};
    testing_support::ScriptedInput script{h()};

    // The frame saved for people to look at, and what a player would call
    // broken in it: a text cut or too small, a placeholder, a button in
    // another look than its state's.
    void save(const std::string& name) {
        SCOPED_TRACE(name);
        gfx.graphics().saveScreenshot(testing_support::screenPath("guided_levels", name + ".png"));
        for (const std::string& bad : testing_support::unreadableTexts(e())) ADD_FAILURE() << bad;
        for (const std::string& bad : testing_support::placeholdersShown(e())) ADD_FAILURE() << bad;
        for (const std::string& bad : testing_support::buttonsOffTheirLook(e())) ADD_FAILURE() << bad;
        EXPECT_EQ(testing_support::placeholderPixels(gfx.frame()), 0) << "placeholder pixels drawn";
    }
    void tap(const std::string& path) {
        ASSERT_TRUE(shown(path)) << "nothing to tap at " << path;
        ASSERT_TRUE(script.play(testing_support::tapLine(0, input().widgetCentre(path))));
    }
    std::string level(int n) { return "UI Root/Map/Levels/" + std::to_string(n); }

    // The words the shown step says, in whichever of its bubbles it shows them.
    engine::SceneObject* words() {
        game::GuideManager* g = guide();
        if (!g) return nullptr;
        const std::pair<const engine::Ref<engine::SceneObject>*, const engine::Ref<engine::SceneObject>*> bubbles[] = {
            {&g->obj_showlabelSprite, &g->obj_label},
            {&g->obj_showlabelSprite_10_3, &g->obj_label_10_3},
            {&g->obj_showlabelSprite_15_1, &g->obj_label_15_1}};
        for (const auto& [bubble, label] : bubbles)
            if (on(*bubble) && on(*label)) return label->get();
        return nullptr;
    }
    // A step of the tutorial stands on the screen (not the pause between two).
    bool stepShown() {
        return guide() && Guidedata::guide_state && !Guidedata::guide_state_waiting && !Guidedata::guide_change_nextstate &&
               on(guide()->obj_bg) && words();
    }
    // A level button drawn open or locked (a boss level has looks of its own).
    bool drawnOpen(int n) {
        const std::string s = spriteNameAt(level(n) + "/Background");
        return s == "node_open" || s == "node_boss";
    }
    bool drawnLocked(int n) {
        const std::string s = spriteNameAt(level(n) + "/Background");
        return s == "node_locked" || s == "node_boss_locked";
    }

    // The two cells the hand goes between, watched for two of its passes:
    // where it starts and where it ends.
    std::pair<Cell, Cell> followTheHand(const std::string& name) {
        std::vector<Cell> stops;
        for (int i = 0; i < 120; ++i) {
            h().step();
            if (i == 30) save(name);
            EXPECT_TRUE(on(guide()->obj_thumb)) << "the hand stays shown";
            const auto [cell, off] = nearestCell(gm(), guide()->obj_thumb->transform().position());
            if (off < 0.1f && (stops.empty() || stops.back() != cell)) stops.push_back(cell);
        }
        std::set<Cell> distinct(stops.begin(), stops.end());
        EXPECT_EQ(distinct.size(), 2u) << "the hand goes between two cells";
        if (stops.size() < 2) return {{-1, -1}, {-1, -1}};
        return {stops[0], stops[1]};
    }

    // The tutorial of the running level played as a new player plays it:
    // each step's words read, its hand followed with a drag (or its next
    // button tapped). The words of every step shown, in order.
    std::vector<std::string> followTheTutorial(int n) {
        std::vector<std::string> said;
        for (int step = 0; Guidedata::guide_state; ++step) {
            SCOPED_TRACE("step " + std::to_string(step));
            if (!h().stepUntil([&] { return stepShown() || !Guidedata::guide_state; }, 8)) {
                ADD_FAILURE() << "no step " << step << " comes";
                return said;
            }
            if (!Guidedata::guide_state) break;
            h().stepSeconds(0.3); // the bubble grows in
            const std::string name = std::to_string(n) + "_step" + std::to_string(step);
            said.push_back(drawnText(testing_support::pathOf(words())));
            if (on(guide()->obj_nextbutton)) {
                save(name);
                tap(testing_support::pathOf(guide()->obj_nextbutton.get()));
            } else {
                const auto [from, to] = followTheHand(name);
                if (from.first < 0) return said;
                const int moves = gm()->moves;
                script.play(testing_support::dragLines(0, board_tests::cellOnScreen(gm(), from.first, from.second),
                                                       board_tests::cellOnScreen(gm(), to.first, to.second)));
                EXPECT_EQ(gm()->moves, moves + 1) << "the drag where the hand goes is taken";
            }
            h().stepSeconds(0.2);
        }
        return said;
    }

    // Free moves until the win dialog stands. A level whose moves or time run
    // out first offers more: the player takes the free ones while `continues` lasts.
    void playToTheWin(int n, int continues = 0) {
        for (int frames = 0; frames < 60 * 240; ++frames) {
            if (shown("UI Root/Win/Buttons/ButtonGroup")) return;
            if (shown("UI Root/BuyMore/Free") && continues > 0) {
                h().stepSeconds(0.5); // the offer grows in
                save(std::to_string(n) + "_more");
                tap("UI Root/BuyMore/Free");
                --continues;
                h().stepSeconds(0.5);
                continue;
            }
            ASSERT_FALSE(shown("UI Root/BuyMore")) << "level " << n << " was lost";
            game::GameManager* g = gm();
            if (!g || g->gameState != game::GameState::GameActive || !g->canMove || !g->checkedPossibleMove) {
                h().step();
                continue;
            }
            const std::string drag = targetDrag(g);
            ASSERT_FALSE(drag.empty()) << "no move on a settled board";
            ASSERT_TRUE(script.play(drag));
        }
        FAIL() << "level " << n << " never ended";
    }

    // From the map with level `n` open to the map after its win.
    void winFromTheMap(int n, int continues = 0) {
        SCOPED_TRACE("level " + std::to_string(n));
        EXPECT_TRUE(drawnOpen(n)) << spriteNameAt(level(n) + "/Background");
        EXPECT_TRUE(drawnLocked(n + 1)) << spriteNameAt(level(n + 1) + "/Background");
        if (!shown("UI Root/PanelPlay")) {
            tap(level(n));
            h().stepSeconds(0.7);
        }
        ASSERT_TRUE(shown("UI Root/PanelPlay"));
        EXPECT_EQ(text("UI Root/PanelPlay/bg2/LevelNumber"), std::to_string(n));
        save(std::to_string(n) + "_panel");
        tap("UI Root/PanelPlay/bg2/Play");
        ASSERT_TRUE(stepUntilScene(std::to_string(n), 120));
        ASSERT_TRUE(h().stepUntil([&] { return gm() && gm()->gameState == game::GameState::GameActive; }, 10)) << "the intro starts the level";
        const int steps = game::GuideTypeData::guidegamelnewplay_num[size_t(n - 1)];
        if (steps > 0) {
            ASSERT_TRUE(h().stepUntil([&] { return stepShown(); }, 4)) << "a new player's level opens with its tutorial";
            const std::vector<std::string> said = followTheTutorial(n);
            ASSERT_FALSE(HasFatalFailure());
            EXPECT_EQ(Guidedata::guide_and_level, n - 1) << "the tutorial is stored as done";
            std::vector<std::string> taught;
            for (int s = 0; s < steps; ++s)
                taught.push_back(engine::Localization::get(game::GuideTypeData::guidegamelnewplay_label[size_t(n - 1)][size_t(s)][0]));
            EXPECT_EQ(said, taught) << "each step's words are drawn whole, in order, in the player's language";
        } else {
            h().stepSeconds(1);
            EXPECT_FALSE(stepShown()) << "a level without a tutorial shows none";
        }
        save(std::to_string(n) + "_play");

        const int coins = game::Commondata::coin_count;
        playToTheWin(n, continues);
        ASSERT_FALSE(HasFatalFailure());
        h().stepSeconds(1); // the dialog grows in
        save(std::to_string(n) + "_won");
        EXPECT_EQ(topPanel(), "Win");
        int stars = 0;
        for (int i = 0; i < 3; ++i) stars += shown("UI Root/Win/Stars/Star" + std::to_string(i)) ? 1 : 0;
        const auto& rows = *game::GameData::level_infos;
        ASSERT_GE(rows.size(), size_t(n));
        EXPECT_EQ(rows[size_t(n - 1)], (std::vector<int>{stars, int(gm()->score), 1})) << "stars, best score, times won";
        // The dialog's score is the one the top bar behind it ends on.
        game::GameUIManager* hud = gm()->gum.get();
        ASSERT_TRUE(hud && hud->currentScore && hud->ScoreLabel);
        EXPECT_EQ(hud->currentScore->text(), std::to_string(gm()->score));
        EXPECT_EQ(hud->ScoreLabel->text(), std::to_string(gm()->score));
        EXPECT_GE(stars, 1);
        EXPECT_GT(game::Commondata::coin_count, coins) << "the win pays coins";

        tap("UI Root/Win/Buttons/ButtonGroup/Next");
        ASSERT_TRUE(stepUntilScene("LevelScene", 60));
        h().stepSeconds(2);
        save(std::to_string(n) + "_map");
        if (shown("UI Root/RatePanel")) {
            EXPECT_EQ(topPanel(), "RatePanel") << "the rating's question stands over the map";
            tap("UI Root/RatePanel/Later");
            h().stepSeconds(0.5);
            save(std::to_string(n) + "_map_later");
        }
        EXPECT_EQ(spriteNameAt(level(n) + "/Background"), "node_won");
        EXPECT_TRUE(drawnOpen(n + 1)) << spriteNameAt(level(n + 1) + "/Background");
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(spriteNameAt(level(n) + "/Bg/Star " + std::to_string(i)) == "node_star", i <= stars) << "star " << i;
        EXPECT_EQ(hub().getCurrentLevelNum(), n + 1);
        if (followTheMapGuide(n + 1)) return;
        ASSERT_TRUE(shown("UI Root/PanelPlay")) << "the next level's play panel opens";
        EXPECT_EQ(text("UI Root/PanelPlay/bg2/LevelNumber"), std::to_string(n + 1));
    }

    // The map's guide to a feature on the arrival at `n`, when it shows: its
    // words and its hand over the feature's button, which the player taps;
    // the feature's panel closes it for good, and the player closes the
    // panel with the back key. Whether it showed.
    bool followTheMapGuide(int n) {
        struct Feature {
            int level;
            const char* ring;
            const char* button;
            const char* panel;
        };
        static constexpr Feature kFeatures[] = {{5, "bgspin", "UI Root/BottomBar/Spin", "UI Root/PanelLucky"},
                                                {8, "bgsnow", "UI Root/BottomBar/Snow", "UI Root/PanelSnowMission"},
                                                {11, "bgcookie", "UI Root/BottomBar/Cookie", "UI Root/PanelCookie"}};
        const std::string bubble = "UI Root/LevelGuide/Panel/SpriteLabelBg";
        const Feature* due = nullptr;
        for (const Feature& f : kFeatures)
            if (f.level == n) due = &f;
        EXPECT_EQ(shown(bubble), due != nullptr) << "the map's guide at level " << n;
        if (!due || !shown(bubble)) return false;
        const std::string name = std::to_string(n) + "_map_guide";
        save(name);
        EXPECT_FALSE(shown("UI Root/PanelPlay")) << "the play panel stands over the guide";
        EXPECT_FALSE(drawnText(bubble + "/Label").empty());
        EXPECT_TRUE(shown(std::string("UI Root/LevelGuide/") + due->ring + "/Hand")) << "the hand over the feature's button";
        const engine::Vec2 at = input().widgetCentre(due->button);
        EXPECT_EQ(engine::PointerRouter::pick(at), e().find(due->button)) << "the feature's button takes the tap";
        tap(due->button);
        h().stepSeconds(1.2);
        save(name + "_panel");
        EXPECT_TRUE(shown(due->panel)) << "the guided feature's panel opens";
        EXPECT_FALSE(shown(bubble)) << "and closes the guide";
        script.play("0 key Escape\n");
        h().stepSeconds(1);
        EXPECT_FALSE(game::GameData::isPanelOpen) << "the back key closes the feature's panel";
        save(name + "_closed");
        return true;
    }

    // The game started from its loading bar to the map, the day's reward closed.
    void startTheGame() {
        open("LoadScene");
        ASSERT_TRUE(stepUntilScene("MenuScene", 200));
        h().stepSeconds(0.5);
        tap("UI Root/Title/Play");
        h().stepSeconds(0.5);
        tap("UI Root/Room/Play");
        ASSERT_TRUE(stepUntilScene("LevelScene", 60));
        h().stepSeconds(1);
        ASSERT_TRUE(shown("UI Root/PanelDailyReward")) << "the first day's reward greets the player";
        tap("UI Root/PanelDailyReward/Close");
        h().stepSeconds(0.5);
    }
};

} // namespace

TEST_F(GuidedLevels, ANewPlayerWinsTheFirstTenLevelsFollowingEachTutorial) {
    engine::Random::seed(4);
    startTheGame();
    ASSERT_FALSE(HasFatalFailure());
    for (int n = 1; n <= 10; ++n) {
        winFromTheMap(n);
        if (HasFatalFailure()) return;
    }
}

// A player who has won the levels up to `won` (their tutorials done, two
// stars on each, the missions' guide seen when that is past) as the game has
// stored it.
void storeProgress(int won) {
    game::GameDataManager& progress = *game::GameDataManager::Instance;
    progress.data->level_infos->assign(size_t(won), {2, 3000, 1});
    progress.data->Set_level_infos();
    progress.setLevelNum(won);
    progress.setLevelNumber(won + 1); // the level its last win chose
    progress.SetisRated();
    progress.ChangeGuideLevelgameL(won - 1);
    if (won >= 11) progress.ChangeLevelLCookit(true);
    engine::Prefs::setInt("SnowTotalNumber", 2 * won);
}

// A player who has won the first ten levels plays on from the map as the
// game opens it: the missions' guide on the arrival at level 11, then each
// level to its win, with its tutorial where it has one, taking the free
// moves a level offers when it runs out.
TEST_F(GuidedLevels, APlayerPastTheFirstTenWinsLevelsElevenToFifteen) {
    engine::Random::seed(4);
    storeProgress(10);
    startTheGame();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(followTheMapGuide(11)) << "the missions' guide greets the player at level 11";
    for (int n = 11; n <= 15; ++n) {
        winFromTheMap(n, 3);
        if (HasFatalFailure()) return;
    }
}

// Past level 16 (whose chests a chooser of swaps brings off its steps too
// seldom), the time level, the wafers' tutorial and the wafer levels after it.
TEST_F(GuidedLevels, APlayerPastLevelSixteenWinsLevelsSeventeenToTwenty) {
    engine::Random::seed(4);
    storeProgress(16);
    startTheGame();
    ASSERT_FALSE(HasFatalFailure());
    for (int n = 17; n <= 20; ++n) {
        winFromTheMap(n, 6);
        if (HasFatalFailure()) return;
    }
}
