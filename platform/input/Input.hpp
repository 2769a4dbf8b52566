#pragma once
// Keys and the pointer, as the game reads them during a frame.
//
// Mouse and touch are one pointer: button 0 is the left mouse button or the
// first touch (the finger that went down while no other was down; it stays
// the pointer until it comes up, whatever the others do). The mouse events
// SDL makes from touches, and the touches it makes from the mouse, are
// dropped, so nothing counts twice. Every finger is also a touch of its own
// (touchCount, getTouch) with its phase for the frame; without fingers the
// pointer stands in as the one touch, so code written for touches works by
// mouse. Positions are screen coordinates: reference pixels of the
// 480 x 800 screen, origin at the bottom-left corner, y up (the same space as
// Camera::worldToScreenPoint), whatever the window size. Window events are
// taken from SDL's event queue (the window's, and scripted input pushed there
// by EventQueue) and mapped through the letterbox; tests inject events in
// screen coordinates instead.
//
// Events queue up as they arrive and take effect in the engine's Input phase
// at the start of the next frame: the "down" and "up" queries answer for that
// frame only, and the pointer events are routed (see PointerRouter) in the
// order they arrived, so a press and release within one frame is still a tap;
// a finger down and up within one frame is a touch that begins in that frame
// and ends in the next.
// The Input phase hook installs itself on the running engine the first time
// any part of the input or UI is used.
#include <cstdint>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/input/Key.hpp"

union SDL_Event;

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

enum class PointerAction { Down, Move, Up };

struct PointerInput {
    PointerAction action;
    Vec2 position;
    int button = 0;
};

class Input {
public:
    static constexpr int kMouseButtons = 3;

    static bool getKey(Key k);
    static bool getKeyDown(Key k);
    static bool getKeyUp(Key k);

    static bool getMouseButton(int button);
    static bool getMouseButtonDown(int button);
    static bool getMouseButtonUp(int button);
    static Vec2 mousePosition();

    // The fingers on the screen this frame (those that came up this frame
    // included, in the order they went down; ids are the lowest free from 0),
    // or, with no finger, the pointer as a touch: one while button 0 is held
    // or was released this frame.
    static int touchCount();
    static Touch getTouch(int index);
    // Fingers, not the mouse: the count of real touches this frame.
    static int fingerCount();

    // --- feeding events (window back end, tests, scripts)
    static void injectPointer(PointerAction action, Vec2 screenPosition, int button = 0);
    static void injectKey(Key k, bool down);
    // A finger by the device's id for it; the first one also moves the pointer.
    static void injectFinger(PointerAction action, int64_t deviceFingerId, Vec2 screenPosition);
    // Window pixels (origin top-left) to screen coordinates, through the
    // window's letterbox when a window is up.
    static Vec2 windowToScreen(Vec2 pixel);
    // The SDL key code and scan code a keyboard sends for the key.
    static bool sdlKeyOf(Key k, int32_t& keycode, int32_t& scancode);
    // Translates mouse, finger and key events; returns whether the event was input.
    // The Input phase feeds it every event of the window on its own.
    static bool handleSdlEvent(const SDL_Event& event);

    // Makes sure the Input phase hook runs on the current engine.
    static void ensureInstalled();
    // Forgets all state (a new engine, a new test).
    static void reset();

    // The pointer events taken this frame, in order (read by the router).
    static const std::vector<PointerInput>& frameEvents();

private:
    static void beginFrame();
};

} // namespace engine
