// Particle effects over time, with the harness's fixed seed and 1/60 s frames.
#include <gtest/gtest.h>

#include "harness/Harness.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/ParticleSystem.hpp"

using namespace engine;

namespace {

// Each test takes a particle system from effect(), changes its settings, starts it and steps the
// harness's clock, then checks the particles, their count or the draw list. Settings are written
// before play(), so the tests that set their own ask for a system that is not yet playing. Time
// scale and the random seed are set by static calls and not through the harness, so a test that
// changes the time scale puts it back.
class ParticleTest : public ::testing::Test {
protected:
    ParticleSystem* effect(bool playOnAwake = true) {
        SceneObject* o = h.engine().create("effect");
        auto* ps = o->addComponent<ParticleSystem>("particles", "star");
        ps->settings().playOnAwake = playOnAwake;
        // With no rate and a ten-second life, a test sees only the particles it asks for, and none
        // dies of age during the few seconds it runs unless it sets a shorter life.
        ps->settings().startLifetime = 10;
        ps->settings().rateOverTime = 0;
        if (playOnAwake) ps->play(); // added after the engine enabled it: take the settings above
        return ps;
    }
    testing_support::Harness h;
};

struct EmissionCase {
    const char* what;
    float rate;
    std::vector<ParticleBurst> bursts;
    float duration;
    bool loop;
    double seconds;
    int expected;
};

// Adds the parameter to the plain fixture, so the table below can use effect() and h while the
// TEST_F cases stay unparameterised.
class ParticleEmission : public ParticleTest, public ::testing::WithParamInterface<EmissionCase> {};

TEST_P(ParticleEmission, CountsAfterSomeTime) {
    const EmissionCase c = GetParam();
    ParticleSystem* ps = effect(false);
    ps->settings().rateOverTime = c.rate;
    ps->settings().bursts = c.bursts;
    ps->settings().duration = c.duration;
    ps->settings().loop = c.loop;
    ps->play();
    h.stepSeconds(c.seconds);
    EXPECT_EQ(ps->particleCount(), c.expected);
}

// Counts are exact. A rate of 30 for 0.5 s gives 15; bursts of 5 and 3 give 8, as the one at 2 s
// is not reached in 1 s. A one-second loop with a burst at 0.1 fires at 0.1, 1.1 and 2.1 within
// 2.5 s, so 3 * 4 = 12. Without loop, a rate of 10 stops after its one second although three pass.
// The last case meets the default limit of 1000.
INSTANTIATE_TEST_SUITE_P(
    Emission, ParticleEmission,
    ::testing::Values(EmissionCase{"rate", 10, {}, 5, true, 1.0, 10}, EmissionCase{"rate_half_second", 30, {}, 5, true, 0.5, 15},
                      EmissionCase{"bursts_as_their_times_pass", 0, {{0, 5}, {0.5f, 3}, {2, 100}}, 5, true, 1.0, 8},
                      EmissionCase{"bursts_again_each_loop", 0, {{0.1f, 4}}, 1, true, 2.5, 12},
                      EmissionCase{"one_cycle_without_loop", 10, {}, 1, false, 3.0, 10},
                      EmissionCase{"max_particles_caps", 0, {{0, 5000}}, 1, false, 0.1, 1000}));

TEST_F(ParticleTest, ParticlesDieAtTheEndOfTheirLifetime) {
    ParticleSystem* ps = effect(false);
    ps->settings().startLifetime = 0.5f;
    ps->settings().bursts = {{0, 20}};
    // Looping would bring a new burst every 0.2 s, and the count would never settle at zero.
    ps->settings().loop = false;
    ps->settings().duration = 0.2f;
    ps->play();
    // At 0.3 s the 0.2 s cycle is over but the particles live until 0.5 s, so the effect still
    // counts as playing; at 0.6 s they are gone.
    h.stepSeconds(0.3);
    EXPECT_EQ(ps->particleCount(), 20);
    EXPECT_TRUE(ps->isPlaying());
    h.stepSeconds(0.3);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying()) << "a finished one-shot effect stops playing";
}

TEST_F(ParticleTest, StartDelayHoldsTheFirstParticles) {
    ParticleSystem* ps = effect(false);
    ps->settings().startDelay = 0.5f;
    ps->settings().bursts = {{0, 7}};
    ps->play();
    h.stepSeconds(0.4);
    EXPECT_EQ(ps->particleCount(), 0);
    // Waiting out the delay already counts as playing.
    EXPECT_TRUE(ps->isPlaying());
    h.stepSeconds(0.2);
    EXPECT_EQ(ps->particleCount(), 7);
}

TEST_F(ParticleTest, StopEndsEmissionAndClearRemovesTheParticles) {
    ParticleSystem* ps = effect(false);
    ps->settings().rateOverTime = 20;
    ps->play();
    h.stepSeconds(0.5);
    const int n = ps->particleCount();
    ps->stop();
    EXPECT_FALSE(ps->isPlaying());
    h.stepSeconds(0.5);
    EXPECT_EQ(ps->particleCount(), n) << "live ones finish their lives";
    ps->stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, TimeScaleZeroFreezesTheEffect) {
    ParticleSystem* ps = effect(false);
    ps->settings().rateOverTime = 20;
    ps->settings().startSpeed = 1;
    ps->play();
    h.stepSeconds(0.5);
    const int n = ps->particleCount();
    const Vec3 p = ps->particles().front().position;
    Time::setTimeScale(0);
    h.stepSeconds(1);
    EXPECT_EQ(ps->particleCount(), n);
    EXPECT_EQ(ps->particles().front().position, p);
    // The checks above are EXPECTs, which do not end the test, so this line is reached even when
    // one fails.
    Time::setTimeScale(1);
}

TEST_F(ParticleTest, GravityBendsTheFlightDownwards) {
    ParticleSystem* ps = effect(false);
    ps->settings().bursts = {{0, 1}};
    ps->settings().startSpeed = 0;
    ps->settings().gravity = {0, -10};
    ps->play();
    h.stepSeconds(1);
    ASSERT_EQ(ps->particleCount(), 1);
    // One second at -10 gives a speed near -10 and a fall near 5; the looser bounds leave room for
    // frame-by-frame integration.
    EXPECT_LT(ps->particles()[0].position.y, -4);
    EXPECT_LT(ps->particles()[0].velocity.y, -9);
}

TEST_F(ParticleTest, ShapesPlaceAndAimTheParticles) {
    struct ShapeCase {
        EmitterShape shape;
        // Farthest a particle may start from the emitter: 0.5 is the circle's radius, 0.71 just
        // over half the diagonal of a unit square (0.707).
        float maxOffset;
        bool upwards;
    };
    for (ShapeCase c : {ShapeCase{EmitterShape::Point, 0, false}, ShapeCase{EmitterShape::Circle, 0.5f, false},
                        ShapeCase{EmitterShape::Cone, 0, true}, ShapeCase{EmitterShape::Box, 0.71f, true}}) {
        ParticleSystem* ps = effect(false);
        ps->transform().setPosition({5, 5, 0});
        ps->settings().shape = c.shape;
        ps->settings().angle = 20;
        ps->play();
        // No frame is stepped after this, so the positions checked are those the particles were
        // born at.
        ps->emit(50);
        for (const auto& p : ps->particles()) {
            EXPECT_LE(Vec3::distance(p.position, {5, 5, 0}), c.maxOffset + 1e-4f) << int(c.shape);
            if (c.upwards) {
                // Compares the velocity itself, not a unit direction, so the bound of about 0.93
                // also depends on the default startSpeed.
                EXPECT_GT(p.velocity.y, 0.99f * std::cos(20 * 3.14159f / 180)) << int(c.shape);
            }
        }
    }
}

TEST_F(ParticleTest, TheSameSeedGivesTheSameParticles) {
    auto run = [&] {
        // Seeded inside the run, before the effect exists, so both runs begin from the same random
        // state.
        Random::seed(77);
        ParticleSystem* ps = effect(false);
        ps->settings().rateOverTime = 25;
        ps->settings().startSpeed = {0.5f, 3};
        ps->settings().startSize = {0.1f, 0.4f};
        ps->play();
        h.stepSeconds(1);
        std::vector<float> out;
        for (auto& p : ps->particles()) out.insert(out.end(), {p.position.x, p.position.y, p.size});
        h.engine().destroy(ps->gameObject());
        // Steps a frame after the destroy, so the first effect is out of the way before the second
        // run draws its numbers.
        h.step();
        return out;
    };
    const auto a = run();
    const auto b = run();
    // Two empty runs would compare equal and prove nothing.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
}

TEST_F(ParticleTest, PlayOnAwakeStartsWhenTheObjectIsShownAgain) {
    SceneObject* o = h.engine().create("pooled");
    o->setActive(false);
    // Added directly, not through effect(), because the component has to arrive while its object
    // is inactive.
    auto* ps = o->addComponent<ParticleSystem>("particles", "star");
    EXPECT_FALSE(ps->isPlaying());
    o->setActive(true);
    EXPECT_TRUE(ps->isPlaying());
    ps->stop();
    o->setActive(false);
    o->setActive(true);
    EXPECT_TRUE(ps->isPlaying()) << "a pooled effect replays on every show";
}

TEST_F(ParticleTest, EachLiveParticleIsOneDrawItemThatFadesAndShrinks) {
    SceneObject* camObj = h.engine().create("cam");
    camObj->addComponent<Camera>();
    ParticleSystem* ps = effect(false);
    ps->settings().bursts = {{0, 6}};
    ps->settings().startLifetime = 1;
    ps->settings().startSpeed = 0;
    ps->settings().startSize = 0.4f;
    ps->settings().sizeAtEnd = 0.5f;
    ps->settings().colorAtEnd = Color(1, 1, 1, 0);
    ps->play();
    h.stepSeconds(0.5);
    const auto& items = Graphics::get().lastDrawList().items();
    ASSERT_EQ(items.size(), 6u);
    EXPECT_NEAR(items[0].color.a, 0.5f, 0.05f);
    // Halfway through a one-second life, alpha has gone from 1 to 0.5. sizeAtEnd is a factor on
    // the start size, so the width is 0.4 * (1 + 0.5) / 2 = 0.3.
    EXPECT_NEAR(items[0].local.w, 0.4f * 0.75f, 0.02f);
}

TEST_F(ParticleTest, ACloneTakesTheSettingsButNotTheParticles) {
    ParticleSystem* ps = effect(false);
    ps->settings().rateOverTime = 33;
    ps->settings().bursts = {{0, 5}};
    ps->play();
    // Lets the burst at time 0 fire, so the original has particles that the clone could wrongly
    // take over.
    h.step(2);
    SceneObject* copy = h.engine().instantiate(ps->gameObject());
    auto* cps = copy->getComponent<ParticleSystem>();
    ASSERT_NE(cps, nullptr);
    EXPECT_EQ(cps->settings().rateOverTime, 33);
    EXPECT_EQ(cps->particleCount(), 0);
}

} // namespace
