#pragma once
// Input put into SDL's event queue as a person's mouse, keyboard and touch
// screen would put it there, for scripted runs: everything that reads the window's events (the
// game's Input, the immediate-mode GUI) takes it the same way at the next
// Input phase. Positions are screen coordinates (reference pixels, origin
// bottom-left, y up), turned into the window pixels a real event carries.
// Without a window (headless runs) the queue is started on first use.
#include <string>

#include "platform/core/Math.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/Key.hpp"

namespace engine {

class EventQueue {
public:
    // False when SDL's event queue could not be started (logged once).
    static bool ready();
    // Button 0 left, 1 right, 2 middle; a move carries the buttons held.
    static bool pushPointer(PointerAction action, Vec2 screenPosition, int button = 0);
    // A finger of a touch screen, by a number of the script's choosing.
    static bool pushTouch(PointerAction action, int finger, Vec2 screenPosition);
    // Shift and Ctrl stay held from their key down to their key up: every
    // key event between carries them, as the keyboard's own would.
    static bool pushKey(Key key, bool down);
    // The wheel turned by whole notches, positive away from the user (up), at
    // the pointer's place.
    static bool pushWheel(int notches);
    // Typed text, as the keyboard's text input sends it.
    static bool pushText(const std::string& utf8);
};

} // namespace engine
