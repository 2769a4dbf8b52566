// Routines: eager first step, waits, ownership, start and stop by name, ordering.
#include <gtest/gtest.h>

#include "harness/Harness.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Time.hpp"

using namespace engine;
using testing_support::Harness;

namespace {

struct Host : Component {
    std::vector<std::string>* out = nullptr;
};

// The id is taken by value, so the coroutine keeps its own copy across the waits. The vector is
// only pointed to and must outlive the routine. The first line comes at the start, the second
// after one wait and the third after two.
Routine steps(std::vector<std::string>* out, std::string id, double wait) {
    out->push_back(id + ":1");
    co_await WaitForSeconds(wait);
    out->push_back(id + ":2");
    co_await WaitForSeconds(wait);
    out->push_back(id + ":3");
}

class RoutineTest : public ::testing::Test {
protected:
    // Must stay the first member: the initializers of obj and host below go through it, and
    // members are initialized in the order of declaration.
    Harness h;
    std::vector<std::string> out;
    SceneObject* obj = h.engine().create("host");
    Host* host = obj->addComponent<Host>();
};

TEST_F(RoutineTest, FirstStepRunsBeforeStartReturnsEvenWhenNested) {
    // The host and the vector are passed as parameters, which the coroutine copies into its own
    // frame; captures would stay behind in the lambda object.
    auto outer = [](Host* host, std::vector<std::string>* out) -> Routine {
        out->push_back("outer:before");
        host->startRoutine(steps(out, "inner", 1));
        out->push_back("outer:after");
        co_await NextFrame{};
    };
    host->startRoutine(outer(host, &out));
    EXPECT_EQ(out, (std::vector<std::string>{"outer:before", "inner:1", "outer:after"}));
}

TEST_F(RoutineTest, ScaledWaitsFreezeAtTimeScaleZeroAndRealtimeWaitsDoNot) {
    auto real = [](std::vector<std::string>* out) -> Routine {
        co_await WaitForSecondsRealtime(1);
        out->push_back("real");
    };
    host->startRoutine(steps(&out, "s", 1));
    host->startRoutine(real(&out));
    Time::setTimeScale(0);
    // The frames go on while scaled time stands still, so only the real-time wait can end here.
    h.step(120);
    EXPECT_EQ(out, (std::vector<std::string>{"s:1", "real"}));
    // Scaled time runs again, and the frozen routine still has its whole second to wait.
    Time::setTimeScale(1);
    h.stepSeconds(1.0);
    EXPECT_EQ(out.back(), "s:2");
}

TEST_F(RoutineTest, WaitsEndOnTheFrameTheirTimeIsReachedAndNeverTheSameFrame) {
    h.setFrameSeconds(0.01);
    host->startRoutine(steps(&out, "a", 0.05));
    // Four frames make 0.04 s, one short of the 0.05 s wait.
    h.step(4);
    EXPECT_EQ(out.size(), 1u);
    h.step(1); // exactly 0.05 s later
    EXPECT_EQ(out.size(), 2u);

    out.clear();
    // The first routine is still in its second wait of 0.05 s, so the single frame below can add a
    // line from the tiny one only.
    host->startRoutine(steps(&out, "tiny", 0.001));
    EXPECT_EQ(out.size(), 1u);
    h.step(1);
    EXPECT_EQ(out.size(), 2u); // a tiny wait takes one frame, not zero
}

TEST_F(RoutineTest, SameFrameWakeUpsResumeInStartOrder) {
    host->startRoutine(steps(&out, "first", 0.3));
    host->startRoutine(steps(&out, "second", 0.1));
    host->startRoutine(steps(&out, "third", 0.3));
    // Drops the three lines written at the start, leaving only the order of the wake-ups.
    out.clear();
    h.stepSeconds(0.3);
    // second woke earlier (0.1) and again at 0.2; first and third wake on the same frame, in start order
    EXPECT_EQ(out, (std::vector<std::string>{"second:2", "second:3", "first:2", "third:2"}));
}

TEST_F(RoutineTest, NextFrameEndOfFrameUntilAndWaitingOnARoutine) {
    bool flag = false;
    // The coroutine reaches its captures through the lambda object, so the lambda is kept in a
    // named local that is still there while the routine runs.
    auto r = [&]() -> Routine {
        co_await NextFrame{};
        out.push_back("next");
        co_await EndOfFrame{};
        out.push_back("eof@" + std::to_string(Time::frameCount()));
        co_await WaitUntil([&] { return flag; });
        out.push_back("until");
        auto inner = host->startRoutine(steps(&out, "in", 0.5));
        co_await inner;
        out.push_back("after inner");
    };
    host->startRoutine(r());
    h.step();
    // The end-of-frame wait finishes within the frame that resumed the routine, hence both lines
    // after one step.
    EXPECT_EQ(out, (std::vector<std::string>{"next", "eof@1"}));
    h.step(5);
    EXPECT_EQ(out.size(), 2u);
    flag = true;
    h.step();
    // The condition is met and the inner routine takes its first step in one and the same frame.
    EXPECT_EQ(out.back(), "in:1");
    // The inner routine needs two waits of 0.5 s; the extra 0.1 s leaves room for the frame that
    // resumes the outer one.
    h.stepSeconds(1.1);
    EXPECT_EQ(out.back(), "after inner");
}

TEST_F(RoutineTest, StartAndStopByNameWithAnArgument) {
    // What is registered is a function that makes a new routine for each start, with the argument
    // passed on to it.
    host->registerRoutine("displayCombo", [&](const std::any& arg) { return steps(&out, "combo" + std::to_string(std::any_cast<int>(arg)), 1); });
    host->stopRoutine("displayCombo"); // nothing running: a no-op
    host->startRoutine("displayCombo", 4);
    host->stopRoutine("displayCombo");
    host->startRoutine("displayCombo", 6);
    auto plain = host->startRoutine(steps(&out, "plain", 1));
    // Here "plain" is only the text the routine writes; it was started without a name.
    host->stopRoutine("plain"); // only routines started by that name stop
    h.stepSeconds(2.1);
    EXPECT_EQ(out, (std::vector<std::string>{"combo4:1", "combo6:1", "plain:1", "combo6:2", "plain:2", "combo6:3", "plain:3"}));
    EXPECT_FALSE(plain.isRunning());

    host->startRoutine("noSuchRoutine");
    EXPECT_TRUE(h.log().contains(LogLevel::Error, "noSuchRoutine"));
}

TEST_F(RoutineTest, StopByNameEndsEveryRoutineOfThatNameOnThatComponentOnly) {
    Host* other = h.engine().create("other")->addComponent<Host>();
    const auto named = [&](Host* at, const std::string& id) {
        // The id is captured by value because the registered function is kept after this helper
        // has returned.
        at->registerRoutine("hint", [this, id](const std::any&) { return steps(&out, id, 1); });
        return at->startRoutine("hint");
    };
    std::vector<RoutineHandle> unnamed;
    // These run on the same component as the named ones, so the stop has to pick by name and not
    // clear everything.
    for (int i = 0; i < 40; ++i) unnamed.push_back(host->startRoutine(steps(&out, "u", 1)));
    // The second call registers the name again while the first routine still runs; both were
    // started under it, and both must stop.
    auto first = named(host, "a"), second = named(host, "b"), elsewhere = named(other, "c");
    host->stopRoutine("hint");
    EXPECT_FALSE(first.isRunning());
    EXPECT_FALSE(second.isRunning());
    EXPECT_TRUE(elsewhere.isRunning());
    for (const auto& u : unnamed) EXPECT_TRUE(u.isRunning());
    host->stopRoutine("hint"); // none left by that name: a no-op
    EXPECT_TRUE(elsewhere.isRunning());
}

TEST_F(RoutineTest, StoppingItselfFromInsideIsSafe) {
    host->registerRoutine("suggestPiece", [&](const std::any&) -> Routine {
        // The outer lambda is no coroutine; it only returns the routine made by this inner one.
        // That has no captures, so it may vanish after the call: its parameters live on in the
        // coroutine.
        return [](Host* hst, std::vector<std::string>* o) -> Routine {
            o->push_back("a");
            co_await NextFrame{};
            // Stops the routine that is executing this line, so its frame has to stay valid until
            // the next co_await, where it ends for good.
            hst->stopRoutine("suggestPiece");
            o->push_back("b"); // the current step still finishes
            co_await NextFrame{};
            o->push_back("never");
        }(host, &out);
    });
    host->startRoutine("suggestPiece");
    h.step(3);
    EXPECT_EQ(out, (std::vector<std::string>{"a", "b"}));
}

TEST_F(RoutineTest, RoutinesBelongToTheStartingComponent) {
    // A routine whose body is another object's member still ends with its host.
    SceneObject* otherObj = h.engine().create("other");
    Host* other = otherObj->addComponent<Host>();
    other->startRoutine(steps(&out, "hosted", 0.1));
    otherObj->setActive(false);
    h.stepSeconds(0.5);
    EXPECT_EQ(out, std::vector<std::string>{"hosted:1"});

    // Starting on an inactive object is refused with a warning.
    other->startRoutine(steps(&out, "refused", 0.1));
    // Still one line: the refused routine did not even take its first step.
    EXPECT_EQ(out.size(), 1u);
    EXPECT_TRUE(h.log().contains(LogLevel::Warning, "inactive"));

    host->startRoutine(steps(&out, "dies", 0.1));
    h.engine().destroy(obj);
    h.stepSeconds(0.5);
    EXPECT_EQ(out.back(), "dies:1");
    // Counts the whole engine, so it also shows that nothing is left of the routines on the
    // inactive object.
    EXPECT_EQ(h.engine().runningRoutineCount(), 0u);
}

TEST_F(RoutineTest, AReusedWaitObjectRestartsOnEveryAwait) {
    auto r = [&]() -> Routine {
        // One object serves all three waits and must count from each await: ticks at 0.5, 1.0 and
        // 1.5 s. Had it kept its first end time, all three would be there after 1.0 s.
        WaitForSeconds w(0.5);
        for (int i = 0; i < 3; ++i) {
            co_await w;
            out.push_back("tick" + std::to_string(i));
        }
    };
    host->startRoutine(r());
    h.stepSeconds(1.0);
    EXPECT_EQ(out.size(), 2u);
    h.stepSeconds(0.5);
    EXPECT_EQ(out.size(), 3u);
}

} // namespace
