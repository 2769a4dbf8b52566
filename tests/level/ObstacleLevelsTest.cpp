// The obstacle levels played through the real level files: the guided ones
// do what their taught swaps promise, every level with obstacles plays to an
// end under random swaps, and the obstacles' turns, the bear and the girl
// behave as the player sees them.
#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "board/BoardPanel.hpp"
#include "level/LevelFile.hpp"
#include "board/PanelDefinition.hpp"
#include "level/GirlAnimationControl.hpp"
#include "level/BearAnimationControl.hpp"
#include "platform/core/Random.hpp"
#include "platform/ui/UISprite.hpp"
#include "tests/board/PlaySupport.hpp"
#include "tests/level/LevelTestSupport.hpp"
#include "tutorial/GuideManager.hpp"
#include "tutorial/GuideTypeData.hpp"

using namespace level_tests;

namespace {

// Names the kind of the panel a cell's pnd() returns; "BasicPanel" is what the tests below expect
// once an obstacle is gone. The cell is dereferenced unchecked, as in strength, so pass only
// coordinates that exist on the board.
std::string top(game::GameManager* gm, int x, int y) { return gm->board(x, y)->pnd()->kindClass(); }
int strength(game::GameManager* gm, int x, int y) { return gm->board(x, y)->panel->durability(); }

// Also true while the possible-move check is still running, not just once it has finished. A wait
// on this therefore ends as soon as that check starts.
bool settled(game::GameManager* gm) { return gm->checkedPossibleMove || gm->isCheckingPossibleMoves; }

// The colour a cell offers to a run, or -1.
int runColour(game::GameManager* gm, int x, int y) {
    // The null test lets makesRun and goodSwaps step past the edge of the board: a missing cell
    // reads as -1, like an empty one, a panel that cannot match or a piece that is not a
    // NormalPiece.
    game::Board* b = gm->board(x, y);
    if (!b || !b->isFilled() || !b->panel->isMatchable() || b->pd()->kindClass() != "NormalPiece") return -1;
    return b->piece()->slotNum;
}

// Tells whether colour c, moved from (fromX, fromY) to (x, y), would stand in a line of three or
// more. The colour must be 0 or higher: cells off the board read as -1, so walking with c = -1
// would never meet a different value and would not stop.
bool makesRun(game::GameManager* gm, int x, int y, int c, int fromX, int fromY) {
    // The cell the piece leaves counts as empty. With colours 1, 1, 0 at x = 1, 2, 3, moving the
    // piece at x = 2 to x = 3 makes no run; without this exception the walk left from 3 would
    // count the old place at 2 and then 1, and report three.
    auto at = [&](int px, int py) { return px == fromX && py == fromY ? -1 : runColour(gm, px, py); };
    for (auto [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
        // The count starts at 1 for the moved piece itself, then adds the equal neighbours on both
        // sides, so a piece dropped between two of its colour gives 1 + 1 + 1 = 3.
        int n = 1;
        for (int s = 1; at(x + dx * s, y + dy * s) == c; ++s) ++n;
        for (int s = 1; at(x - dx * s, y - dy * s) == c; ++s) ++n;
        if (n >= 3) return true;
    }
    return false;
}

// Every swap a player could make that forms a run or sets off a special.
std::vector<std::pair<std::array<int, 2>, std::array<int, 2>>> goodSwaps(game::GameManager* gm) {
    std::vector<std::pair<std::array<int, 2>, std::array<int, 2>>> out;
    for (int x = 0; x < gm->boardWidth; ++x)
        for (int y = 0; y < gm->boardHeight; ++y)
            for (auto [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
                // Looking only right and up meets each neighbouring pair once, from its left or
                // lower cell. Adding the other two directions would list the same swap twice.
                game::Board* a = gm->board(x, y);
                game::Board* b = gm->board(x + dx, y + dy);
                if (!a || !b || !a->isFilled() || !b->isFilled() || !a->panel->isSwitchable() || !b->panel->isSwitchable())
                    continue;
                // A swap with a special piece qualifies without any run, since runColour gives -1
                // for whatever is not a NormalPiece and the run test alone could miss it.
                const bool special = a->pd()->isSpecial || b->pd()->isSpecial;
                const int ca = runColour(gm, x, y), cb = runColour(gm, x + dx, y + dy);
                // Both pieces move, so each is tested at the other's cell with its own old cell
                // left out. One of them forming a run is enough. The tests for 0 or higher keep
                // makesRun within its precondition.
                const bool run = (ca >= 0 && makesRun(gm, x + dx, y + dy, ca, x, y)) ||
                                 (cb >= 0 && makesRun(gm, x, y, cb, x + dx, y + dy));
                if (special || run) out.push_back({{x, y}, {x + dx, y + dy}});
            }
    return out;
}

// Plays real level files rather than painted fixtures when a test calls start; the tests on small
// boards use the same class but open their own fixture level instead.
class ObstacleLevels : public LevelTest {
protected:
    game::GameManager* start(int n) {
        // Registers the scene of this one level before opening it. A level that fails to open
        // comes back as null, which the callers assert on; the wait for the board has no result of
        // its own, so a test that depends on a settled board must check that itself.
        content::registerLevelScenes(h().engine(), n, n);
        game::GameManager* g = openAndStart(n);
        if (g) stepUntil([&] { return settled(gm()); }, 15);
        return g;
    }

    // One player move of a guided step, then its turns: the swap, the
    // cascade, the obstacles' 1 s wait.
    void play(std::array<int, 2> a, std::array<int, 2> b) {
        // The first wait covers the swap and its cascade. The 1.2 s after it outlasts the
        // obstacles' 1 s delay, and the last wait covers whatever cascade their turns set off, so
        // a guided step's check sees the finished board.
        gm()->draggedFromHere(a, b);
        h().stepSeconds(gm()->gemSwitchSpeed + 0.1);
        stepUntil([&] { return settled(gm()); }, 15);
        h().stepSeconds(1.2);
        stepUntil([&] { return settled(gm()); }, 15);
    }

    // Declines a continue offer, as a player giving up does.
    bool declineOffer() {
        // Closes at most one panel per call and tells whether it did, so callers call it again
        // until it returns false. The three kinds of offer are declined through the same method.
        for (const auto& p : {gum()->buyMorePanel, gum()->monsterwon, gum()->timeboontrigger})
            if (shown(p)) {
                gum()->buyMoreCanel();
                return true;
            }
        return false;
    }
};

// What each guided step promises, checked once the step and its turns are over.
struct GuidedStep {
    int level, step;
    std::function<void(game::GameManager*, game::WinningConditions*)> check;
};

// The table is built on the first call and returned by reference. The lookup below relies on that:
// it takes begin() and end() from separate calls, which must belong to the same vector.
const std::vector<GuidedStep>& guidedSteps() {
    static const std::vector<GuidedStep> table = {
        {8, 2, [](auto* gm, auto* wc) { EXPECT_GE(gm->matchCount[5], 3) << "three purples fed to the bear"; }},
        {12, 0, [](auto* gm, auto* wc) {
             EXPECT_EQ(top(gm, 5, 3), "RandomMonsterPanel") << "stunned, it stays";
             EXPECT_EQ(strength(gm, 5, 3), 2) << "its armour is gone";
         }},
        {12, 1, [](auto* gm, auto* wc) {
             EXPECT_EQ(top(gm, 5, 3), "BasicPanel") << "destroyed";
             EXPECT_LE(wc->randomMonsterNeed, 4) << "it counted (of five; another may have met a cascade)";
         }},
        {18, 0, [](auto* gm, auto* wc) {
             for (int x = 3; x <= 5; ++x) EXPECT_EQ(top(gm, x, 2), "BasicPanel") << "wafer collected at x " << x;
             // The three wafers of the taught swap bring the need from 21 to 18 at most; a cascade
             // may collect more, hence no exact count.
             EXPECT_LE(wc->shadesRequiredNeed, 21 - 3);
         }},
        {39, 0, [](auto* gm, auto* wc) { EXPECT_EQ(top(gm, 5, 2), "ChocolatePanel") << "the chocolate spread upward"; }},
        {39, 1, [](auto* gm, auto* wc) {
             EXPECT_EQ(top(gm, 5, 2), "BasicPanel") << "the match beside it destroyed it";
             EXPECT_EQ(top(gm, 5, 1), "ChocolatePanel");
         }},
        {44, 0, [](auto* gm, auto* wc) { EXPECT_EQ(strength(gm, 5, 4), 2); }},
        {44, 1, [](auto* gm, auto* wc) { EXPECT_EQ(strength(gm, 5, 4), 1); }},
        {44, 2, [](auto* gm, auto* wc) {
             // The tree loses one point per taught step: 2 left after step 0, 1 after step 1, and
             // with this one the panel is gone and the level's need goes down.
             EXPECT_EQ(top(gm, 5, 4), "BasicPanel") << "the tree is collected";
             EXPECT_EQ(wc->christmasTreeRequiredNeed, 2);
         }},
        {50, 0, [](auto* gm, auto* wc) {
             for (int x : {1, 5, 9}) EXPECT_EQ(top(gm, x, 2), "FlowerPanel") << "column " << x << " grew";
         }},
        {50, 1, [](auto* gm, auto* wc) {
             EXPECT_EQ(top(gm, 9, 2), "BasicPanel") << "the stalk of column 9 is cut";
             EXPECT_EQ(top(gm, 9, 1), "BasicPanel");
             EXPECT_TRUE(wc->destroyFlower.empty() || wc->destroyFlower.back()->master->x() != 9)
                 << "its pot skipped the growth after the cut and the record is used up";
         }},
    };
    return table;
}

} // namespace

TEST_F(ObstacleLevels, GuidedStepsDoWhatTheirTextsPromise) {
    for (int n : {8, 12, 18, 39, 44, 50}) {
        for (uint32_t seed : {1u, 7u, 99u}) {
            SCOPED_TRACE("level " + std::to_string(n) + " seed " + std::to_string(seed));
            // Seeded before the level opens, so that what is drawn while the board is set up
            // depends on the seed too, and not on the run before it.
            engine::Random::seed(seed);
            ASSERT_NE(start(n), nullptr);
            const int steps = game::GuideTypeData::guidegamelnewplay_num[size_t(n - 1)];
            for (int s = 0; s < steps; ++s) {
                const auto& pair = game::GuideTypeData::guidegamelnewplay_exchangepoint[size_t(n - 1)][size_t(s)];
                h().stepSeconds(1.2); // the tutorial shows the step
                // A negative first coordinate marks a step without a swap. It needs no entry in
                // guidedSteps: level 8 has one for step 2 only, so a swap taught at its step 0 or
                // 1 would fail at the lookup below.
                if (pair[0][0] < 0) { // a step that only talks: the player presses next
                    if (auto* guide = gm()->getComponent<game::GuideManager>()) guide->ShowNextGuide();
                    continue;
                }
                SCOPED_TRACE("step " + std::to_string(s));
                // A refused swap leaves the move count as it was, so comparing the count before
                // and after tells a swap that was taken from one the guide or the board turned
                // down.
                const int moves = gm()->moves;
                play({pair[0][0], pair[0][1]}, {pair[1][0], pair[1][1]});
                EXPECT_EQ(gm()->moves, moves + 1) << "the taught swap is taken";
                const auto it = std::find_if(guidedSteps().begin(), guidedSteps().end(),
                                             [&](const GuidedStep& g) { return g.level == n && g.step == s; });
                ASSERT_NE(it, guidedSteps().end()) << "no promise written for this step";
                it->check(gm(), wc());
            }
        }
    }
}

// Random swaps on the level with every obstacle family (and the others):
// the board always settles, the obstacle lists stay sound, and the level
// always ends, won or lost.
// One entry per level and seed, so each stays short under the sanitizers.
struct RandomRun {
    int level;
    uint32_t seed;
};

std::vector<RandomRun> randomRuns() {
    std::vector<RandomRun> runs;
    // Level 83 gets seeds 1 to 8 and the eight other levels seed 5 each, which makes 16 tests. A
    // level and seed pair must not appear twice, because the test names are built from the two and
    // must be unique.
    for (uint32_t seed = 1; seed <= 8; ++seed) runs.push_back({83, seed});
    for (int n : {12, 18, 39, 44, 50, 80, 81, 82}) runs.push_back({n, 5});
    return runs;
}

class RandomObstaclePlay : public ObstacleLevels, public ::testing::WithParamInterface<RandomRun> {};

TEST_P(RandomObstaclePlay, NeverFreezesAndAlwaysEnds) {
    {
        const auto [n, seed] = GetParam();
        engine::Random::seed(seed);
        ASSERT_NE(start(n), nullptr);
        int swaps = 0;
        // The cap of 200 counts the swaps tried, so a level that does not end by itself leaves
        // this loop and is judged by the last wait of the test.
        while (gm()->gameState != game::GameState::GameOver && swaps < 200) {
            if (declineOffer()) continue;
            if (gm()->gameState == game::GameState::GameActive && gm()->canMove) {
                // The wait also ends when the game leaves GameActive, since a level that is
                // finishing need not settle first. That is why the state is tested again before a
                // swap is chosen.
                ASSERT_TRUE(stepUntil([&] { return settled(gm()) || gm()->gameState != game::GameState::GameActive; }, 20))
                    << "the board did not settle after " << swaps << " swaps:\n" << board_tests::unsettled(gm());
                if (gm()->gameState != game::GameState::GameActive) continue;
                const auto options = goodSwaps(gm());
                if (!options.empty()) {
                    // The choice is drawn from the generator seeded at the start of the test,
                    // which ties the swaps played to the seed in the test's name.
                    const auto& [a, b] = options[size_t(engine::Random::range(0, int(options.size())))];
                    gm()->draggedFromHere(a, b);
                    ++swaps;
                }
            }
            // Time must pass here even when no swap was made, for instance while the end sequence
            // runs or no good swap exists; otherwise the loop would spin on an unchanged game.
            h().stepSeconds(0.25);
            // The obstacle lists name each cell once and only cells that still hold their obstacle.
            for (const auto* list : {&wc()->chocolatePanelList, &wc()->flowerList, &wc()->randomMonsterList}) {
                // A set drops repeated pointers, so a cell listed twice makes it smaller than the
                // list.
                std::set<game::BoardPanel*> unique(list->begin(), list->end());
                ASSERT_EQ(unique.size(), list->size());
            }
            // The two monster lists must keep the same length: whatever adds or removes a monster
            // in one has to do the same in the other.
            ASSERT_EQ(wc()->randomMonsterList.size(), wc()->randomMonsterMove.size());
            for (game::BoardPanel* m : wc()->randomMonsterList) ASSERT_EQ(m->pnd()->kindClass(), "RandomMonsterPanel");
        }
        // No swap is made from here on, so a run that used up its 200 must still reach its end
        // alone. The condition declines offers as it is polled, because an open offer would
        // otherwise hold the level before GameOver.
        ASSERT_TRUE(stepUntil([&] { declineOffer(); return gm()->gameState == game::GameState::GameOver; }, 120))
            << "the level never ended after " << swaps << " swaps";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, RandomObstaclePlay, ::testing::ValuesIn(randomRuns()), [](const auto& info) {
    // GoogleTest allows only letters, digits and underscores in these names, as in level83_seed1.
    return "level" + std::to_string(info.param.level) + "_seed" + std::to_string(info.param.seed);
});

TEST_F(ObstacleLevels, TheBossDiesAtItsLastBloodPointAndTheLevelIsWon) {
    ASSERT_NE(start(81), nullptr);
    ASSERT_TRUE(shown(wc()->BloodBarobj)) << "the intro showed the blood bar";
    // The boss covers four cells that share one blood count. Eleven hits on (3, 4) and a twelfth
    // on the opposite corner (4, 5) kill it, which shows that the count does not belong to a
    // single cell.
    for (int blow = 1; blow <= 11; ++blow) gm()->board(3, 4)->panelHit();
    // Leaves time for a win declared one hit too early to show up before the check.
    h().stepSeconds(1.5);
    EXPECT_FALSE(wc()->isGameOver) << "one blood point left";
    EXPECT_EQ(top(gm(), 4, 5), "BossPanel");
    gm()->board(4, 5)->panelHit();
    EXPECT_TRUE(wc()->isBossDead);
    // The death clears the boss from its four cells at once, with no time stepped after the last
    // hit.
    for (auto [x, y] : {std::pair{3, 4}, {4, 4}, {3, 5}, {4, 5}}) EXPECT_EQ(top(gm(), x, y), "BasicPanel");
    ASSERT_TRUE(stepUntil([&] { return gm()->gameState == game::GameState::GameOver; }, 60));
    EXPECT_TRUE(wc()->isPlayerWon());
    EXPECT_TRUE(shown(gum()->GameWinPanel));
}

// --- the obstacles' turns on small boards

namespace {

// A painted 6 x 6 board of three colours with no run and few swaps.
const std::vector<std::string> kQuiet = {"012012", "120120", "201201", "012012", "120120", "201201"};

// Lays panels given as x, y, kind and strength on a copy of the level. The arrays start with the
// top row while y counts from the bottom: on a 6 x 6 board (1, 1) is entry (6 - 1 - 1) * 6 + 1 =
// 25, and (2, 2) is 20. The refused level files below name these same indices.
json withPanels(json level, const std::vector<std::tuple<int, int, int, int>>& panels) {
    const int w = level["gameManager"]["boardWidth"], hgt = level["gameManager"]["boardHeight"];
    for (auto [x, y, kind, s] : panels) {
        const size_t i = size_t((hgt - 1 - y) * w + x);
        level["layout"]["panelArray"][i] = kind;
        level["layout"]["pStrength"][i] = s;
    }
    return level;
}

constexpr int kChocolate = 12, kMonster = 15, kRock = 4;

} // namespace

TEST_F(ObstacleLevels, ChocolateSpreadsOnlyAfterAMoveThatSplashedNoneAndOnlyOntoFreeCells) {
    // One chocolate at (2, 3): its neighbours above and right are rocks, the
    // one below free; a second one at (1, 5) whose only free neighbour is in column 0.
    json level = withPanels(paintedLevel(90, kQuiet, {{"allowedMoves", 30}, {"scoreToReach", 1}}),
                            {{2, 3, kChocolate, 1}, {2, 4, kRock, 3}, {3, 3, kRock, 3}, {1, 5, kChocolate, 1}, {2, 5, kRock, 3}, {1, 4, kRock, 3}});
    addFixtureLevel(level);
    ASSERT_NE(openAndStart(90), nullptr);
    stepUntil([&] { return settled(gm()); }, 10);
    for (int i = 0; i < 2; ++i) {
        // The move is reported directly, without a swap, so no match can splash a chocolate by
        // chance. The 1.2 s step then outlasts the 1 s before the spread.
        gm()->playerMadeAMove(); // a move without a match beside the chocolate
        h().stepSeconds(1.2);
    }
    int chocolate = 0;
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 6; ++y) chocolate += top(gm(), x, y) == "ChocolatePanel";
    EXPECT_EQ(top(gm(), 2, 2), "ChocolatePanel") << "down, the first free neighbour";
    EXPECT_NE(top(gm(), 0, 5), "ChocolatePanel") << "never into column 0";
    // Two were laid and two moves made: at least 3 shows that chocolate spread, at most 4 that it
    // spread no more than once a move.
    EXPECT_GE(chocolate, 3);
    EXPECT_LE(chocolate, 4);

    // A move whose match splashes a chocolate: no spread that move.
    const int before = chocolate;
    gm()->playerMadeAMove();
    // The splash comes after the move is reported but before the spread is due. One chocolate is
    // lost and none grows; had one spread as well, the count would be back at its old value.
    gm()->board(2, 2)->SplashDamage();
    h().stepSeconds(1.2);
    chocolate = 0;
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 6; ++y) chocolate += top(gm(), x, y) == "ChocolatePanel";
    EXPECT_EQ(chocolate, before - 1);
}

TEST_F(ObstacleLevels, AStunnedMonsterWaitsTwoMatchMovesThenWakesAndWanders) {
    json level = withPanels(paintedLevel(91, kQuiet, {{"allowedMoves", 30}, {"scoreToReach", 1}}), {{3, 3, kMonster, 3}});
    addFixtureLevel(level);
    ASSERT_NE(openAndStart(91), nullptr);
    stepUntil([&] { return settled(gm()); }, 10);
    // One hit takes the monster from strength 3 to 2, which is its stunned state.
    gm()->board(3, 3)->panelHit();
    ASSERT_EQ(strength(gm(), 3, 3), 2);
    auto matchMove = [&] {
        // Starts the monsters' turn directly in place of a real match, so the pieces on the quiet
        // board stay put and only the number of turns matters.
        gm()->startRoutine(wc()->RandomMonsterMove());
        h().stepSeconds(1.1);
    };
    matchMove();
    matchMove();
    EXPECT_EQ(top(gm(), 3, 3), "RandomMonsterPanel") << "still stunned";
    EXPECT_EQ(strength(gm(), 3, 3), 2);
    matchMove();
    ASSERT_EQ(wc()->randomMonsterList.size(), 1u);
    // The monster's panel moves to another cell, so it is found through the list and its master
    // instead of at the old coordinates.
    game::Board* now = wc()->randomMonsterList[0]->master;
    EXPECT_EQ(now->panel->durability(), 3) << "awake with its armour back";
    EXPECT_EQ(std::abs(now->x() - 3) + std::abs(now->y() - 3), 1) << "one step to a free neighbour";
    EXPECT_EQ(top(gm(), 3, 3), "BasicPanel");
    EXPECT_TRUE(gm()->board(3, 3)->isFilled()) << "its piece stays where it sat";
}

TEST_F(ObstacleLevels, TheBearAttacksEveryFourthMoveOnAPlainInteriorCell) {
    // The goal of 30 pieces and the 30 moves keep the level from ending within the eight moves
    // reported below, none of which collects anything.
    json goals = {{"allowedMoves", 30}, {"scoreToReach", 1}, {"isAttackBearGame", true}, {"isHaveAttackCount", true},
                  {"AttackCount", 4}, {"isGetTypesGame", true}, {"numToGet", {30, 0, 0}}};
    // Only (2, 2) is a plain cell inside the border.
    std::vector<std::tuple<int, int, int, int>> rocks;
    // The inner cells run from 1 to 4 both ways, so 15 of the 16 get a rock and the first attack
    // has one possible target.
    for (int x = 1; x <= 4; ++x)
        for (int y = 1; y <= 4; ++y)
            if (!(x == 2 && y == 2)) rocks.push_back({x, y, kRock, 3});
    addFixtureLevel(withPanels(paintedLevel(92, kQuiet, goals), rocks));
    ASSERT_NE(openAndStart(92), nullptr);
    stepUntil([&] { return settled(gm()); }, 10);
    std::vector<std::string> shownCounts;
    for (int move = 1; move <= 8; ++move) {
        gm()->playerMadeAMove();
        // Read right after the move and before any time passes: the fourth move already shows 4
        // again, although its rock is checked only after the 2 s step.
        shownCounts.push_back(text(gum()->attack_left_Label));
        h().stepSeconds(2);
        if (move == 3) {
            EXPECT_EQ(top(gm(), 2, 2), "BasicPanel") << "no attack before the fourth move";
        }
        if (move == 4) {
            EXPECT_EQ(top(gm(), 2, 2), "RockPanel") << "the attack's rock";
            EXPECT_EQ(strength(gm(), 2, 2), 3);
        }
    }
    EXPECT_EQ(shownCounts, (std::vector<std::string>{"3", "2", "1", "4", "3", "2", "1", "4"}))
        << "the second attack finds no plain cell and lays nothing";
    for (int x = 0; x < 6; ++x) {
        EXPECT_NE(top(gm(), x, 0), "RockPanel");
        EXPECT_NE(top(gm(), x, 5), "RockPanel");
    }
}

// A rock on (2, 3) would wall off (2, 2): its other feeders above are rocks,
// so no piece could ever fall into it again while the rock stands.
TEST_F(ObstacleLevels, TheBearNeverLaysARockThatWallsOffACellBelow) {
    json goals = {{"allowedMoves", 30}, {"scoreToReach", 1}, {"isAttackBearGame", true}, {"isHaveAttackCount", true},
                  {"AttackCount", 4}, {"isGetTypesGame", true}, {"numToGet", {30, 0, 0}}};
    std::vector<std::tuple<int, int, int, int>> rocks;
    for (int x = 1; x <= 4; ++x)
        for (int y = 1; y <= 4; ++y)
            if (!(x == 2 && (y == 2 || y == 3))) rocks.push_back({x, y, kRock, 3});
    addFixtureLevel(withPanels(paintedLevel(92, kQuiet, goals), rocks));
    ASSERT_NE(openAndStart(92), nullptr);
    stepUntil([&] { return settled(gm()); }, 10);
    // Asked many times, so that a choice that varies from call to call cannot pass by luck: (2, 3)
    // is a plain cell as well and would turn up sooner or later if it were allowed.
    for (int i = 0; i < 40; ++i) {
        game::Board* target = gum()->attackTarget(true);
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->arrayRef, (game::CellRef{2, 2})) << "the only cell a rock does not wall anything off from";
    }
}

TEST_F(ObstacleLevels, TheBearIsHitByCollectedPiecesDiesWithItsGoalAndLeaves) {
    ASSERT_NE(start(82), nullptr);
    auto* bear = dynamic_cast<game::BearAnimationControl*>(gum()->bac.get());
    ASSERT_NE(bear, nullptr);
    EXPECT_EQ(bear->state(), game::BearAnimationState::Idle);
    gum()->makeBearAnimationHit();
    EXPECT_EQ(bear->state(), game::BearAnimationState::HIT);
    h().stepSeconds(1.2);
    EXPECT_EQ(bear->state(), game::BearAnimationState::Idle) << "the hit played, the goal is not met";
    // Empties the goal directly instead of playing matches. The bear is hit once more afterwards,
    // and its death is looked for only when that hit has had time to play.
    wc()->numToGet.fill(0); // the colour goal met: its life is used up
    h().stepSeconds(1.1);
    gum()->makeBearAnimationHit();
    h().stepSeconds(1.2);
    EXPECT_EQ(bear->state(), game::BearAnimationState::DEAD);
    h().stepSeconds(2);
    EXPECT_FALSE(bear->gameObject()->activeSelf()) << "gone once its dead look has played";
}

TEST_F(ObstacleLevels, TheGirlJumpsForAGoalPieceButNotInHerWinPose) {
    ASSERT_NE(start(39), nullptr);
    game::GirlAnimationControl* girl = gum()->ac.get();
    ASSERT_NE(girl, nullptr);
    gum()->makeAinmationWinOnce();
    EXPECT_EQ(girl->state(), game::GirlAnimationState::WinOnce);
    h().stepSeconds(1);
    EXPECT_EQ(girl->state(), game::GirlAnimationState::Idle) << "back to idle once the jump has played";
    gum()->makeAinmationWin();
    // The order matters: the jump asked for after the win pose must leave that pose in place,
    // while the same call from idle made her jump above.
    gum()->makeAinmationWinOnce();
    EXPECT_EQ(girl->state(), game::GirlAnimationState::Win);
}

// --- level files that ask the obstacles for what they cannot do

TEST(ObstacleLevelFiles, AreRefusedNamingTheField) {
    const struct {
        const char* name;
        std::vector<std::tuple<int, int, int, int>> panels;
        json goals;
        std::string field;
    } cases[] = {
        {"colour jelly of no colour in play", {{1, 1, 11, 4}}, json::object(), "layout.panelArray[25]"},
        {"monster of strength 1", {{2, 2, kMonster, 1}}, json::object(), "layout.panelArray[20]"},
        {"boss cell hurt from the start", {{2, 2, 13, 2}}, {{"isBossGame", true}, {"totalbloodcount", 9}}, "layout.panelArray[20]"},
        {"boss level without a boss", {}, {{"isBossGame", true}, {"totalbloodcount", 9}}, "layout.panelArray"},
        {"more shades asked than laid", {{1, 1, 9, 1}}, {{"isClearShadedGame", true}, {"shadesRequiredNeed", 2}},
         "goals.shadesRequiredNeed"},
        {"more trees asked than laid", {}, {{"isChristmasTreeGame", true}, {"christmasTreeRequiredNeed", 1}},
         "goals.christmasTreeRequiredNeed"},
        {"bear attack without a plain inner cell",
         {{1, 1, kRock, 1}, {2, 1, kRock, 1}, {3, 1, kRock, 1}, {4, 1, kRock, 1}, {1, 2, kRock, 1}, {2, 2, kRock, 1},
          {3, 2, kRock, 1}, {4, 2, kRock, 1}, {1, 3, kRock, 1}, {2, 3, kRock, 1}, {3, 3, kRock, 1}, {4, 3, kRock, 1},
          {1, 4, kRock, 1}, {2, 4, kRock, 1}, {3, 4, kRock, 1}, {4, 4, kRock, 1}},
         {{"isAttackBearGame", true}, {"isHaveAttackCount", true}},
         "goals.isHaveAttackCount"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        json level = withPanels(paintedLevel(93, kQuiet, c.goals), c.panels);
        // The level goes through the parser as text and no game is started, so this needs no level
        // fixture.
        const game::LevelLoad load = game::parseLevelFile(level.dump(), "93.json");
        EXPECT_FALSE(load.level);
        // The colon after the field makes the match exact: an error about "layout.panelArray[20]"
        // does not satisfy the case that expects plain "layout.panelArray".
        EXPECT_NE(load.error.find("'93.json': " + c.field + ":"), std::string::npos) << load.error;
    }
}

// The obstacles take their turns between two moves: from a move until the
// turns it starts have acted, the next swap is refused; then it is taken,
// and the board stays sound. A level without such obstacles holds nothing.
TEST_F(ObstacleLevels, TheNextMoveWaitsUntilTheObstaclesHaveTakenTheirTurns) {
    const struct {
        const char* name;
        std::vector<std::tuple<int, int, int, int>> panels;
        bool holds;
    } cases[] = {
        {"chocolate, which spreads 1 s after the move", {{2, 3, kChocolate, 1}}, true},
        {"a wandering monster, which moves 1 s after the move's first match", {{3, 3, kMonster, 3}}, true},
        {"no obstacle that takes a turn", {{3, 3, kRock, 3}}, false},
    };
    // The quiet board with one swap: (2, 1) down makes the row 1-1-1.
    const std::vector<std::string> oneSwap = {"012012", "120120", "201201", "012012", "110120", "201201"};
    int number = 93;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        addFixtureLevel(withPanels(paintedLevel(number, oneSwap, {{"allowedMoves", 30}, {"scoreToReach", 1}}), c.panels));
        ASSERT_NE(openAndStart(number++), nullptr);
        ASSERT_TRUE(stepUntil([&] { return settled(gm()); }, 10));
        // Tries the first swap it finds and returns at once, telling by the move count whether it
        // was taken. It steps only 0.05 s past the swap itself, so the obstacles' 1 s delay is
        // still running when the caller looks at turnsHoldMoves.
        auto swapNow = [&] {
            for (game::Board* b : gm()->cells())
                for (game::Board* to : board_tests::swapPartners(gm(), b)) {
                    const int before = gm()->moves;
                    gm()->draggedFromHere(b->arrayRef, to->arrayRef);
                    h().stepSeconds(gm()->gemSwitchSpeed + 0.05);
                    return gm()->moves > before;
                }
            ADD_FAILURE() << "no swap on the board";
            return false;
        };
        ASSERT_TRUE(swapNow()) << "the first move";
        EXPECT_EQ(wc()->turnsHoldMoves(), c.holds);
        if (c.holds) {
            EXPECT_FALSE(swapNow()) << "a swap while the turns wait is refused";
            ASSERT_TRUE(stepUntil([&] { return !wc()->turnsHoldMoves(); }, 3)) << "the turns end";
            EXPECT_TRUE(swapNow()) << "then the next move is taken";
        }
        // The board being settled is not enough here, because an obstacle's turn may still be
        // pending on a board at rest and would change it after the check.
        ASSERT_TRUE(stepUntil([&] { return settled(gm()) && !wc()->turnsHoldMoves(); }, 15));
        h().stepSeconds(1.6); // a monster's walk ends
        EXPECT_EQ(board_tests::boardInvariantProblem(gm()), "");
    }
}
