#include "platform/input/EventQueue.hpp"

#include <SDL.h>

#include <cmath>
#include <cstring>

#include "platform/core/Log.hpp"
#include "platform/render/Graphics.hpp"

namespace engine {

namespace {

// The buttons held by what was pushed, for the moves that follow.
Uint32& heldButtons() {
    static Uint32 held = 0;
    return held;
}

// The modifier keys held by what was pushed.
Uint16& heldModifiers() {
    static Uint16 held = 0;
    return held;
}

Uint16 modifierOf(Key key) {
    switch (key) {
    case Key::Shift: return KMOD_LSHIFT;
    case Key::Ctrl: return KMOD_LCTRL;
    default: return 0;
    }
}

Uint32 windowNow() { return Graphics::isInitialized() ? Graphics::get().windowId() : 0; }

Uint8 sdlButton(int button) {
    switch (button) {
    case 1: return SDL_BUTTON_RIGHT;
    case 2: return SDL_BUTTON_MIDDLE;
    default: return SDL_BUTTON_LEFT;
    }
}

bool push(SDL_Event& e) {
    if (SDL_PushEvent(&e) >= 0) return true;
    Log::error(std::string("An input event could not be queued: ") + SDL_GetError());
    return false;
}

} // namespace

bool EventQueue::ready() {
    if (SDL_WasInit(SDL_INIT_EVENTS)) return true;
    // A headless run keeps the default answer to Ctrl-C and kill: SDL's
    // handlers would turn them into a quit event that only a window reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) == 0) return true;
    static bool told = false;
    if (!told) Log::error(std::string("SDL's event queue could not be started: ") + SDL_GetError());
    told = true;
    return false;
}

bool EventQueue::pushPointer(PointerAction action, Vec2 screen, int button) {
    if (!ready() || button < 0 || button >= Input::kMouseButtons) return false;
    const Vec2 w = Graphics::isInitialized() ? Graphics::get().screenToWindow(screen) : Vec2{screen.x, kReferenceHeight - screen.y};
    const Sint32 x = Sint32(std::lround(w.x)), y = Sint32(std::lround(w.y));
    const Uint32 window = windowNow();
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    if (action == PointerAction::Move) {
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = window;
        e.motion.state = heldButtons();
        e.motion.x = x;
        e.motion.y = y;
        return push(e);
    }
    const Uint8 b = sdlButton(button);
    const bool down = action == PointerAction::Down;
    if (down) heldButtons() |= SDL_BUTTON(b);
    else heldButtons() &= ~SDL_BUTTON(b);
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = window;
    e.button.button = b;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    return push(e);
}

bool EventQueue::pushTouch(PointerAction action, int finger, Vec2 screen) {
    if (!ready() || finger < 0) return false;
    // A finger's place is a share of the window's size, as a touch screen reports it.
    const Vec2 w = Graphics::isInitialized() ? Graphics::get().screenToWindow(screen) : Vec2{screen.x, kReferenceHeight - screen.y};
    const Uint32 window = windowNow();
    int width = kReferenceWidth, height = kReferenceHeight;
    if (SDL_Window* win = SDL_GetWindowFromID(window)) SDL_GetWindowSize(win, &width, &height);
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = action == PointerAction::Down ? SDL_FINGERDOWN : action == PointerAction::Up ? SDL_FINGERUP : SDL_FINGERMOTION;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = w.x / float(width);
    e.tfinger.y = w.y / float(height);
    e.tfinger.pressure = action == PointerAction::Up ? 0.f : 1.f;
    e.tfinger.windowID = window;
    return push(e);
}

bool EventQueue::pushKey(Key key, bool down) {
    int32_t code = 0, scancode = 0;
    if (!ready() || !Input::sdlKeyOf(key, code, scancode)) return false;
    // A pushed event leaves SDL's keyboard state alone: the modifiers are kept
    // here, put into every key event and told to SDL for whatever asks it.
    if (const Uint16 m = modifierOf(key)) {
        if (down) heldModifiers() |= m;
        else heldModifiers() &= Uint16(~m);
        SDL_SetModState(SDL_Keymod(heldModifiers()));
    }
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = windowNow();
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = code;
    e.key.keysym.scancode = SDL_Scancode(scancode);
    e.key.keysym.mod = heldModifiers();
    return push(e);
}

bool EventQueue::pushWheel(int notches) {
    if (!ready() || notches == 0) return false;
    // One event a notch, as a wheel sends them: the GUI counts events, not their sizes.
    const int step = notches > 0 ? 1 : -1;
    for (int i = 0; i != notches; i += step) {
        SDL_Event e;
        std::memset(&e, 0, sizeof e);
        e.type = SDL_MOUSEWHEEL;
        e.wheel.windowID = windowNow();
        e.wheel.y = step;
        e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
#if SDL_VERSION_ATLEAST(2, 0, 18)
        e.wheel.preciseY = float(step);
#endif
        if (!push(e)) return false;
    }
    return true;
}

bool EventQueue::pushText(const std::string& utf8) {
    if (!ready()) return false;
    // One event carries a few bytes: longer text goes in pieces, never splitting a character.
    size_t at = 0;
    while (at < utf8.size()) {
        size_t n = std::min(utf8.size() - at, sizeof(SDL_TextInputEvent::text) - 1);
        while (n > 0 && at + n < utf8.size() && (static_cast<unsigned char>(utf8[at + n]) & 0xC0) == 0x80) --n;
        if (n == 0) return false;
        SDL_Event e;
        std::memset(&e, 0, sizeof e);
        e.type = SDL_TEXTINPUT;
        e.text.windowID = windowNow();
        std::memcpy(e.text.text, utf8.data() + at, n);
        if (!push(e)) return false;
        at += n;
    }
    return true;
}

} // namespace engine
