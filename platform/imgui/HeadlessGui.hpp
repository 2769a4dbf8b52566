#pragma once
// The immediate-mode GUI without a window, for tests and headless runs: it
// runs a GUI pass every engine frame (drawn into the frame when the software
// back end is up) and lets the caller see the buttons drawn and press them.
//
//   engine::HeadlessGui gui;                 // 480 x 800 GUI pixels
//   h.step();                                // a pass: gui.buttons() lists what was drawn
//   gui.press("login"); h.step(HeadlessGui::kPressFrames);  // the button's action has run
//
// A press moves the pointer over the button's centre, holds it for a pass
// and releases it over the button in the next, as a player's click would;
// ImGui itself decides what was hit. One HeadlessGui at a time, on the main
// thread; it does nothing when a window GUI is up.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/imgui/GuiButtons.hpp"

namespace engine {

class HeadlessGui {
public:
    // Passes a press takes: pointer over, held, released.
    static constexpr int kPressFrames = 3;

    explicit HeadlessGui(int width = 480, int height = 800);
    ~HeadlessGui();
    HeadlessGui(const HeadlessGui&) = delete;
    HeadlessGui& operator=(const HeadlessGui&) = delete;

    bool ok() const;
    // The buttons of the last pass, in drawing order.
    const std::vector<gui::DrawnButton>& buttons() const { return gui::drawnButtons(); }
    // The `occurrence`-th button of the last pass with this label, or null.
    const gui::DrawnButton* find(const std::string& label, int occurrence = 0) const;
    // Presses that button over the next kPressFrames passes; false (and
    // nothing queued) when the last pass drew no such button.
    bool press(const std::string& label, int occurrence = 0);
    // A click at a GUI point, whatever is there.
    void clickAt(Vec2 point);
    // True while a press is still being played.
    bool pressing() const { return !script_->empty(); }

private:
    struct Step {
        Vec2 at;
        bool down;
    };
    std::shared_ptr<std::deque<Step>> script_ = std::make_shared<std::deque<Step>>();
};

} // namespace engine
