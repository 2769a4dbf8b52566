#pragma once
// Buttons of the immediate-mode GUI that a test can see and press.
//
// Inside onImmediateGui, gui::button() draws a Dear ImGui button and records
// it (its label and rectangle) for this pass; drawnButtons() lists the last
// finished pass's buttons in drawing order. Rectangles are GUI pixels,
// origin top-left, y down. The layer opens one full-screen, see-through host
// window around every pass, so a button given a rectangle lands exactly
// there; a button without one follows ImGui's own layout in the current
// window.
#include <string>
#include <vector>

#include "platform/core/Math.hpp"

namespace engine::gui {

struct DrawnButton {
    std::string label;
    Rect rect;
};

// True in the pass in which the button was pressed (released over it).
bool button(const Rect& rect, const std::string& label);
bool button(const std::string& label);

// The buttons of the last finished pass.
const std::vector<DrawnButton>& drawnButtons();

// For the layer: a pass begins and ends.
void beginPass();
void endPass();
// A frame without a pass: nothing was drawn.
void noPass();

} // namespace engine::gui
