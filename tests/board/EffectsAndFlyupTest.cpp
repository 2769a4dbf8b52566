// Board effects at cells, and the goal fly-up of collected pieces.
#include <gtest/gtest.h>

#include "board/CustomAnimations.hpp"
#include "level/GameUIManager.hpp"
#include "platform/core/Engine.hpp"
#include "platform/pool/Pools.hpp"
#include "platform/ui/UISprite.hpp"
#include "tests/board/PlaySupport.hpp"

using namespace board_tests;
using game::animType;
using game::GameManager;

namespace {

// Checks the effects shown at board cells and the icons that fly from collected pieces to their
// goal slot. The effect tests call doAnim themselves and look through copiesNamed, which lists
// root objects only while they are active and not being destroyed, so an effect that has played
// drops out. The fly-up tests make a real swap and watch the children of the HUD's
// TargetBackGroup. Scales and counts that later values are compared with are taken before the
// swap.
std::vector<engine::SceneObject*> copiesNamed(testing_support::Harness& h, const std::string& name) {
    std::vector<engine::SceneObject*> out;
    for (engine::SceneObject* o : h.engine().rootObjects())
        if (o->name() == name && !o->isDestroying() && o->activeSelf()) out.push_back(o);
    return out;
}

game::CustomAnimations* effects(GameManager* gm) { return gm->getComponent<game::CustomAnimations>(); }

} // namespace

TEST(BoardEffects, PlacementsFollowTheirKind) {
    testing_support::Harness h;
    GameManager* gm = buildFixture(h, paintedLevel({"0123", "2301", "0123", "2301"}), "effects");
    ASSERT_NE(gm, nullptr);
    game::CustomAnimations* fx = effects(gm);
    ASSERT_NE(fx, nullptr);

    fx->doAnim(animType::BOMB, 2, 1);
    // No frame is stepped in between: doAnim must have placed its copy by the time it returns.
    auto bomb = copiesNamed(h, "bombAnim");
    ASSERT_EQ(bomb.size(), 1u);
    EXPECT_NEAR(bomb[0]->transform().position().x, gm->board(2, 1)->position.x, 1e-5);
    EXPECT_NEAR(bomb[0]->transform().position().y, gm->board(2, 1)->position.y, 1e-5);

    fx->doAnim(animType::COUNTDOWNBOOM, 3, 3);
    auto boom = copiesNamed(h, "CountDownBoom");
    ASSERT_EQ(boom.size(), 1u);
    EXPECT_NEAR(boom[0]->transform().position().x, 0, 1e-5) << "shown at the world origin whatever the cell";
    EXPECT_NEAR(boom[0]->transform().position().y, 0, 1e-5);
    // The depth still follows the cell: ten less than the cell's own z.
    EXPECT_NEAR(boom[0]->transform().position().z, gm->board(3, 3)->position.z - 10, 1e-5);

    fx->doAnim(animType::ARROWTX, 0, 0);
    // The counts fit one stripe for each row and column at most one cell away: 2 + 2 in the
    // corner, 3 + 3 at (1, 1). The first four are still shown, which makes 10 in all.
    EXPECT_EQ(copiesNamed(h, "verticalAnim").size() + copiesNamed(h, "horizontalAnim").size(), 4u) << "a corner cross";
    fx->doAnim(animType::ARROWTX, 1, 1);
    EXPECT_EQ(copiesNamed(h, "verticalAnim").size() + copiesNamed(h, "horizontalAnim").size(), 10u) << "plus an inner cross";

    // The colour bursts follow the colour slots, not the order of the fields.
    gm->playPieceEffect(0, 3); // colour 0: blue
    gm->playPieceEffect(3, 3); // colour 3: red
    EXPECT_EQ(copiesNamed(h, "piece_lanse").size(), 1u);
    EXPECT_EQ(copiesNamed(h, "piece_hongse").size(), 1u);

    h.stepSeconds(2.0);
    EXPECT_TRUE(copiesNamed(h, "bombAnim").empty()) << "every copy removes itself";
    EXPECT_TRUE(copiesNamed(h, "verticalAnim").empty());
}

TEST(BoardEffects, BothStripesOrNothingAndUnsetTemplatesShowNothing) {
    testing_support::Harness h;
    GameManager* gm = buildFixture(h, paintedLevel({"012", "340", "123"}), "effects_missing");
    ASSERT_NE(gm, nullptr);
    game::CustomAnimations* fx = effects(gm);
    // verticalAnim keeps its template, yet no copy of it may appear: with one stripe of the pair
    // unset, neither is shown.
    fx->horizontalAnim.clear();
    fx->doAnim(animType::ARROWVH, 1, 1);
    fx->doAnim(animType::ARROWTX, 1, 1);
    EXPECT_TRUE(copiesNamed(h, "verticalAnim").empty());
    fx->rockAnim.clear();
    fx->doAnim(animType::ROCKHIT, 1, 1);
    fx->doAnim(animType(99), 1, 1);
    EXPECT_TRUE(copiesNamed(h, "rockAnim").empty());
}

TEST(BoardEffects, PooledLevelsTakeCopiesFromTheParticlesPool) {
    testing_support::Harness h;
    auto level = paintedLevel({"012", "340", "123"});
    level["gameManager"]["usingObjectPool"] = true;
    GameManager* gm = buildFixture(h, level, "effects_pool");
    ASSERT_NE(gm, nullptr);
    effects(gm)->doAnim(animType::STAR, 1, 1);
    engine::Pool& pool = engine::Pools::get("Particles");
    EXPECT_EQ(pool.spawnedCount(), 1);
    h.stepSeconds(1.0);
    EXPECT_EQ(pool.spawnedCount(), 0) << "back in the pool once played";
    effects(gm)->doAnim(animType::STAR, 0, 0);
    EXPECT_EQ(pool.spawnedCount(), 1);
    // A newly made copy would have left the first one waiting in the pool, with a count of 1 here.
    EXPECT_EQ(pool.despawnedCount(), 0) << "the copy was reused";
}

TEST(GoalFlyup, CollectedGoalPiecesFlyToTheirSlotOneAfterAnotherAndTheSlotPulsesOnLanding) {
    testing_support::Harness h;
    // (1, 1) onto (0, 1) makes the column 2-2-2 at x = 0.
    // One goal: nine pieces of colour 2. The HUD builds its slot as in any level.
    auto level = paintedLevel({"2013", "4243", "2314"});
    level["goals"]["isGetTypesGame"] = true;
    level["goals"]["numToGet"] = {0, 0, 9, 0, 0, 0, 0, 0, 0};
    GameManager* gm = startLevel(h, level, "flyup");
    ASSERT_NE(gm, nullptr);
    game::GameUIManager* hud = gm->gum.get();
    ASSERT_NE(hud, nullptr);
    ASSERT_FALSE(hud->grouplist.empty()) << "the HUD shows the goal's slot";
    engine::SceneObject* slot = hud->grouplist.front().get();
    ASSERT_NE(slot, nullptr);
    const float base = slot->transform().localScale().x; // as the HUD built it
    const int counted = hud->typeCurrentCount;

    // The group is fetched anew on each call, and a missing one counts as no copies.
    auto copies = [&] {
        int n = 0;
        if (engine::SceneObject* group = hud->TargetBackGroup.get())
            for (int i = 0; i < group->childCount(); ++i)
                if (group->child(i)->activeSelf() && !group->child(i)->isDestroying()) ++n;
        return n;
    };
    // Children the group already had are subtracted below, so only the flying icons count.
    const int before = copies();
    gm->draggedFromHere({1, 1}, {0, 1});
    // Steps until the count first changes, for 60 frames at most, so a swap that collects nothing
    // fails the checks below and doesn't hang.
    int frames = 0;
    while (hud->typeCurrentCount == counted && frames++ < 60) h.step();
    // The loop stops at the first change, so a rise of 3 shows that the whole 2-2-2 column was
    // counted in one frame.
    EXPECT_EQ(hud->typeCurrentCount, counted + 3) << "each collected piece counts at once";
    EXPECT_EQ(copies() - before, 3) << "and shows its icon where it was";

    // This moment falls between the first landing and the second: one icon of three is gone and
    // the slot is still enlarged. The further second below lets the other two land and the pulse
    // end.
    h.stepSeconds(0.95); // the first icon (no wait) has landed
    EXPECT_GT(slot->transform().localScale().x, base + 0.01f) << "the slot pulses";
    EXPECT_EQ(copies() - before, 2) << "the staggered icons are still flying";
    h.stepSeconds(1.0);
    EXPECT_EQ(copies() - before, 0);
    EXPECT_NEAR(slot->transform().localScale().x, base, 1e-4) << "and settles back";
}

// With three targets: every landing pulses the slot and leaves it at the scale
// the HUD gave it; the flying copy is the slot's icon at the slot's size, and
// its curve passes through the middle point of its path.
TEST(GoalFlyup, ASlotOfAThreeTargetHudPulsesBackToItsOwnScaleAndTheCopyFliesAtItsSize) {
    testing_support::Harness h;
    auto level = paintedLevel({"2013", "4243", "2314"});
    level["goals"]["isGetTypesGame"] = true;
    // Colours 0, 1 and 2 each have a goal, so the HUD makes three slots in that order. The swap
    // collects colour 2 only, and its slot is the last.
    level["goals"]["numToGet"] = {9, 9, 9, 0, 0, 0, 0, 0, 0};
    GameManager* gm = startLevel(h, level, "flyup_three");
    ASSERT_NE(gm, nullptr);
    game::GameUIManager* hud = gm->gum.get();
    ASSERT_EQ(hud->grouplist.size(), 3u);
    engine::SceneObject* slot = hud->grouplist[2].get(); // colour 2's slot
    const engine::Vec3 base = slot->transform().localScale();
    auto* slotIcon = slot->getComponent<engine::UISprite>();
    ASSERT_NE(slotIcon, nullptr);

    gm->draggedFromHere({1, 1}, {0, 1});
    // Held as a Ref because the icon goes away when it lands; the flight loop below tests it after
    // each step.
    engine::Ref<engine::SceneObject> copy;
    for (int i = 0; i < 60 && !copy; ++i) {
        h.step();
        // The search doesn't stop at the first match, so when several icons appear in one frame
        // the last child is the one followed.
        if (engine::SceneObject* group = hud->TargetBackGroup.get())
            for (int k = 0; k < group->childCount(); ++k)
                if (group->child(k)->activeSelf() && !group->child(k)->isDestroying()) copy = group->child(k);
    }
    ASSERT_TRUE(copy) << "an icon flies";
    auto* icon = copy->getComponent<engine::UISprite>();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->spriteName(), slotIcon->spriteName());
    // Size times world scale is compared, since the two icons may hang under parents of different
    // scale and equal local sizes would then not look equal.
    const engine::Vec3 slotWorld = slot->transform().lossyScale(), copyWorld = copy->transform().lossyScale();
    const float wantX = slotIcon->size().x * slotWorld.x, wantY = slotIcon->size().y * slotWorld.y;
    EXPECT_NEAR(icon->size().x * copyWorld.x, wantX, 0.02f * wantX) << "drawn at the slot icon's size";
    EXPECT_NEAR(icon->size().y * copyWorld.y, wantY, 0.02f * wantY);

    // The middle point: 0.4 up and right of the start, kept inside the bounds.
    const engine::Vec3 s = copy->transform().position();
    engine::Vec3 m{s.x + 0.4f, s.y + 0.4f, s.z};
    // With a start 0.1 left of the right bound, the middle point would lie 0.3 beyond it, so x is
    // held at the bound. Each bound limits its own axis and is skipped if not set.
    if (gm->bound_right && m.x > gm->bound_right->transform().position().x) m.x = gm->bound_right->transform().position().x;
    if (gm->bound_top && m.y > gm->bound_top->transform().position().y) m.y = gm->bound_top->transform().position().y;
    float nearest = 1e9f;
    // Keeps the smallest distance to the middle point over the flight, which ends when the icon is
    // gone or hidden, or after 200 frames.
    for (int i = 0; i < 200 && copy && copy->activeSelf(); ++i) {
        h.step();
        if (copy) nearest = std::min(nearest, engine::Vec3::distance(copy->transform().position(), m));
    }
    const float span = engine::Vec3::distance(s, slot->transform().position());
    // Positions are sampled once a frame, so the nearest sample may fall a little beside the
    // point. The allowance therefore grows with the length of the flight: 2 percent of it plus
    // 0.001.
    EXPECT_LT(nearest, 0.02f * span + 1e-3f) << "the curve passes through its middle point";

    // By now all three icons have landed. A pulse that took an already enlarged slot as its
    // resting size would leave the scale above base here.
    h.stepSeconds(3);
    EXPECT_NEAR(slot->transform().localScale().x, base.x, 1e-4) << "the slot is back at the scale the HUD gave it";
    EXPECT_NEAR(slot->transform().localScale().y, base.y, 1e-4);
}
