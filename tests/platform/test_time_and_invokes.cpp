// Frame time, the injectable clock and random source, invokes by name.
#include <gtest/gtest.h>

#include <map>

#include "harness/Harness.hpp"
#include "platform/core/Clock.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Time.hpp"

using namespace engine;
using testing_support::Harness;

namespace {

struct Counter : Component {
    int updates = 0;
    void update() override { ++updates; }
};

// Ten frames of 0.1 s make 1.0 s on both clocks. The ten frames at scale 0 then add 1.0 s to the
// unscaled clock alone, which reaches 2.0.
TEST(Time, ScaledAndUnscaledTimeAndFrameCount) {
    Harness h;
    h.setFrameSeconds(0.1);
    auto* c = h.engine().create("c")->addComponent<Counter>();
    h.step(10);
    EXPECT_NEAR(Time::time(), 1.0, 1e-9);
    EXPECT_EQ(Time::frameCount(), 10);
    Time::setTimeScale(0);
    h.step(10);
    EXPECT_NEAR(Time::time(), 1.0, 1e-9);
    EXPECT_NEAR(Time::unscaledTime(), 2.0, 1e-9);
    EXPECT_EQ(Time::deltaTime(), 0.f);
    EXPECT_EQ(c->updates, 20); // per-frame callbacks still run while frozen
    // The scale multiplies the frame length: 0.1 s at 0.5 gives a delta of 0.05 s.
    Time::setTimeScale(0.5f);
    h.step();
    EXPECT_NEAR(Time::deltaTime(), 0.05, 1e-6);
}

TEST(Random, RangesAndSeeding) {
    Random::seed(7);
    std::map<int, int> seen;
    for (int i = 0; i < 2000; ++i) seen[Random::range(0, 3)]++;
    EXPECT_EQ(seen.size(), 3u); // 0, 1, 2: the maximum is excluded
    EXPECT_EQ(seen.count(3), 0u);
    // An empty integer range returns its lower end, although the maximum is otherwise excluded.
    EXPECT_EQ(Random::range(5, 5), 5);
    EXPECT_EQ(Random::range(0, 0), 0);
    bool sawMax = false;
    // Unlike the integer form, the float range may reach its maximum. Values this near the top are
    // rare, hence the many draws; the seed set above makes them the same on each run.
    for (int i = 0; i < 100000 && !sawMax; ++i) sawMax = Random::range(0.f, 1.f) == 1.f || Random::range(0.f, 1.f) >= 0.99999f;
    EXPECT_TRUE(sawMax);

    Random::seed(99);
    const int a = Random::range(0, 1000), b = Random::range(0, 1000);
    // Seeding again with the same number replays the sequence from its start, so the two draws
    // must come in the same order as before.
    Random::seed(99);
    EXPECT_EQ(Random::range(0, 1000), a);
    EXPECT_EQ(Random::range(0, 1000), b);
}

TEST(Clock, FixedDateAdvancesForTests) {
    Clock::setFixed(1767225600, 3600); // 2026-01-01 00:00 UTC, local +1 h
    DateTime d = Clock::localNow();
    EXPECT_EQ(d.year, 2026);
    EXPECT_EQ(d.month, 1);
    EXPECT_EQ(d.day, 1);
    EXPECT_EQ(d.hour, 1);
    // The step moves the local date from 1 to 2 January; the UTC count grows by 86400 and leaves
    // the one-hour local offset out.
    Clock::advance(24 * 3600);
    EXPECT_EQ(Clock::localNow().day, 2);
    EXPECT_EQ(Clock::utcSeconds(), 1767225600 + 24 * 3600);
    // The clock is static state shared by the whole process, so a date left fixed here would reach
    // the tests that run after this one.
    Clock::useRealClock();
    EXPECT_FALSE(Clock::isFixed());
}

TEST(Invokes, DelayedRepeatingCancelAndQuery) {
    Harness h;
    // Frames of 0.01 s let the steps below stop just before the 1.0 s delay (0.99) and just past
    // it (1.01).
    h.setFrameSeconds(0.01);
    auto* c = h.engine().create("c")->addComponent<Counter>();
    int once = 0, repeated = 0;
    // Invokes look their target up by this registered name, so a name must be registered for its
    // call to happen.
    c->registerMethod("showWinAds", [&] { ++once; });
    c->registerMethod("tick", [&] { ++repeated; });
    c->invoke("showWinAds", 1.0f);
    c->invokeRepeating("tick", 0.5f, 1.0f);
    EXPECT_TRUE(c->isInvoking("showWinAds"));
    EXPECT_TRUE(c->isInvoking());
    h.stepSeconds(0.99);
    EXPECT_EQ(once, 0);
    h.stepSeconds(0.02);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(c->isInvoking("showWinAds"));
    h.stepSeconds(2.0); // ticks at 0.5, 1.5, 2.5
    EXPECT_EQ(repeated, 3);
    c->cancelInvoke("tick");
    // The next tick would be due at 3.5 s, inside this wait, so an unchanged count proves the
    // cancel.
    h.stepSeconds(3.0);
    EXPECT_EQ(repeated, 3);
    EXPECT_FALSE(c->isInvoking());

    Time::setTimeScale(0);
    c->invoke("showWinAds", 0.1f);
    // Sixty frames are 0.6 s of real time, well past the 0.1 s delay, yet scaled time has not
    // moved. The invoke stays pending and fires once the scale is 1 again.
    h.step(60);
    EXPECT_EQ(once, 1); // invokes run on scaled time
    Time::setTimeScale(1);
    c->invoke("missing", 0);
    h.stepSeconds(0.2);
    EXPECT_EQ(once, 2);
    EXPECT_TRUE(h.log().contains(LogLevel::Warning, "missing couldn't be called"));
}

TEST(Invokes, DieWithTheirComponent) {
    Harness h;
    SceneObject* o = h.engine().create("o");
    auto* c = o->addComponent<Counter>();
    int calls = 0;
    c->registerMethod("doDestroy", [&] { ++calls; });
    c->invoke("doDestroy", 0.5f);
    // The object goes before the 0.5 s delay has run out, and the pending call must go with it.
    h.engine().destroy(o);
    h.stepSeconds(1);
    EXPECT_EQ(calls, 0);
}

} // namespace
