/*
 * Tests the rule that a callback queued for later runs only while its Subscription token is live.
 * Work is posted through a SubscriptionGuard taken from the token, waits in a queue and runs when
 * pump() drains it. The token is checked at the drain, so dropping or resetting it also cancels
 * calls that are already queued. ListenerSet and FakeCourier use the same tokens, one to reach
 * several listeners in order, the other to imitate answers that come promptly, late or from
 * another thread.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "ServiceTestSupport.hpp"
#include "platform/services/FakeCourier.hpp"
#include "platform/services/ListenerSet.hpp"
#include "platform/services/Subscription.hpp"

using namespace engine;
using svc_test::pump;

class SubscriptionTest : public svc_test::ServiceTest {};

TEST_F(SubscriptionTest, QueuedDeliveryIsDroppedWhenTheTokenGoesBeforeTheDrain) {
    int calls = 0;
    {
        Subscription token = Subscription::make();
        token.guard().post([&] { ++calls; });
    } // the listener's owner is gone before the frame runs the queue
    pump();
    EXPECT_EQ(calls, 0);

    Subscription kept = Subscription::make();
    kept.guard().post([&] { ++calls; });
    // Resetting cancels in the same way as destruction, although the object itself is still in
    // scope.
    kept.reset();
    pump();
    EXPECT_EQ(calls, 0);
}

TEST_F(SubscriptionTest, MovedTokenKeepsDeliveringAndTheOldSlotIsEmpty) {
    int calls = 0;
    Subscription first = Subscription::make();
    // Taken before the move on purpose: the guard follows the live state into the new token and is
    // not bound to the object it came from.
    SubscriptionGuard g = first.guard();
    Subscription second = std::move(first);
    g.post([&] { ++calls; });
    pump();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(first.active()); // NOLINT(bugprone-use-after-move): moved-from state is part of the contract
    // A token made by the default constructor guards nothing, so its guard is dead from the start.
    EXPECT_FALSE(Subscription().guard().alive());

    // Assigning over a live token cancels what it guarded.
    SubscriptionGuard g2 = second.guard();
    second = Subscription::make();
    EXPECT_FALSE(g2.alive());
}

TEST_F(SubscriptionTest, ListenersHearInRegistrationOrderAndAResetOneIsSkipped) {
    ListenerSet<std::function<void(int)>> set;
    std::vector<std::string> heard;
    Subscription a = set.add([&](int v) { heard.push_back("a" + std::to_string(v)); });
    Subscription b = set.add([&](int v) { heard.push_back("b" + std::to_string(v)); });
    Subscription c = set.add([&](int v) { heard.push_back("c" + std::to_string(v)); });
    // Queues a call for each listener; nothing is heard before pump().
    set.post([](const std::function<void(int)>& l) { l(1); });
    b.reset(); // after posting: the queued call to b must not run either
    set.post([](const std::function<void(int)>& l) { l(2); });
    pump();
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "c1", "a2", "c2"}));
    EXPECT_EQ(set.liveCount(), 2u);
}

struct CourierCase {
    const char* name;
    FakeDelivery mode;
};

class CourierModes : public svc_test::ServiceTest, public ::testing::WithParamInterface<CourierCase> {};

TEST_P(CourierModes, CallbacksArriveOnTheMainThreadInSendOrder) {
    FakeCourier courier;
    courier.setMode(GetParam().mode);
    Subscription token = Subscription::make();
    const auto mainThread = std::this_thread::get_id();
    std::vector<int> order;
    bool allOnMain = true;
    for (int i = 0; i < 5; ++i) {
        // The index is captured by value because the loop variable is gone by the time the
        // callback runs.
        courier.send(token.guard(), [&, i] {
            order.push_back(i);
            allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
        });
    }
    EXPECT_TRUE(order.empty()) << "nothing runs inside the call that caused it";
    pump();
    // Late mode holds the answers back even from a drain. releaseLate() only moves them to the
    // queue and returns how many there were, so a second pump() is needed to run them.
    if (GetParam().mode == FakeDelivery::Late) {
        EXPECT_TRUE(order.empty());
        EXPECT_EQ(courier.releaseLate(), 5u);
        pump();
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(allOnMain);
}

TEST_P(CourierModes, NothingArrivesAfterTheTokenIsGone) {
    FakeCourier courier;
    courier.setMode(GetParam().mode);
    int calls = 0;
    auto token = std::make_unique<Subscription>(Subscription::make());
    courier.send(token->guard(), [&] { ++calls; });
    // This is the reset of the unique_ptr, which destroys the token.
    token.reset();
    // Without this, Late mode would never try to deliver, and the count would stay at 0 without
    // proving anything.
    courier.releaseLate();
    pump();
    EXPECT_EQ(calls, 0);
}

INSTANTIATE_TEST_SUITE_P(All, CourierModes,
                         ::testing::Values(CourierCase{"Prompt", FakeDelivery::Prompt}, CourierCase{"Late", FakeDelivery::Late},
                                           CourierCase{"OffThread", FakeDelivery::OffThread}),
                         [](const auto& info) { return std::string(info.param.name); });
