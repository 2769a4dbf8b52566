#pragma once
// Pointer and key input for headless tests, on top of the Harness.
//
// Points are screen coordinates of the 480 x 800 reference screen, origin at
// the bottom-left corner, y up (the space Camera::worldToScreenPoint uses).
// Each helper injects its events and steps the frames they take, so the
// effects are visible when it returns. The helper starts the null draw back
// end on the harness's engine unless a graphics front is already running
// (and shuts down only the one it started), and puts the screen's safe area back.
#include <string>

#include "harness/Harness.hpp"
#include "platform/core/Math.hpp"
#include "platform/input/Key.hpp"

namespace testing_support {

class UiInput {
public:
    explicit UiInput(Harness& harness);
    ~UiInput();
    UiInput(const UiInput&) = delete;
    UiInput& operator=(const UiInput&) = delete;

    // Press and release one frame apart.
    void tap(float x, float y);
    void tap(engine::Vec2 p) { tap(p.x, p.y); }
    // Press at `from`, move in a straight line to `to` over `seconds` (one
    // move per frame), release at `to`.
    void drag(engine::Vec2 from, engine::Vec2 to, double seconds);
    // Press, move and release without releasing in between: the single steps.
    void press(engine::Vec2 p);
    void moveTo(engine::Vec2 p);
    void release(engine::Vec2 p);
    // Taps the centre of the widget at the path ("UI Root/Panel/Button");
    // false (and a test failure) when there is no such active widget.
    bool clickWidget(const std::string& path);
    // The screen point at the centre of the widget at the path.
    engine::Vec2 widgetCentre(const std::string& path) const;
    // Key down in one frame, up in the next.
    void pressKey(engine::Key key);

private:
    Harness& h_;
    bool ownsGraphics_;
};

} // namespace testing_support
