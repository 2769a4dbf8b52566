// The persistent single instance made on first use.
#include "StateTest.hpp"

#include "platform/core/Engine.hpp"
#include "state/Singleton.hpp"
#include "state/StateStatics.hpp"

namespace state_tests {
namespace {

// Deriving from a template that takes the class itself gives this type an instance of its own,
// apart from other singletons. The type's name also appears in the object's name and in the
// warning.
class Reporter : public game::Singleton<Reporter> {
public:
    int reports = 0;
};

using SingletonTest = StateTest;

TEST_F(SingletonTest, FirstUseMakesOnePersistentInstance) {
    Reporter* r = Reporter::Instance();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->gameObject()->name(), "(singleton) Reporter");
    EXPECT_TRUE(r->gameObject()->isPersistent());
    EXPECT_EQ(Reporter::Instance(), r);
    // The scene's setup is empty, so an instance found after the load cannot have come from it.
    h().engine().registerScene("next", 0, [] {});
    h().engine().loadScene("next");
    h().step(2);
    // Without proof that the load took place, surviving it would mean nothing.
    ASSERT_EQ(h().engine().activeScene().name, "next");
    EXPECT_EQ(Reporter::Instance(), r) << "it survives scene loads";
    EXPECT_EQ(h().engine().findObjectsOfType<Reporter>().size(), 1u);
}

// A placed instance still belongs to its scene; looking it up must not change how long it lives.
TEST_F(SingletonTest, AnInstanceInTheSceneIsUsedAndNotMadePersistent) {
    Reporter* placed = h().engine().create("placed")->addComponent<Reporter>();
    EXPECT_EQ(Reporter::Instance(), placed);
    EXPECT_FALSE(placed->gameObject()->isPersistent());
}

TEST_F(SingletonTest, SeveralInstancesAreReportedAndOneIsUsed) {
    Reporter* a = h().engine().create("a")->addComponent<Reporter>();
    Reporter* b = h().engine().create("b")->addComponent<Reporter>();
    Reporter* r = Reporter::Instance();
    // Which of the two is returned is not fixed, so callers may not rely on it. The error is
    // logged, but the call still gives a usable instance.
    EXPECT_TRUE(r == a || r == b);
    EXPECT_TRUE(log().contains(engine::LogLevel::Error,
                               "[Singleton] Something went really wrong  - there should never be more than 1 "
                               "singleton! Reopenning the scene might fix it."));
}

TEST_F(SingletonTest, AfterTheMadeInstanceIsDestroyedItAnswersNullWithAWarning) {
    engine::destroy(Reporter::Instance()->gameObject());
    // The answer is asked for after a step, so that the destruction has been carried out.
    h().step();
    for (int call = 0; call < 2; ++call) {
        // Cleared on each round so that the second call has to log its own warning.
        log().clear();
        EXPECT_EQ(Reporter::Instance(), nullptr);
        EXPECT_TRUE(log().contains(engine::LogLevel::Warning,
                                   "[Singleton] Instance 'Reporter' already destroyed on application quit. Won't "
                                   "create again - returning null."));
    }
}

// A scene's own instance dies with the scene; that must not switch the
// singleton off for the rest of the run.
TEST_F(SingletonTest, TheEndOfAScenesInstanceDoesNotSwitchItOff) {
    Reporter* placed = h().engine().create("placed")->addComponent<Reporter>();
    ASSERT_EQ(Reporter::Instance(), placed);
    engine::destroy(placed->gameObject());
    h().step();
    Reporter* next = Reporter::Instance();
    ASSERT_TRUE(next);
    // Being persistent shows that the replacement was made by the singleton and did not come from
    // a scene.
    EXPECT_TRUE(next->gameObject()->isPersistent());
}

TEST_F(SingletonTest, TheProcessResetForgetsTheQuit) {
    engine::destroy(Reporter::Instance()->gameObject());
    h().step();
    // Confirms that the singleton is switched off first, so the instance below can be credited to
    // the reset.
    ASSERT_EQ(Reporter::Instance(), nullptr);
    game::resetStateStatics();
    EXPECT_TRUE(Reporter::Instance()) << "the next test starts as a new process";
}

} // namespace
} // namespace state_tests
