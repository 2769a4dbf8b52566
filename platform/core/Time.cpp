/*
 * Holds the process-wide clock; each advance adds real seconds to one total and the same times
 * timeScale to another.
 */
#include "platform/core/Time.hpp"

namespace engine {

Time::State Time::s_;

void Time::advance(double realSeconds) {
    s_.unscaledDeltaTime = static_cast<float>(realSeconds);
    s_.deltaTime = static_cast<float>(realSeconds * s_.timeScale);
    s_.unscaledTime += realSeconds;
    s_.time += realSeconds * s_.timeScale;
    ++s_.frameCount;
}

void Time::reset() { s_ = State{}; }

} // namespace engine
