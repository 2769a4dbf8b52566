// Named pools: reuse, re-enable, reset on despawn, delayed despawn, scene loads.
#include <gtest/gtest.h>

#include "harness/Harness.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Time.hpp"
#include "platform/pool/Pools.hpp"
#include "platform/tween/Tween.hpp"
#include "platform_tween/TweenTestSupport.hpp"

using namespace engine;
using testing_support::Harness;
using tween_tests::EnableCounter;

namespace {

class PoolTest : public ::testing::Test {
protected:
    Harness h;
    // Pools belong to the running engine, so this reference needs h built first, and it lasts only
    // as long as h.
    Pool& pieces = Pools::get("Pieces");
    SceneObject* board = h.engine().create("board");

    void SetUp() override {
        // Makes a fresh copy, needed only when the pool holds no despawned one for this name; the
        // counter on it tells a reuse from a new object.
        h.engine().registerTemplate("Pieces/Normal", [](SceneObject* parent) {
            SceneObject* o = Engine::get().create("Normal", parent);
            o->addComponent<EnableCounter>();
            return o;
        });
    }
};

TEST_F(PoolTest, SpawnMakesAnActiveCopyAtThePositionUnderTheParent) {
    SceneObject* p = pieces.spawn("Pieces/Normal", {1, 2, 0}, board);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->activeInHierarchy());
    EXPECT_EQ(p->parent(), board);
    EXPECT_EQ(p->transform().position(), Vec3(1, 2, 0));
    EXPECT_TRUE(pieces.isSpawned(p));
}

TEST_F(PoolTest, ADespawnedCopyComesBackEnabledAgainWithItsScaleResetAndNoTweens) {
    SceneObject* p = pieces.spawn("Pieces/Normal", {0, 0, 0}, board);
    auto* counter = p->getComponent<EnableCounter>();
    p->transform().setLocalScale({3, 3, 3});
    int completions = 0;
    Tween::move(p, {5, 0, 0}, 1).setOnComplete([&] { ++completions; });

    pieces.despawn(p);
    EXPECT_FALSE(p->activeSelf()) << "a despawned copy counts as inactive";
    EXPECT_EQ(p->transform().localScale(), Vec3(1, 1, 1));
    EXPECT_FALSE(Tween::isTweening(p));
    // Longer than the 1 s move, so a tween that outlived the despawn would have completed by now.
    h.stepSeconds(1.5);
    EXPECT_EQ(completions, 0);

    SceneObject* again = pieces.spawn("Pieces/Normal", {4, 4, 0}, board);
    EXPECT_EQ(again, p) << "the same object comes back";
    EXPECT_TRUE(again->activeSelf());
    EXPECT_EQ(again->transform().position(), Vec3(4, 4, 0));
    // One enable per spawn, but a single awake: the object was switched back on, not rebuilt.
    EXPECT_EQ(counter->enables, 2);
    EXPECT_EQ(counter->awakes, 1);
}

TEST_F(PoolTest, EachSourceKeepsItsOwnCopies) {
    SceneObject* original = h.engine().create("Effect");
    SceneObject* a = pieces.spawn("Pieces/Normal", {}, board);
    SceneObject* b = pieces.spawn(original, {}, board);
    pieces.despawn(a);
    pieces.despawn(b);
    // Copies are kept per source, so asking for original gives b whatever order the two were
    // returned in.
    EXPECT_EQ(pieces.spawn(original, {}, board), b);
    EXPECT_EQ(pieces.spawn("Pieces/Normal", {}, board), a);
    EXPECT_NE(pieces.spawn("Pieces/Normal", {}, board), a) << "a spawned copy is not handed out twice";
}

TEST_F(PoolTest, DespawningTwiceNeverPutsACopyInThePoolTwice) {
    SceneObject* p = pieces.spawn("Pieces/Normal", {}, board);
    pieces.despawn(p);
    // Must be ignored: listed twice, p would be handed to both spawns below.
    pieces.despawn(p);
    SceneObject* first = pieces.spawn("Pieces/Normal", {}, board);
    SceneObject* second = pieces.spawn("Pieces/Normal", {}, board);
    EXPECT_EQ(first, p);
    EXPECT_NE(second, p);
}

TEST_F(PoolTest, DelayedDespawnRunsOnScaledTime) {
    SceneObject* p = pieces.spawn("Pieces/Normal", {}, board);
    pieces.despawn(p, 0.5f);
    h.stepSeconds(0.4);
    EXPECT_TRUE(p->activeSelf());
    // 0.4 s of the 0.5 s delay has run. The 2 s at scale 0 add nothing, and the 0.15 s after them
    // bring the total to 0.55 s.
    Time::setTimeScale(0);
    h.stepSeconds(2);
    EXPECT_TRUE(p->activeSelf()) << "time scale 0 holds the delay";
    Time::setTimeScale(1);
    h.stepSeconds(0.15);
    EXPECT_FALSE(p->activeSelf());
    EXPECT_FALSE(pieces.isSpawned(p));
}

TEST_F(PoolTest, ALateDelayedDespawnDoesNotTakeBackTheNextUse) {
    SceneObject* p = pieces.spawn("Pieces/Normal", {}, board);
    pieces.despawn(p, 0.5f);
    // Returns p early, and the spawn below takes it out again while the delayed despawn is still
    // pending. That one belongs to the earlier use and must not end the new one at 0.5 s.
    pieces.despawn(p);
    SceneObject* again = pieces.spawn("Pieces/Normal", {}, board);
    ASSERT_EQ(again, p);
    h.stepSeconds(1);
    EXPECT_TRUE(p->activeSelf());
    EXPECT_TRUE(pieces.isSpawned(p));
}

TEST_F(PoolTest, ACopyDestroyedByOthersLeavesThePool) {
    SceneObject* p = pieces.spawn("Pieces/Normal", {}, board);
    pieces.despawn(p);
    // p is destroyed while waiting in the pool; the next spawn has to skip it and drop its entry,
    // or a dead object would come back.
    h.engine().destroy(p);
    h.step();
    SceneObject* fresh = pieces.spawn("Pieces/Normal", {}, board);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->activeSelf());
    EXPECT_EQ(pieces.despawnedCount(), 0);
}

TEST_F(PoolTest, SomethingThePoolNeverSpawnedIsDestroyedWithAWarning) {
    SceneObject* stranger = h.engine().create("stranger");
    // Ref turns false once its object is gone, whereas the raw pointer could not be checked after
    // the destroy.
    Ref<SceneObject> ref(stranger);
    pieces.despawn(stranger);
    h.step();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(h.log().contains(LogLevel::Warning, "did not spawn 'stranger'"));
}

TEST_F(PoolTest, UnknownTemplateGivesNothing) {
    // Callers must expect null here: failure is reported through the log and the return value.
    EXPECT_EQ(pieces.spawn("Pieces/Missing", {}, board), nullptr);
    EXPECT_TRUE(h.log().contains(LogLevel::Error, "Pieces/Missing"));
}

TEST_F(PoolTest, PoolsByNameAreSeparate) {
    SceneObject* p = pieces.spawn("Pieces/Normal", {}, board);
    pieces.despawn(p);
    Pool& particles = Pools::get("Particles");
    EXPECT_NE(particles.spawn("Pieces/Normal", {}, board), p);
    EXPECT_EQ(&Pools::get("Pieces"), &pieces);
}

TEST_F(PoolTest, ASceneLoadForgetsTheOldScenesCopies) {
    h.engine().registerScene("A", 0, [] {});
    h.engine().registerScene("B", 1, [] {});
    h.engine().loadSceneNow("A");
    // Uses no parent, because board was made before scene A was loaded.
    SceneObject* p = pieces.spawn("Pieces/Normal", {}, nullptr);
    pieces.despawn(p);
    EXPECT_EQ(pieces.despawnedCount(), 1);
    h.engine().loadSceneNow("B");
    // The counts must drop with the scene, or the pool would offer objects of scene A in scene B.
    EXPECT_EQ(pieces.despawnedCount(), 0);
    EXPECT_EQ(pieces.spawnedCount(), 0);
    SceneObject* fresh = pieces.spawn("Pieces/Normal", {}, nullptr);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->activeSelf());
}

TEST(PoolLifetime, PoolsEndWithTheirEngine) {
    {
        Harness h;
        h.engine().registerTemplate("T", [](SceneObject* p) { return Engine::get().create("T", p); });
        Pool& pool = Pools::get("Pieces");
        pool.despawn(pool.spawn("T", {}, nullptr));
        EXPECT_EQ(pool.despawnedCount(), 1);
    }
    Harness h2;
    // Asked before get, because get makes a missing pool and would hide the answer.
    EXPECT_FALSE(Pools::exists("Pieces"));
    EXPECT_EQ(Pools::get("Pieces").despawnedCount(), 0);
}

} // namespace
