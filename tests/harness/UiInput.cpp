/*
 * Feeds pointer and key events to Input and steps the harness after them, so the game has run a
 * frame on each change before a helper returns. Taps and drags are built from press, moveTo and
 * release, while clickWidget turns a widget's path into a screen point first. Construction must
 * come before any of this, since it puts the input and graphics fronts in place.
 */
#include "harness/UiInput.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/input/Input.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/UIRoot.hpp"
#include "platform/ui/Widget.hpp"

namespace testing_support {

using engine::Input;
using engine::PointerAction;
using engine::Vec2;

// A graphics front already running (a drawing test's, the scripted input's)
// stays: replacing it would drop what it draws and the events it polls.
UiInput::UiInput(Harness& harness) : h_(harness), ownsGraphics_(!engine::Graphics::isInitialized()) {
    engine::Screen::reset();
    if (ownsGraphics_) engine::Graphics::init(h_.engine(), engine::BackendKind::Null);
    Input::ensureInstalled();
}

UiInput::~UiInput() {
    engine::Screen::reset();
    if (ownsGraphics_) engine::Graphics::shutdown();
}

void UiInput::press(Vec2 p) {
    // The move goes in first so that the pointer already stands at p when it goes down, both
    // within the single frame stepped below.
    Input::injectPointer(PointerAction::Move, p);
    Input::injectPointer(PointerAction::Down, p);
    h_.step();
}

void UiInput::moveTo(Vec2 p) {
    Input::injectPointer(PointerAction::Move, p);
    h_.step();
}

void UiInput::release(Vec2 p) {
    Input::injectPointer(PointerAction::Up, p);
    h_.step();
}

void UiInput::tap(float x, float y) {
    press({x, y});
    release({x, y});
}

void UiInput::drag(Vec2 from, Vec2 to, double seconds) {
    press(from);
    // Rounds up to whole frames, with at least one move even for zero seconds. The 1e-9 keeps
    // floating-point noise from adding a frame: at 60 frames a second, 0.1 s gives 6 moves, not 7.
    const int frames = std::max(1, static_cast<int>(std::ceil(seconds / h_.frameSeconds() - 1e-9)));
    for (int i = 1; i <= frames; ++i) {
        const float t = float(i) / float(frames);
        moveTo({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    release(to);
}

Vec2 UiInput::widgetCentre(const std::string& path) const {
    engine::SceneObject* o = h_.engine().find(path);
    engine::Widget* w = o ? o->getComponent<engine::Widget>() : nullptr;
    engine::UIRoot* root = w ? w->root() : nullptr;
    if (!root) return {-1, -1};
    // Corners 0 and 2 are opposite, so their midpoint is the centre.
    Vec2 c[4];
    w->rootCorners(c);
    return root->rootToScreen({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
}

bool UiInput::clickWidget(const std::string& path) {
    engine::SceneObject* o = h_.engine().find(path);
    if (!o || !o->activeInHierarchy() || !o->getComponent<engine::Widget>()) {
        ADD_FAILURE() << "no active widget at " << path;
        return false;
    }
    tap(widgetCentre(path));
    return true;
}

void UiInput::pressKey(engine::Key key) {
    Input::injectKey(key, true);
    h_.step();
    Input::injectKey(key, false);
    h_.step();
}

} // namespace testing_support
