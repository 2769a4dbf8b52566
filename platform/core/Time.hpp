#pragma once
// Frame time. The engine advances it once per frame (Engine::step); game code only reads it.
//
// Scaled time stops while timeScale is 0: scaled waits and tweens freeze, but
// per-frame callbacks still run and unscaled (real) time keeps going.
#include <cstdint>

namespace engine {

class Time {
public:
    static double time() { return s_.time; }                  // scaled seconds since start
    static double unscaledTime() { return s_.unscaledTime; }  // real seconds since start
    static float deltaTime() { return s_.deltaTime; }         // scaled length of this frame
    static float unscaledDeltaTime() { return s_.unscaledDeltaTime; }
    static float timeScale() { return s_.timeScale; }
    static void setTimeScale(float scale) { s_.timeScale = scale < 0 ? 0 : scale; }
    static int64_t frameCount() { return s_.frameCount; }
    static double realtimeSinceStartup() { return s_.unscaledTime; }

    // Engine side: begin a frame that lasted `realSeconds`.
    static void advance(double realSeconds);
    static void reset();

private:
    struct State {
        double time = 0;
        double unscaledTime = 0;
        float deltaTime = 0;
        float unscaledDeltaTime = 0;
        float timeScale = 1;
        int64_t frameCount = 0;
    };
    static State s_;
};

} // namespace engine
