#pragma once
// Input as a player's arrives: an input script in the --script format
// (app/InputScript.hpp) played into the harness's engine a frame at a time
// through SDL's event queue, as the game's main loop delivers it.
//
//   testing_support::ScriptedInput input(h);
//   input.play("0.0 press 120 300\n0.1 move 170 300\n0.2 release 170 300\n");
#include <gtest/gtest.h>

#include <string>

#include "app/InputScript.hpp"
#include "harness/Harness.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Graphics.hpp"

namespace testing_support {

class ScriptedInput {
public:
    // The graphics front first: its hook polls the queue ahead of the input's frame.
    explicit ScriptedInput(Harness& h) : h_(h) {
        engine::Graphics::get();
        engine::Input::ensureInstalled();
    }

    // Plays the script, its times counted from this call, and steps the frames
    // until its last event has been delivered and taken by a frame. False
    // (and a test failure) when the script does not parse.
    bool play(const std::string& text) {
        std::string error;
        auto script = app::InputScript::parse(text, &error);
        if (!script) {
            ADD_FAILURE() << "the input script does not parse: " << error;
            return false;
        }
        // A graphics front polls the queue: one shut down since (a UiInput
        // gone out of scope) is brought back, or the events would wait there.
        engine::Graphics::get();
        app::EventQueueSink sink;
        for (double now = 0;; now += h_.frameSeconds()) {
            const bool more = script->deliver(now, sink);
            h_.step();
            if (!more || script->finished()) break;
        }
        return true;
    }

private:
    Harness& h_;
};

// Script lines for a pointer drag from `from` to `to` starting at `t` seconds,
// as a hand makes it: a press, a move halfway and onto the target, and the
// release `hold` seconds later (by then a swap has glided the pieces over).
inline std::string dragLines(double t, engine::Vec2 from, engine::Vec2 to, double hold = 0.4) {
    const engine::Vec2 mid{(from.x + to.x) / 2, (from.y + to.y) / 2};
    auto line = [](double at, const char* action, engine::Vec2 p) {
        return std::to_string(at) + " " + action + " " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
    };
    return line(t, "press", from) + line(t + 0.05, "move", mid) + line(t + 0.1, "move", to) + line(t + 0.1 + hold, "release", to);
}

// The same drag by a finger of a touch screen.
inline std::string touchDragLines(double t, int finger, engine::Vec2 from, engine::Vec2 to, double hold = 0.4, int steps = 2) {
    auto line = [finger](double at, const char* action, engine::Vec2 p) {
        return std::to_string(at) + " " + action + " " + std::to_string(finger) + " " + std::to_string(p.x) + " " +
               std::to_string(p.y) + "\n";
    };
    std::string out = line(t, "touchdown", from);
    for (int i = 1; i <= steps; ++i) {
        const float f = float(i) / float(steps);
        out += line(t + 0.1 * f, "touchmove", {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
    }
    return out + line(t + 0.1 + hold, "touchup", to);
}

inline std::string tapLine(double t, engine::Vec2 p) {
    return std::to_string(t) + " tap " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
}

} // namespace testing_support
