#pragma once
// The keys the game reads. Escape doubles as the phone's back key.

namespace engine {

enum class Key {
    Escape,
    Return,
    Space,
    Backspace,
    Tab,
    Left,
    Right,
    Up,
    Down,
    F1,
    F2,
    F3,
    F11, // full screen
    F12,
    Shift, // held with a click or another key
    Ctrl,
    Count
};

} // namespace engine
