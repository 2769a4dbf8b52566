// The goal-feeding obstacle panels: what takes their points, and what they
// count, on boards built by the real level loader.
#include <functional>

#include <gtest/gtest.h>

#include "game_harness/KindNumbers.hpp"
#include "kinds/panels/BossPanel.hpp"
#include "level/BossHealthBar.hpp"
#include "level/GameUIManager.hpp"
#include "level/WinningConditions.hpp"
#include "tests/kinds/KindsTestSupport.hpp"

using namespace kinds_tests;

namespace {

// Looked up by class name and used as indices into the game manager's panelTypes.
const int Basic = testing_support::panelKind("BasicPanel"), Lock = testing_support::panelKind("LockedPanel"), Shade = testing_support::panelKind("ShadedPanel"),
          Tree = testing_support::panelKind("ChristmasTreePanel"), ColourJelly = testing_support::panelKind("ColorJellyPanel"),
          Chocolate = testing_support::panelKind("ChocolatePanel"), Boss = testing_support::panelKind("BossPanel"), Flower = testing_support::panelKind("FlowerPanel"),
          Monster = testing_support::panelKind("RandomMonsterPanel");

constexpr int W = 7, H = 7;

// Follows the running pointer on each call instead of keeping a reference, because each Fixture
// builds its own level. It needs a living Fixture, since the pointer is dereferenced unchecked.
game::WinningConditions& goals() { return *game::WinningConditions::running; }
int collected(Fixture& f) { return f.gm->gum->typeCurrentCount; }

// Sets the cell's panel type. Once such a panel is used up the tests expect BasicPanel on top,
// whereas a stacked one uncovers the layer beneath it.
void lay(Fixture& f, int x, int y, int kind, int strength) {
    f.cell(x, y)->panel->setType(f.gm->panelTypes[size_t(kind)], strength);
}

// A layer laid over what the cell has (the layout's stacked cells).
void stack(Fixture& f, int x, int y, int kind, int strength) {
    f.cell(x, y)->panel->addType(f.gm->panelTypes[size_t(kind)], strength, false, false);
}

// A run of three of colour `slot` in row y from column x, and no longer
// (the matched cells splash their neighbours).
void run(Fixture& f, int x, int y, int slot) {
    for (int i = 0; i < 3; ++i) f.put(x + i, y, Normal, slot);
    // The cells at both ends get the next colour so the run stays at three. For slot 3 from column
    // 2, columns 2 to 4 become 3 and columns 1 and 5 become 4. Ends that are off the board or
    // empty are left alone.
    for (int end : {x - 1, x + 3})
        if (end >= 0 && end < f.gm->boardWidth && f.cell(end, y)->isFilled()) f.put(end, y, Normal, (slot + 1) % 5);
    // put clears isActive, so the flag is set last, on the middle cell. boardChecker is then
    // called by hand because the pending game does not run the match pass.
    f.cell(x + 1, y)->isActive = true;
    f.gm->boardChecker();
}
// Red is colour slot 3.
void redRun(Fixture& f, int x, int y) { run(f, x, y, 3); }

std::string top(Fixture& f, int x, int y) { return board_tests::topKind(f.gm, x, y); }

} // namespace

// --- shade: counted once, whatever takes the piece standing on it

struct ShadeCase {
    // One way of clearing the three shaded cells. The act runs after the shades are laid, so it
    // may replace the pieces on them but must leave the panels alone.
    const char* name;
    std::function<void(Fixture&)> act; // destroys the pieces on the shades at (2..4, 3)
};
void PrintTo(const ShadeCase& c, std::ostream* os) { *os << c.name; }

class ShadeCount : public ::testing::TestWithParam<ShadeCase> {};

// The need starts at 5, above the three shades, so a shade counted twice would show as a value
// below 2 instead of being hidden at zero.
TEST_P(ShadeCount, EachShadeGoesOnceAndCountsOnce) {
    Fixture f(W, H);
    goals().isClearShadedGame = true;
    goals().shadesRequiredNeed = 5;
    for (int x = 2; x <= 4; ++x) lay(f, x, 3, Shade, 1);
    GetParam().act(f);
    // Sweeps and marked destroys finish over several frames, so the panels are read only after
    // they have had time to end.
    f.h.stepSeconds(3);
    int left = 0;
    for (int x = 2; x <= 4; ++x) left += top(f, x, 3) == "ShadedPanel";
    EXPECT_EQ(left, 0);
    EXPECT_EQ(goals().shadesRequiredNeed, 2);
    EXPECT_EQ(collected(f), 3);
    EXPECT_TRUE(goals().shadeList.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Destroyers, ShadeCount,
    ::testing::Values(ShadeCase{"Run", [](Fixture& f) { redRun(f, 2, 3); }},
                      ShadeCase{"StripedSweep",
                                [](Fixture& f) {
                                    f.put(0, 3, Horizontal, 1);
                                    f.hit(0, 3);
                                }},
                      // Both pieces of a combination leave by a marked destroy,
                      // which hits the panels only after the piece has gone.
                      ShadeCase{"StripedPairOnTheShades",
                                [](Fixture& f) {
                                    // The pair stands on two of the shades itself. The third, at
                                    // (4, 3), has to be reached by the sweep along the row.
                                    f.put(2, 3, Horizontal, 1);
                                    f.put(3, 3, Vertical, 1);
                                    f.swap({2, 3}, {3, 3});
                                }},
                      ShadeCase{"BombOnTheShades",
                                [](Fixture& f) {
                                    f.put(3, 3, Bomb, 1);
                                    f.hit(3, 3);
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShadeCount, ADoubleShadeCountsAtItsSecondPointAndNotOnANonShadeLevel) {
    Fixture f(W, H);
    goals().isClearShadedGame = true;
    goals().shadesRequiredNeed = 2;
    // Strength 2 means two points. The first hit leaves the shade in place and the need untouched,
    // and only the one that removes it counts.
    lay(f, 3, 3, Shade, 2);
    f.hit(3, 3);
    EXPECT_EQ(top(f, 3, 3), "ShadedPanel");
    EXPECT_EQ(goals().shadesRequiredNeed, 2);
    // The first hit also took the piece, so a new one is put on the shade before the second.
    f.put(3, 3, Normal, 1);
    f.hit(3, 3);
    EXPECT_EQ(top(f, 3, 3), "BasicPanel");
    EXPECT_EQ(goals().shadesRequiredNeed, 1);

    // The same goal object goes on with the flag off. The shade still breaks, but the need stays
    // at 1 and the star count at 1.
    goals().isClearShadedGame = false;
    lay(f, 1, 1, Shade, 1);
    f.hit(1, 1);
    EXPECT_EQ(top(f, 1, 1), "BasicPanel");
    EXPECT_EQ(goals().shadesRequiredNeed, 1);
    EXPECT_EQ(collected(f), 1);
}

// --- chocolate

TEST(ChocolatePanels, ListedOnceAndASplashEndsTheirSpreadingButAHitDoesNot) {
    // Two routes to the same panel are compared: panelHit, as a power uses, and the splash of a
    // match next to it.
    Fixture f(W, H);
    lay(f, 3, 3, Chocolate, 2);
    lay(f, 5, 5, Chocolate, 2);
    // The layout announced each chocolate twice (its own set-up and the board's).
    f.cell(3, 3)->panel->initPanels();
    EXPECT_EQ(goals().chocolatePanelList.size(), 2u);

    f.cell(5, 5)->panelHit(); // a power's hit
    EXPECT_EQ(f.cell(5, 5)->panel->durability(), 1);
    EXPECT_FALSE(goals().isDestroyChoc);

    // The run covers (2..4, 4), so its middle cell splashes (3, 3). The chocolate at (5, 5)
    // touches none of the three cells.
    redRun(f, 2, 4); // beside (3, 3)
    EXPECT_TRUE(goals().isDestroyChoc);
    EXPECT_EQ(top(f, 3, 3), "ChocolatePanel") << "two points, one taken";
    // The splashed chocolate leaves the list although it still has a point. The one at (5, 5) lost
    // a point to a hit and stays listed.
    ASSERT_EQ(goals().chocolatePanelList.size(), 1u);
    EXPECT_EQ(goals().chocolatePanelList[0], f.cell(5, 5)->panel.get());
}

// --- tree

TEST(TreePanels, ThreePointsAndTheLastCountsAlsoOverAnotherLayer) {
    // The tree at (2, 2) loses its three points to a hit, a splash and another hit. The need moves
    // only with the last of them.
    Fixture f(W, H);
    goals().isChristmasTreeGame = true;
    goals().christmasTreeRequiredNeed = 2;
    lay(f, 2, 2, Tree, 3);
    stack(f, 4, 4, Lock, 1);
    stack(f, 4, 4, Tree, 1);
    f.cell(2, 2)->panelHit();
    // The run covers (1..3, 3), with (2, 3) next to the tree. It stays clear of the second tree at
    // (4, 4).
    redRun(f, 1, 3); // a splash from above
    EXPECT_EQ(goals().christmasTreeRequiredNeed, 2);
    f.cell(2, 2)->panelHit();
    EXPECT_EQ(top(f, 2, 2), "BasicPanel");
    EXPECT_EQ(goals().christmasTreeRequiredNeed, 1);
    // This tree has one point and lies over a lock. It counts at once, and the lock is uncovered
    // undamaged by the same blow.
    f.cell(4, 4)->panelHit();
    EXPECT_EQ(top(f, 4, 4), "LockedPanel");
    EXPECT_EQ(goals().christmasTreeRequiredNeed, 0);
    EXPECT_EQ(collected(f), 0) << "trees fly to the HUD but add nothing to the star count";
}

// --- colour jelly

TEST(ColourJellyPanels, OnlyItsOwnColourBreaksItAnyHitDoesAndEachCountsOnce) {
    // For this panel the strength names a colour and is not a number of blows: it is the colour
    // slot plus one. Red is slot 3 and strength 4, yellow is slot 1 and strength 2.
    Fixture f(W, H);
    goals().isColorJellyGame = true;
    goals().needColorJelly = 2;
    lay(f, 3, 2, ColourJelly, 4); // red
    lay(f, 1, 5, ColourJelly, 2); // yellow, hit by a power
    stack(f, 5, 2, Lock, 1);
    stack(f, 5, 2, ColourJelly, 4); // red over a lock
    EXPECT_EQ(goals().ColorJellyList.size(), 3u);

    run(f, 2, 3, 1); // a yellow run above the red jelly
    EXPECT_EQ(top(f, 3, 2), "ColorJellyPanel");
    // A splash of the wrong colour must not lower the value, as 3 would turn the jelly into
    // another colour.
    EXPECT_EQ(f.cell(3, 2)->panel->durability(), 4);

    redRun(f, 2, 3);
    EXPECT_EQ(top(f, 3, 2), "BasicPanel");
    // Covers (4..6, 3), so (5, 3) splashes the jelly stacked at (5, 2).
    redRun(f, 4, 3);
    EXPECT_EQ(top(f, 5, 2), "LockedPanel");
    // A direct hit brings no colour with it, so the yellow jelly breaks without a yellow run.
    f.cell(1, 5)->panelHit();
    EXPECT_EQ(top(f, 1, 5), "BasicPanel");

    // Three jellies against a need of 2 give 2 - 3 = -1. The counter is not held at zero, so code
    // reading it must allow for negative values.
    EXPECT_EQ(goals().needColorJelly, -1) << "more jelly than the goal asked for";
    EXPECT_EQ(collected(f), 3);
    EXPECT_TRUE(goals().ColorJellyList.empty());
}

// --- boss

TEST(BossPanels, NineBloodPointsThroughEveryStage) {
    // Four cells form one boss with a single pool of blood. The test gives it nine blows and
    // follows the figure, the panel strength and the blood bar.
    Fixture f(W, H);
    goals().isBossGame = true;
    goals().totalbloodcount = 9;
    const std::vector<Cell> boss = {{2, 2}, {3, 2}, {2, 3}, {3, 3}};
    for (auto [x, y] : boss) lay(f, x, y, Boss, 3);
    // The figure the goal model builds at level start.
    goals().BossSprite = "GameScene/Board/BossSprite";
    goals().bloodbar = "GameScene/Board/BossBloodBar";
    goals().isBossGame = true;
    auto* figure = engine::Engine::get().instantiate(goals().BossSprite, f.gm->gameObject());
    goals().BossPanelobj = figure;
    // The three children are the looks of the figure. The panel code switches them through these
    // fields, so they must be set before the first blow.
    goals().BossIdleStatus = figure->findChild("BossPanel");
    goals().BossSwim = figure->findChild("BossPanel2");
    goals().BossDead = figure->findChild("BossPanel3");
    auto* bar = engine::Engine::get().instantiate(goals().bloodbar, figure);
    bar->sendMessage("setTotal", 9, false);
    goals().BloodBarobj = bar;
    // Called only after the total, the figure and the bar are in place, since the start of the
    // game is what hands out the blood.
    f.gm->StartGame(); // every boss cell takes the blood at game start
    f.h.step();
    // current_blood sits on the shared kind object and not on a cell, which is why blows on
    // different cells drain the same nine points.
    auto* kind = dynamic_cast<game::BossPanel*>(f.gm->panelTypes[Boss]);
    ASSERT_EQ(kind->current_blood, 9);

    // Joins the names of all active looks, so two shown at once would give "idleswim" and fail the
    // comparison.
    auto looks = [&] {
        return std::string(goals().BossIdleStatus->activeSelf() ? "idle" : "") + (goals().BossSwim->activeSelf() ? "swim" : "") +
               (goals().BossDead->activeSelf() ? "dead" : "");
    };
    // Read at (3, 3), which none of the first eight blows touches. A change there shows that the
    // stage spreads to the whole boss.
    auto strength = [&] { return f.cell(3, 3)->panel->durability(); };
    const struct {
        std::string look;
        int strength;
    } after[] = {{"idle", 3}, {"idle", 3}, {"swim", 2}, {"swim", 2}, {"swim", 2}, {"swim", 2}, {"dead", 1}, {"dead", 1}};
    for (int blow = 1; blow <= 8; ++blow) {
        // Odd blows land on (2, 2) and even ones on (3, 2).
        f.cell(blow % 2 ? 2 : 3, 2)->panelHit();
        EXPECT_EQ(looks(), after[blow - 1].look) << "blow " << blow;
        EXPECT_EQ(strength(), after[blow - 1].strength) << "blow " << blow;
    }
    EXPECT_EQ(bar->getComponent<game::BossHealthBar>()->bloodText, "1/9");
    // The dead look appears while blood is left. The isBossDead flag waits for the last point.
    EXPECT_FALSE(goals().isBossDead);
    // The ninth blow falls on a cell not hit before and still clears all four. The boss adds one
    // to the star count, not one for each cell.
    f.cell(2, 3)->panelHit();
    for (auto [x, y] : boss) EXPECT_EQ(top(f, x, y), "BasicPanel");
    EXPECT_FALSE(figure->activeSelf());
    EXPECT_TRUE(goals().isBossDead);
    EXPECT_EQ(collected(f), 1);
}

// --- flowers

TEST(FlowerPanels, ABlowCutsTheTwoHighestFlowersOfItsColumn) {
    Fixture f(W, H);
    // Strengths run 2, 1, 2, 1 from row 1 to row 4, so the flower cut in row 3 has two points and
    // still goes in one blow.
    for (int y = 1; y <= 4; ++y) lay(f, 2, y, Flower, 1 + y % 2);
    lay(f, 4, 1, Flower, 1);
    // The blow lands in row 1, but rows 4 and 3 are cut. The flower that was hit remains.
    f.cell(2, 1)->panelHit();
    for (int y = 1; y <= 4; ++y) EXPECT_EQ(top(f, 2, y), y <= 2 ? "FlowerPanel" : "BasicPanel") << y;
    // Two flowers are cut, yet destroyFlower records only the topmost one.
    ASSERT_EQ(goals().destroyFlower.size(), 1u);
    EXPECT_EQ(goals().destroyFlower[0], f.cell(2, 4)->panel.get());
    f.cell(4, 1)->panelHit();
    EXPECT_EQ(top(f, 4, 1), "FlowerPanel") << "a lone flower in row 1 is not cut";
    // Five were laid and two cut, which leaves (2, 1), (2, 2) and (4, 1) on the list.
    EXPECT_EQ(goals().flowerList.size(), 3u);
}

// --- wandering monster

TEST(MonsterPanels, TheArmourGoesFirstEachBlowStunsAndTheSecondKills) {
    // Strength 3 is a monster with armour and strength 2 one without. The first needs two blows,
    // the second dies from one.
    Fixture f(W, H);
    goals().isRandomMonsterGame = true;
    goals().randomMonsterNeed = 2;
    lay(f, 2, 2, Monster, 3);
    lay(f, 4, 4, Monster, 2);
    ASSERT_EQ(goals().randomMonsterList.size(), 2u);
    f.cell(2, 2)->panelHit();
    EXPECT_EQ(f.cell(2, 2)->panel->durability(), 2);
    // The stun is kept in randomMonsterMove, at the same index as the monster has in
    // randomMonsterList. Entry 0 belongs to (2, 2), which was laid first.
    EXPECT_EQ(goals().randomMonsterMove[0], 2);
    f.cell(4, 4)->panelHit();
    EXPECT_EQ(top(f, 4, 4), "BasicPanel");
    EXPECT_EQ(goals().randomMonsterNeed, 1);
    ASSERT_EQ(goals().randomMonsterList.size(), 1u);
    // The dead monster is taken out of the list by identity, and the stunned survivor keeps its
    // place.
    EXPECT_EQ(goals().randomMonsterList[0], f.cell(2, 2)->panel.get());
    f.cell(2, 2)->panelHit();
    EXPECT_EQ(goals().randomMonsterNeed, 0);
    EXPECT_EQ(collected(f), 2);
    EXPECT_TRUE(goals().randomMonsterList.empty());
    // Both lists must shrink together, or a later monster would read the stun of another.
    EXPECT_TRUE(goals().randomMonsterMove.empty());
}
