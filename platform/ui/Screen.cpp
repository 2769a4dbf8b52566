#include "platform/ui/Screen.hpp"

#include <algorithm>

#include "platform/core/Log.hpp"
#include "platform/render/RenderTypes.hpp"

namespace engine {
namespace {

constexpr Rect kWhole{0, 0, float(kReferenceWidth), float(kReferenceHeight)};
constexpr int kSystemSetting = -2;

struct State {
    Rect safe = kWhole;
    int sleepTimeout = kSystemSetting;
};

State& state() {
    static State s;
    return s;
}

} // namespace

int Screen::width() { return kReferenceWidth; }
int Screen::height() { return kReferenceHeight; }
Rect Screen::safeArea() { return state().safe; }

bool Screen::setSafeArea(Rect area) {
    const float x0 = std::max(area.x, 0.f), y0 = std::max(area.y, 0.f);
    const float x1 = std::min(area.x + area.w, kWhole.w), y1 = std::min(area.y + area.h, kWhole.h);
    if (!(x1 > x0 && y1 > y0)) {
        Log::warning("Safe area refused: it leaves nothing of the screen");
        return false;
    }
    state().safe = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

int Screen::sleepTimeout() { return state().sleepTimeout; }
void Screen::setSleepTimeout(int value) { state().sleepTimeout = value; }
void Screen::reset() { state() = State{}; }

} // namespace engine
