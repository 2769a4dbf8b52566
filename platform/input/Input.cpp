#include "platform/input/Input.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <memory>

#include "platform/core/Engine.hpp"
#include "platform/input/PointerRouter.hpp"
#include "platform/render/Graphics.hpp"

namespace engine {
namespace {

constexpr int kKeys = static_cast<int>(Key::Count);

struct KeyEvent {
    Key key;
    bool down;
};

struct FingerEvent {
    PointerAction action;
    int64_t device;
    Vec2 position;
};

struct Finger {
    int64_t device;
    Touch touch;
};

struct State {
    std::array<bool, kKeys> held{}, down{}, up{};
    std::array<bool, Input::kMouseButtons> buttonHeld{}, buttonDown{}, buttonUp{};
    Vec2 position{240, 400};
    Vec2 frameStartPosition{240, 400};
    std::vector<PointerInput> queuedPointer, framePointer;
    std::vector<KeyEvent> queuedKeys;
    std::vector<FingerEvent> queuedFingers;
    std::vector<Finger> fingers; // in the order they went down
    // The finger that drives the pointer, while it is down.
    bool hasPrimary = false;
    int64_t primary = 0;
};

State& state() {
    static State s;
    return s;
}

// Lives in the engine's hook; expires with that engine, which tells a new
// engine apart from the old one even if it sits at the same address.
std::weak_ptr<int>& installToken() {
    static std::weak_ptr<int> token;
    return token;
}

// SDL's events (the window's, and those pushed into the queue) reach us
// through the graphics front's listeners, whatever its back end.
void connectEvents() {
    // A new graphics front may sit where the old one was: its listeners tell them apart.
    static const Graphics* connected = nullptr;
    static int listener = -1;
    if (!Graphics::isInitialized()) {
        connected = nullptr;
        return;
    }
    Graphics& g = Graphics::get();
    if (connected == &g && g.hasEventListener(listener)) return;
    listener = g.addEventListener([](const SDL_Event& e) { Input::handleSdlEvent(e); });
    connected = &g;
}

int index(Key k) { return static_cast<int>(k); }
bool validButton(int b) { return b >= 0 && b < Input::kMouseButtons; }

struct SdlKey {
    Key key;
    SDL_Keycode code;
    SDL_Scancode scancode;
};

// The keys the game reads, as the keyboard sends them (the phone's back key too).
constexpr SdlKey kSdlKeys[] = {
    {Key::Escape, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE}, {Key::Escape, SDLK_AC_BACK, SDL_SCANCODE_AC_BACK},
    {Key::Return, SDLK_RETURN, SDL_SCANCODE_RETURN}, {Key::Space, SDLK_SPACE, SDL_SCANCODE_SPACE},
    {Key::Backspace, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE}, {Key::Tab, SDLK_TAB, SDL_SCANCODE_TAB},
    {Key::Left, SDLK_LEFT, SDL_SCANCODE_LEFT}, {Key::Right, SDLK_RIGHT, SDL_SCANCODE_RIGHT},
    {Key::Up, SDLK_UP, SDL_SCANCODE_UP}, {Key::Down, SDLK_DOWN, SDL_SCANCODE_DOWN},
    {Key::F1, SDLK_F1, SDL_SCANCODE_F1}, {Key::F2, SDLK_F2, SDL_SCANCODE_F2},
    {Key::F3, SDLK_F3, SDL_SCANCODE_F3}, {Key::F11, SDLK_F11, SDL_SCANCODE_F11},
    {Key::F12, SDLK_F12, SDL_SCANCODE_F12}, {Key::Shift, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT},
    {Key::Shift, SDLK_RSHIFT, SDL_SCANCODE_RSHIFT}, {Key::Ctrl, SDLK_LCTRL, SDL_SCANCODE_LCTRL},
    {Key::Ctrl, SDLK_RCTRL, SDL_SCANCODE_RCTRL}};

bool keyFromSdl(SDL_Keycode code, Key& out) {
    for (const SdlKey& k : kSdlKeys)
        if (k.code == code) {
            out = k.key;
            return true;
        }
    return false;
}

int buttonFromSdl(Uint8 b) {
    switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

// The touches of a new frame: those that ended last frame are gone, the
// rest hold still until their events say otherwise. A finger that comes up
// in the frame it went down (a quick tap) ends in the next frame, so that
// its touch is seen to begin and then to end; its later events wait with it.
void takeFingers(State& s) {
    std::erase_if(s.fingers, [](const Finger& f) { return f.touch.phase == TouchPhase::Ended; });
    for (Finger& f : s.fingers) {
        f.touch.phase = TouchPhase::Stationary;
        f.touch.deltaPosition = {};
    }
    std::vector<FingerEvent> later;
    auto waits = [&](int64_t device) {
        return std::any_of(later.begin(), later.end(), [&](const FingerEvent& l) { return l.device == device; });
    };
    for (const FingerEvent& e : s.queuedFingers) {
        if (waits(e.device)) {
            later.push_back(e);
            continue;
        }
        auto it = std::find_if(s.fingers.begin(), s.fingers.end(), [&](const Finger& f) { return f.device == e.device; });
        if (e.action == PointerAction::Down) {
            if (it != s.fingers.end()) continue; // a second down without an up
            int id = 0;
            while (std::any_of(s.fingers.begin(), s.fingers.end(), [&](const Finger& f) { return f.touch.fingerId == id; })) ++id;
            Touch t;
            t.fingerId = id;
            t.position = e.position;
            t.phase = TouchPhase::Began;
            s.fingers.push_back({e.device, t});
            continue;
        }
        if (it == s.fingers.end() || it->touch.phase == TouchPhase::Ended) continue;
        Touch& t = it->touch;
        if (e.action == PointerAction::Up && t.phase == TouchPhase::Began) {
            later.push_back(e);
            continue;
        }
        t.deltaPosition = t.deltaPosition + (e.position - t.position);
        t.position = e.position;
        if (e.action == PointerAction::Up) t.phase = TouchPhase::Ended;
        else if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
    }
    s.queuedFingers = std::move(later);
}

} // namespace

bool Input::getKey(Key k) { return k != Key::Count && state().held[index(k)]; }
bool Input::getKeyDown(Key k) { return k != Key::Count && state().down[index(k)]; }
bool Input::getKeyUp(Key k) { return k != Key::Count && state().up[index(k)]; }

bool Input::getMouseButton(int b) { return validButton(b) && state().buttonHeld[b]; }
bool Input::getMouseButtonDown(int b) { return validButton(b) && state().buttonDown[b]; }
bool Input::getMouseButtonUp(int b) { return validButton(b) && state().buttonUp[b]; }
Vec2 Input::mousePosition() { return state().position; }

int Input::fingerCount() { return int(state().fingers.size()); }

int Input::touchCount() {
    const State& s = state();
    if (!s.fingers.empty()) return int(s.fingers.size());
    return s.buttonHeld[0] || s.buttonUp[0] ? 1 : 0;
}

Touch Input::getTouch(int i) {
    const State& s = state();
    if (!s.fingers.empty()) return i >= 0 && size_t(i) < s.fingers.size() ? s.fingers[size_t(i)].touch : Touch{};
    Touch t;
    if (i != 0 || touchCount() == 0) return t;
    t.position = s.position;
    t.deltaPosition = s.position - s.frameStartPosition;
    if (s.buttonDown[0]) t.phase = TouchPhase::Began;
    else if (s.buttonUp[0]) t.phase = TouchPhase::Ended;
    else if (t.deltaPosition.x != 0 || t.deltaPosition.y != 0) t.phase = TouchPhase::Moved;
    else t.phase = TouchPhase::Stationary;
    return t;
}

void Input::injectPointer(PointerAction action, Vec2 p, int button) {
    ensureInstalled();
    if (!validButton(button)) return;
    state().queuedPointer.push_back({action, p, button});
}

void Input::injectKey(Key k, bool down) {
    ensureInstalled();
    if (k == Key::Count) return;
    state().queuedKeys.push_back({k, down});
}

void Input::injectFinger(PointerAction action, int64_t device, Vec2 p) {
    ensureInstalled();
    State& s = state();
    s.queuedFingers.push_back({action, device, p});
    // The first touch is the pointer: the router, the buttons and the widgets see it as the mouse.
    if (action == PointerAction::Down && !s.hasPrimary) {
        s.hasPrimary = true;
        s.primary = device;
    }
    if (!s.hasPrimary || s.primary != device) return;
    injectPointer(action, p, 0);
    if (action == PointerAction::Up) s.hasPrimary = false;
}

bool Input::sdlKeyOf(Key k, int32_t& keycode, int32_t& scancode) {
    for (const SdlKey& s : kSdlKeys)
        if (s.key == k) {
            keycode = s.code;
            scancode = s.scancode;
            return true;
        }
    return false;
}

Vec2 Input::windowToScreen(Vec2 pixel) {
    if (Graphics::isInitialized()) return Graphics::get().windowToScreen(pixel);
    return {pixel.x, float(kReferenceHeight) - pixel.y};
}

bool Input::handleSdlEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // Touches arrive as finger events too; taking both would press twice.
        if (e.button.which == SDL_TOUCH_MOUSEID) return true;
        const int b = buttonFromSdl(e.button.button);
        if (b < 0) return false;
        injectPointer(e.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down : PointerAction::Up,
                      windowToScreen({float(e.button.x), float(e.button.y)}), b);
        return true;
    }
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
        injectPointer(PointerAction::Move, windowToScreen({float(e.motion.x), float(e.motion.y)}));
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        // SDL's touches made from the mouse: the mouse events carry those already.
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
        int w = kReferenceWidth, h = kReferenceHeight;
        if (SDL_Window* win = SDL_GetWindowFromID(e.tfinger.windowID)) SDL_GetWindowSize(win, &w, &h);
        const Vec2 px{e.tfinger.x * float(w), e.tfinger.y * float(h)};
        const PointerAction a = e.type == SDL_FINGERDOWN ? PointerAction::Down
                                : e.type == SDL_FINGERUP ? PointerAction::Up
                                                         : PointerAction::Move;
        injectFinger(a, int64_t(e.tfinger.fingerId), windowToScreen(px));
        return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        Key k;
        if (e.key.repeat || !keyFromSdl(e.key.keysym.sym, k)) return false;
        injectKey(k, e.type == SDL_KEYDOWN);
        return true;
    }
    default:
        return false;
    }
}

void Input::ensureInstalled() {
    if (!installToken().expired() || !Engine::exists()) return;
    reset();
    auto token = std::make_shared<int>(0);
    installToken() = token;
    // Before the first frame: the graphics front's own hook polls the queue
    // ahead of ours, and what it polls before we listen is lost.
    connectEvents();
    Engine::get().addPhaseHook(FramePhase::Input, [token] {
        connectEvents();
        // The window's events first, whichever hook came first: a graphics
        // front started after us (a test's, a new back end) would otherwise
        // hand its events over a frame late.
        if (Graphics::isInitialized()) Graphics::get().pumpEvents();
        beginFrame();
        PointerRouter::processFrame();
    });
}

void Input::reset() {
    state() = State{};
    PointerRouter::reset();
}

const std::vector<PointerInput>& Input::frameEvents() { return state().framePointer; }

void Input::beginFrame() {
    State& s = state();
    s.down.fill(false);
    s.up.fill(false);
    s.buttonDown.fill(false);
    s.buttonUp.fill(false);
    s.frameStartPosition = s.position;
    for (const KeyEvent& k : s.queuedKeys) {
        const int i = index(k.key);
        if (k.down && !s.held[i]) s.down[i] = true;
        if (!k.down && s.held[i]) s.up[i] = true;
        s.held[i] = k.down;
    }
    s.queuedKeys.clear();
    s.framePointer.clear();
    for (const PointerInput& p : s.queuedPointer) {
        s.position = p.position;
        if (p.action == PointerAction::Down) {
            if (s.buttonHeld[p.button]) continue; // a second press without a release
            s.buttonHeld[p.button] = true;
            s.buttonDown[p.button] = true;
        } else if (p.action == PointerAction::Up) {
            if (!s.buttonHeld[p.button]) continue;
            s.buttonHeld[p.button] = false;
            s.buttonUp[p.button] = true;
        }
        s.framePointer.push_back(p);
    }
    s.queuedPointer.clear();
    takeFingers(s);
}

} // namespace engine
