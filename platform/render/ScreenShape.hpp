#pragma once
// The screen the game lays itself out on: the 480 x 800 reference grown to
// the output's shape, so that it always holds the reference whole. A taller
// output makes it taller (480 wide, up to 1120 high at 9:21), a wider one
// wider (800 high, up to 600 wide at 3:4). Outputs beyond that range
// letterbox the nearest end. Headless surfaces keep the reference unless
// told to fit.
#include <cstdint>

#include "platform/render/RenderTypes.hpp"

namespace engine {

class ScreenShape {
public:
    static constexpr int kMaxWidth = kReferenceHeight * 3 / 4;
    static constexpr int kMaxHeight = kReferenceWidth * 21 / 9;

    struct Size {
        int width = kReferenceWidth, height = kReferenceHeight;
        bool operator==(const Size&) const = default;
    };

    static int width();
    static int height();
    // The screen an output of that size in pixels gets.
    static Size sizeFor(int outputWidth, int outputHeight);
    // Takes the output's shape; true when the screen changed.
    static bool fitTo(int outputWidth, int outputHeight);
    // Counts the changes of shape, so a layout can tell it is out of date.
    static uint64_t changes();
    // Back to the reference.
    static void reset();
};

} // namespace engine
