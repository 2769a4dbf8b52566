#pragma once
// A replay of timed pointer and key input (--script FILE).
//
// One event a line: "<seconds> <action> [arguments]", times counted from the
// start of the run, in the order they should happen (a time earlier than the
// line before is refused). Coordinates are screen coordinates: reference
// pixels of the 480 x 800 screen, origin at the bottom-left corner, y up.
//   0.50 press 240 400      pointer (left button) goes down
//   0.55 move 250 400       pointer moves (held or not)
//   0.60 release 250 400    pointer comes up
//   1.00 tap 120 200        press and release at once (one frame)
//   1.10 tap 120 200 right  the same with the right (or middle) button; press
//                           and release take the button's name too
//   1.20 wheel -2           mouse wheel turned 2 notches towards the user
//                           (down; positive is up), where the pointer is
//   1.30 text 12, 3         typed text: the rest of the line after one space
//   0.70 touchdown 1 240 400  finger 1 of a touch screen goes down
//   0.75 touchmove 1 250 400  ... moves
//   0.80 touchup 1 250 400    ... and comes up (fingers are numbers 0 or more)
//   1.00 key Escape         key pressed, held for one frame, released
//   1.20 keydown Space      key held ...
//   1.40 keyup Space        ... and let go
//   2.00 quit               ends the run
// Keys: Escape (also "Back"), Return, Space, Backspace, Tab, Left, Right, Up,
// Down, F1, F2, F3, F11, F12, and the modifiers Shift and Ctrl, which
// "keydown Shift" holds for every click and key until "keyup Shift".
// Blank lines and lines starting with '#' are skipped.
// An event is delivered at the first frame that starts at or after its time,
// through SDL's event queue as the window's own input is (EventQueueSink).
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/input/Key.hpp"

namespace app {

struct ScriptEvent {
    enum class Kind { Press, Move, Release, Tap, TouchDown, TouchMove, TouchUp, KeyTap, KeyDown, KeyUp, Wheel, Text, Quit };
    double time = 0;
    Kind kind = Kind::Press;
    engine::Vec2 position;
    engine::Key key = engine::Key::Escape;
    int finger = 0;
    int button = 0; // 0 left, 1 right, 2 middle
    int notches = 0; // of the wheel, positive up
    std::string text;
    int line = 0;
};

// Where replayed events go: SDL's event queue in the game, a recorder in tests.
class InputSink {
public:
    virtual ~InputSink() = default;
    // kind is Press, Move or Release; button as in ScriptEvent.
    virtual void pointer(ScriptEvent::Kind kind, engine::Vec2 position, int button) = 0;
    virtual void key(engine::Key key, bool down) = 0;
    // kind is TouchDown, TouchMove or TouchUp.
    virtual void touch(ScriptEvent::Kind kind, int finger, engine::Vec2 position) = 0;
    virtual void wheel(int notches) = 0;
    virtual void text(const std::string& utf8) = 0;
};

// Pushes the events into SDL's event queue, where a person's mouse, keyboard
// and touch screen put theirs: the game's input and the immediate-mode GUI both take
// them at the next frame's Input phase, in a window or headless.
class EventQueueSink : public InputSink {
public:
    void pointer(ScriptEvent::Kind kind, engine::Vec2 position, int button) override;
    void key(engine::Key key, bool down) override;
    void touch(ScriptEvent::Kind kind, int finger, engine::Vec2 position) override;
    void wheel(int notches) override;
    void text(const std::string& utf8) override;
};

class InputScript {
public:
    // The events, or nothing with `error` naming the line and what is wrong.
    static std::optional<InputScript> parse(const std::string& text, std::string* error);
    static std::optional<InputScript> load(const std::string& path, std::string* error);
    static std::optional<engine::Key> keyNamed(const std::string& name);

    const std::vector<ScriptEvent>& events() const { return events_; }

    // Delivers every event due by `now` (seconds since the start); returns
    // false once a quit event has been delivered.
    bool deliver(double now, InputSink& sink);
    bool finished() const { return next_ >= events_.size() && tappedKeys_.empty(); }

private:
    std::vector<ScriptEvent> events_;
    std::vector<engine::Key> tappedKeys_; // come up at the next delivery
    size_t next_ = 0;
};

} // namespace app
