/*
 * Parses a text of timed input lines into ScriptEvents and replays them frame by frame into an
 * InputSink. InputScript::load reads the file and passes its text to parse, which uses readTime
 * and readAction for the two halves of a line and refuses the whole script at the first bad one.
 * Parsing guarantees that times never decrease, and deliver relies on this to walk the list with a
 * single index. EventQueueSink is the sink that forwards to the engine's event queue.
 */
#include "app/InputScript.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/input/EventQueue.hpp"

namespace app {

using engine::Key;

// Handles only the three plain pointer kinds; deliver has already split a Tap into Press and
// Release. Other kinds are ignored, and a move carries no button.
void EventQueueSink::pointer(ScriptEvent::Kind kind, engine::Vec2 p, int button) {
    using engine::EventQueue;
    using engine::PointerAction;
    switch (kind) {
    case ScriptEvent::Kind::Press: EventQueue::pushPointer(PointerAction::Down, p, button); break;
    case ScriptEvent::Kind::Move: EventQueue::pushPointer(PointerAction::Move, p); break;
    case ScriptEvent::Kind::Release: EventQueue::pushPointer(PointerAction::Up, p, button); break;
    default: break;
    }
}

void EventQueueSink::wheel(int notches) { engine::EventQueue::pushWheel(notches); }

void EventQueueSink::text(const std::string& utf8) { engine::EventQueue::pushText(utf8); }

void EventQueueSink::key(Key k, bool down) { engine::EventQueue::pushKey(k, down); }

void EventQueueSink::touch(ScriptEvent::Kind kind, int finger, engine::Vec2 p) {
    using engine::PointerAction;
    // Any kind other than TouchDown and TouchUp counts as a move, so callers must pass touch kinds
    // only.
    const PointerAction a = kind == ScriptEvent::Kind::TouchDown ? PointerAction::Down
                            : kind == ScriptEvent::Kind::TouchUp ? PointerAction::Up
                                                                 : PointerAction::Move;
    engine::EventQueue::pushTouch(a, finger, p);
}

// The match is exact, including upper and lower case. "Back" and "Enter" are second names for
// Escape and Return.
std::optional<Key> InputScript::keyNamed(const std::string& name) {
    static const std::pair<const char*, Key> names[] = {
        {"Escape", Key::Escape}, {"Back", Key::Escape}, {"Return", Key::Return}, {"Enter", Key::Return}, {"Space", Key::Space},
        {"Backspace", Key::Backspace}, {"Tab", Key::Tab}, {"Left", Key::Left}, {"Right", Key::Right}, {"Up", Key::Up},
        {"Down", Key::Down}, {"F1", Key::F1}, {"F2", Key::F2}, {"F3", Key::F3}, {"F11", Key::F11}, {"F12", Key::F12},
        {"Shift", Key::Shift}, {"Ctrl", Key::Ctrl}};
    for (auto& [n, k] : names)
        if (name == n) return k;
    return std::nullopt;
}

namespace {

// The time that starts a line: seconds, never before the line above's.
std::string readTime(const std::string& first, double last, ScriptEvent& e) {
    try {
        size_t used = 0;
        e.time = std::stod(first, &used);
        // stod stops at the first character it cannot use, so "1.5s" would pass as 1.5. Throwing
        // inside the try gives it the same message as a word that is no number.
        if (used != first.size()) throw std::invalid_argument(first);
    } catch (const std::exception&) {
        return "'" + first + "' is not a time in seconds";
    }
    // stod also accepts "inf" and "nan". A NaN would slip through both comparisons, as each is
    // false for it.
    if (!std::isfinite(e.time) || e.time < 0) return "the time must be 0 or more";
    // Equal times are allowed; such events keep the order of their lines.
    if (e.time < last) return "the time goes back (" + first + " after " + std::to_string(last) + ")";
    return {};
}

// The action after the time and its arguments; empty when they are sound.
std::string readAction(const std::string& action, std::istringstream& line, ScriptEvent& e) {
    if (action == "press" || action == "move" || action == "release" || action == "tap") {
        e.kind = action == "press" ? ScriptEvent::Kind::Press
                 : action == "move" ? ScriptEvent::Kind::Move
                 : action == "release" ? ScriptEvent::Kind::Release
                                       : ScriptEvent::Kind::Tap;
        double x = 0, y = 0;
        if (!(line >> x >> y) || !std::isfinite(x) || !std::isfinite(y)) return action + " needs an x and a y";
        e.position = {float(x), float(y)};
        std::string button;
        // The button is optional and stays 0 (left) when absent. For a move it is not read, so
        // parse reports "move 10 20 left" as having something unexpected at the end.
        if (e.kind != ScriptEvent::Kind::Move && line >> button) {
            static const char* const buttons[] = {"left", "right", "middle"};
            // Comparing with a std::string compares the characters, not the pointers. The position
            // found is the button number, so the array order must match ScriptEvent::button.
            const auto* b = std::find(std::begin(buttons), std::end(buttons), button);
            if (b == std::end(buttons)) return "unknown button '" + button + "' (left, right or middle)";
            e.button = int(b - std::begin(buttons));
        }
    } else if (action == "wheel") {
        e.kind = ScriptEvent::Kind::Wheel;
        // Read wider than int so that the range is checked before the value is narrowed. "2.5"
        // reads as 2 and leaves ".5", which parse then refuses.
        long long notches = 0;
        if (!(line >> notches) || notches == 0 || notches < -100 || notches > 100)
            return "wheel needs a number of notches from -100 to 100, not 0";
        e.notches = int(notches);
    } else if (action == "text") {
        e.kind = ScriptEvent::Kind::Text;
        // Everything after the one space that follows the action, spaces and '#' included.
        std::string rest;
        // Takes the rest of the line, so parse's check for extra words finds nothing left. " 12,
        // 3" becomes "12, 3".
        std::getline(line, rest);
        // With CRLF line ends the '\r' is still there; the other actions skip it as white space,
        // but here it would be typed.
        if (!rest.empty() && rest.back() == '\r') rest.pop_back();
        // At least two characters are needed: the separating space and one to type.
        if (rest.size() < 2 || rest[0] != ' ') return "text needs the text to type after a space";
        e.text = rest.substr(1);
    } else if (action == "touchdown" || action == "touchmove" || action == "touchup") {
        e.kind = action == "touchdown" ? ScriptEvent::Kind::TouchDown
                 : action == "touchmove" ? ScriptEvent::Kind::TouchMove
                                         : ScriptEvent::Kind::TouchUp;
        long long finger = -1;
        double x = 0, y = 0;
        if (!(line >> finger) || finger < 0 || finger > 1000) return action + " needs a finger number from 0 to 1000";
        if (!(line >> x >> y) || !std::isfinite(x) || !std::isfinite(y)) return action + " needs an x and a y";
        e.finger = int(finger);
        e.position = {float(x), float(y)};
    } else if (action == "key" || action == "keydown" || action == "keyup") {
        e.kind = action == "key" ? ScriptEvent::Kind::KeyTap : action == "keydown" ? ScriptEvent::Kind::KeyDown : ScriptEvent::Kind::KeyUp;
        std::string name;
        if (!(line >> name)) return action + " needs a key name";
        auto k = InputScript::keyNamed(name);
        if (!k) return "unknown key '" + name + "'";
        e.key = *k;
    } else if (action == "quit") {
        e.kind = ScriptEvent::Kind::Quit;
    } else {
        return "unknown action '" + action + "'";
    }
    return {};
}

} // namespace

std::optional<InputScript> InputScript::parse(const std::string& text, std::string* error) {
    InputScript script;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    double last = 0;
    auto fail = [&](const std::string& why) -> std::optional<InputScript> {
        if (error) *error = "line " + std::to_string(lineNo) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(in, raw)) {
        // Blank and comment lines count too, so that an error names the line as an editor shows
        // it.
        ++lineNo;
        std::istringstream line(raw);
        std::string first;
        // '#' starts a comment only as the first visible character; after a complete action it is
        // refused as an extra word.
        if (!(line >> first) || first[0] == '#') continue;
        ScriptEvent e;
        e.line = lineNo;
        if (std::string why = readTime(first, last, e); !why.empty()) return fail(why);
        last = e.time;
        std::string action;
        if (!(line >> action)) return fail("an action is missing after the time");
        if (std::string why = readAction(action, line, e); !why.empty()) return fail(why);
        std::string extra;
        if (line >> extra) return fail("unexpected '" + extra + "' at the end");
        script.events_.push_back(e);
    }
    return script;
}

std::optional<InputScript> InputScript::load(const std::string& path, std::string* error) {
    std::error_code ec;
    // Asked before opening because some platforms let a folder open as a stream and then fail to
    // read it. The error_code overloads keep a file system error from throwing; such a path goes
    // on to the open check below.
    if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec)) {
        if (error) *error = "'" + path + "' is not a file";
        return std::nullopt;
    }
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        if (error) *error = "cannot read '" + path + "'";
        return std::nullopt;
    }
    std::ostringstream text;
    text << f.rdbuf();
    std::string inner;
    auto s = parse(text.str(), &inner);
    if (!s && error) *error = path + ", " + inner;
    return s;
}

bool InputScript::deliver(double now, InputSink& sink) {
    // A key tap is held for one whole frame: code that polls whether a key is
    // held (the pause on Escape) sees it, and it comes up at the next frame.
    for (engine::Key k : tappedKeys_) sink.key(k, false);
    // Releases go out before this frame's events, so a key tapped in two frames running comes up
    // before it goes down again.
    tappedKeys_.clear();
    // The small tolerance absorbs rounding: a clock summed from 1/60 s steps may land just below
    // 0.5 when an event is due at 0.5. After a long frame, several events go out together in
    // script order.
    while (next_ < events_.size() && events_[next_].time <= now + 1e-9) {
        // The index moves on before the event is handled, so even a quit is consumed and not
        // repeated.
        const ScriptEvent& e = events_[next_++];
        switch (e.kind) {
        case ScriptEvent::Kind::Press:
        case ScriptEvent::Kind::Move:
        case ScriptEvent::Kind::Release: sink.pointer(e.kind, e.position, e.button); break;
        case ScriptEvent::Kind::TouchDown:
        case ScriptEvent::Kind::TouchMove:
        case ScriptEvent::Kind::TouchUp: sink.touch(e.kind, e.finger, e.position); break;
        // Both halves go out in one delivery, unlike a key tap, whose release waits for the next
        // call.
        case ScriptEvent::Kind::Tap:
            sink.pointer(ScriptEvent::Kind::Press, e.position, e.button);
            sink.pointer(ScriptEvent::Kind::Release, e.position, e.button);
            break;
        case ScriptEvent::Kind::Wheel: sink.wheel(e.notches); break;
        case ScriptEvent::Kind::Text: sink.text(e.text); break;
        case ScriptEvent::Kind::KeyTap:
            sink.key(e.key, true);
            tappedKeys_.push_back(e.key);
            break;
        case ScriptEvent::Kind::KeyDown: sink.key(e.key, true); break;
        case ScriptEvent::Kind::KeyUp: sink.key(e.key, false); break;
        // Events after the quit stay undelivered. The caller must stop at this false, because
        // another call would carry on behind the quit.
        case ScriptEvent::Kind::Quit: return false;
        }
    }
    return true;
}

} // namespace app
