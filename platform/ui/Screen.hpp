#pragma once
// The screen as the UI sees it: 480 wide and as tall as the window's shape
// allows (ScreenShape; 800 on the reference) and the safe area, the part of it free of notches and
// system bars. On the desktop the safe area is the whole screen unless a test
// or a command-line option sets it. Rectangles are in screen coordinates
// (reference pixels, origin bottom-left).
#include "platform/core/Math.hpp"

namespace engine {

class Screen {
public:
    static constexpr int kNeverSleep = -1;

    static int width();
    static int height();
    static Rect safeArea();
    // Clamped to the screen; an empty or inverted rectangle is refused.
    static bool setSafeArea(Rect area);
    static int sleepTimeout();
    static void setSleepTimeout(int value);
    // Back to the whole screen and the system sleep time-out.
    static void reset();
};

} // namespace engine
