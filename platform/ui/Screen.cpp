#include "platform/ui/Screen.hpp"

#include <algorithm>
#include <optional>

#include "platform/core/Log.hpp"
#include "platform/render/ScreenShape.hpp"

namespace engine {
namespace {

constexpr int kSystemSetting = -2;

Rect whole() { return {0, 0, float(ScreenShape::width()), float(ScreenShape::height())}; }

struct State {
    // Nothing: the whole screen, whatever its shape.
    std::optional<Rect> safe;
    int sleepTimeout = kSystemSetting;
};

State& state() {
    static State s;
    return s;
}

} // namespace

int Screen::width() { return ScreenShape::width(); }
int Screen::height() { return ScreenShape::height(); }

namespace {
// The part of the rectangle on the screen, or nothing.
std::optional<Rect> onScreen(Rect area) {
    const Rect w = whole();
    const float x0 = std::max(area.x, 0.f), y0 = std::max(area.y, 0.f);
    const float x1 = std::min(area.x + area.w, w.w), y1 = std::min(area.y + area.h, w.h);
    if (!(x1 > x0 && y1 > y0)) return std::nullopt;
    return Rect{x0, y0, x1 - x0, y1 - y0};
}
} // namespace

Rect Screen::safeArea() {
    if (!state().safe) return whole();
    // A screen reshaped since keeps what of the area still lies on it.
    return onScreen(*state().safe).value_or(whole());
}

bool Screen::setSafeArea(Rect area) {
    const std::optional<Rect> kept = onScreen(area);
    if (!kept) {
        Log::warning("Safe area refused: it leaves nothing of the screen");
        return false;
    }
    state().safe = kept;
    return true;
}

int Screen::sleepTimeout() { return state().sleepTimeout; }
void Screen::setSleepTimeout(int value) { state().sleepTimeout = value; }
void Screen::reset() { state() = State{}; }

} // namespace engine
