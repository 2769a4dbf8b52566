// A wait whose condition holds a shared value keeps it exactly as long as the
// wait lasts, when the wait is a named object (see Routine.hpp).
#include <gtest/gtest.h>

#include <memory>

#include "harness/Harness.hpp"
#include "platform/core/Engine.hpp"

using namespace engine;

namespace {

struct Holder : Component {};

Routine waitOn(std::shared_ptr<int> shared, const bool* go, long* countAtEnd) {
    WaitUntil until([shared, go] { return *go; });
    co_await until;
    *countAtEnd = shared.use_count();
}

} // namespace

TEST(RoutineCapture, ANamedWaitReleasesWhatItsConditionHoldsOnce) {
    testing_support::Harness h;
    auto* c = h.engine().create("Holder")->addComponent<Holder>();
    auto shared = std::make_shared<int>(5);
    bool go = false;
    long countAtEnd = -1;
    c->startRoutine(waitOn(shared, &go, &countAtEnd));
    h.step();
    go = true;
    h.step(2);
    EXPECT_GE(countAtEnd, 2) << "ours and the routine's parameter are still there";
    EXPECT_EQ(shared.use_count(), 1) << "every copy released once";
}
