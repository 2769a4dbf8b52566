/*
 * Holds the one process-wide screen size and a counter of its changes. Fitting and resetting both
 * go through take(), so the counter moves exactly when the size does.
 */
#include "platform/render/ScreenShape.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
struct State {
    ScreenShape::Size size;
    uint64_t changes = 0;
};
State& state() {
    static State s;
    return s;
}
void take(ScreenShape::Size size) {
    if (size == state().size) return;
    state().size = size;
    ++state().changes;
}
} // namespace

int ScreenShape::width() { return state().size.width; }
int ScreenShape::height() { return state().size.height; }

ScreenShape::Size ScreenShape::sizeFor(int ow, int oh) {
    // An output without area gets the reference size.
    if (ow <= 0 || oh <= 0) return {};
    // Taller than the reference: as wide, taller; otherwise as high, wider.
    if (int64_t(oh) * kReferenceWidth >= int64_t(ow) * kReferenceHeight)
        return {kReferenceWidth, int(std::clamp<long>(std::lround(double(kReferenceWidth) * oh / ow), kReferenceHeight, kMaxHeight))};
    return {int(std::clamp<long>(std::lround(double(kReferenceHeight) * ow / oh), kReferenceWidth, kMaxWidth)), kReferenceHeight};
}

bool ScreenShape::fitTo(int ow, int oh) {
    const uint64_t before = state().changes;
    take(sizeFor(ow, oh));
    return state().changes != before;
}

uint64_t ScreenShape::changes() { return state().changes; }
void ScreenShape::reset() { take({}); }

} // namespace engine
