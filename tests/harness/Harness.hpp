#pragma once
// The headless test harness: a fresh engine with no drawing, a fixed-step
// clock, a seeded random source and a captured log. It knows the engine
// alone; a game built on it registers how to put its own process-wide state
// back (tests/game_harness does it for this game's tests).
#include <memory>
#include <string>

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"

namespace testing_support {

class Harness {
public:
    explicit Harness(unsigned seed = 1234);
    ~Harness();

    engine::Engine& engine() { return *engine_; }
    engine::LogCapture& log() { return log_; }

    // One frame of `frameSeconds` (1/60 s unless changed).
    void step(int frames = 1);
    // Frames until `seconds` of real time have passed.
    void stepSeconds(double seconds);
    // Frames until `done` or `seconds` pass; whether it came true.
    template <class F>
    bool stepUntil(F done, double seconds) {
        for (double t = 0; t < seconds; t += frameSeconds_) {
            if (done()) return true;
            step();
        }
        return done();
    }
    void setFrameSeconds(double s) { frameSeconds_ = s; }
    double frameSeconds() const { return frameSeconds_; }

    // Run before each harness's engine is made and after it is gone.
    static void setProcessReset(void (*reset)()) { processReset_ = reset; }

private:
    engine::LogCapture log_;
    std::unique_ptr<engine::Engine> engine_;
    double frameSeconds_ = 1.0 / 60.0;
    static inline void (*processReset_)() = nullptr;
};

} // namespace testing_support
