/*
 * Puts process-wide engine and game state back around each engine's life, so that one test's clock
 * and queued work do not reach the next.
 */
#include "harness/Harness.hpp"

#include <cmath>

#include "platform/core/MainThread.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/Graphics.hpp"

namespace testing_support {

Harness::Harness(unsigned seed) {
    engine::Log::setEcho(false);
    engine::Time::reset();
    engine::MainThread::clear();
    engine::Random::seed(seed);
    if (processReset_) processReset_();
    engine_ = std::make_unique<engine::Engine>();
}

Harness::~Harness() {
    // The engine goes before the resets, so that they also clear what its teardown leaves behind.
    engine_.reset();
    // Drawing is bound to this engine; the next test starts without it.
    engine::Graphics::shutdown();
    if (processReset_) processReset_();
    engine::Time::reset();
    engine::MainThread::clear();
}

void Harness::step(int frames) {
    for (int i = 0; i < frames; ++i) engine_->step(frameSeconds_);
}

void Harness::stepSeconds(double seconds) {
    // Rounds up to whole frames: at 1/60 s, 0.51 s is 30.6 and takes 31. The 1e-9 keeps a rounding
    // error above 30 from costing a frame.
    const int frames = static_cast<int>(std::ceil(seconds / frameSeconds_ - 1e-9));
    step(frames);
}

} // namespace testing_support
