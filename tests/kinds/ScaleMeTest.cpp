// The decorative pop-up: grows in, then rises to height 1 and fades.
#include <gtest/gtest.h>

#include "harness/Harness.hpp"
#include "kinds/pieces/ScaleMe.hpp"
#include "platform/core/Engine.hpp"

namespace {

struct PopUpCase {
    const char* name;
    float startY;
    bool withParticle;
};

void PrintTo(const PopUpCase& c, std::ostream* os) { *os << c.name; }

class PopUp : public ::testing::TestWithParam<PopUpCase> {};

// The waits add up to the pop-up's timeline: half grown at about 0.5 s, full size by 1.1 s, at
// height 1 by 2.3 s, and unchanged 3 s after that.
TEST_P(PopUp, GrowsInThenDriftsToHeightOne) {
    const PopUpCase& c = GetParam();
    testing_support::Harness h;
    engine::SceneObject* o = h.engine().create("popup");
    // The values are chosen to expose mistakes: a scale of 2 tells a return to the object's own
    // size from a reset to 1, and x 0.5 would show any sideways drift.
    o->transform().setPosition({0.5f, c.startY, 0});
    o->transform().setLocalScale({2, 2, 2});
    engine::SceneObject* particle = nullptr;
    auto* pop = o->addComponent<game::ScaleMe>();
    if (c.withParticle) {
        // The particle is switched off and assigned before the first frame, so if it is active
        // later the pop-up turned it on. It must stay hidden while the object grows.
        particle = h.engine().create("sparkles", o);
        particle->setActive(false);
        pop->particle = particle;
    }
    h.step();
    EXPECT_LT(o->transform().localScale().x, 0.2f) << "starts from nothing";
    h.stepSeconds(0.5);
    EXPECT_GT(o->transform().localScale().x, 0.2f);
    EXPECT_LT(o->transform().localScale().x, 2.0f);
    if (particle) {
        EXPECT_FALSE(particle->activeSelf());
    }
    h.stepSeconds(0.6);
    EXPECT_NEAR(o->transform().localScale().x, 2.0f, 1e-3) << "back to its own scale after 1 s";
    if (particle) {
        EXPECT_TRUE(particle->activeSelf());
    }
    h.stepSeconds(1.2);
    EXPECT_NEAR(o->transform().position().y, 1.0f, 1e-3);
    EXPECT_NEAR(o->transform().position().x, 0.5f, 1e-5) << "only the height moves";
    h.stepSeconds(3);
    EXPECT_NEAR(o->transform().position().y, 1.0f, 1e-3) << "the repeated step changes nothing more";
    EXPECT_TRUE(o->activeSelf()) << "the object is never destroyed here";
}

// Height 1 is approached from below, from -2 and 0, and from above, from 3, so the movement cannot
// be a plain rise.
INSTANTIATE_TEST_SUITE_P(ScaleMe, PopUp,
                         ::testing::Values(PopUpCase{"WithoutParticleRisesFromBelow", -2.0f, false},
                                           PopUpCase{"WithParticleShowsIt", 0.0f, true},
                                           PopUpCase{"AboveOneMovesDown", 3.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
