#pragma once
// What a player would call broken on the screen, read from what is drawn:
// texts too small to read or cut by the screen's edge, buttons showing
// another picture than their state, placeholder sprites. Rectangles are in
// screen coordinates (reference pixels, origin at the bottom-left, y up).
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/io/Image.hpp"

namespace engine {
class Engine;
class Label;
class SceneObject;
class TextMesh;
class Widget;
} // namespace engine

namespace testing_support {

// The smallest text a player can read, in reference pixels.
constexpr float kSmallestReadableText = 8;

// "UI Root/PanelPlay/bg2/Heading".
std::string pathOf(const engine::SceneObject* o);

// The widget's rectangle on the screen.
engine::Rect drawnRect(const engine::Widget& w);
// The block a label's text is drawn in, and the size its font is drawn at.
engine::Rect drawnTextRect(engine::Label& label);
float drawnFontSize(engine::Label& label);
// A world text's block on the screen, through the camera that draws its layer.
std::optional<engine::Rect> drawnTextRect(const engine::TextMesh& text);

// Shown texts (labels and world texts with something to say) drawn under
// kSmallestReadableText high, or running past an edge of the screen; texts
// wholly off the screen or under a clipping panel (a scrolling list) are
// left out. One line per text: its path, text and what is wrong.
std::vector<std::string> unreadableTexts(engine::Engine& e);
// Shown buttons whose picture is not the one their state gives them (a look
// set behind the button's back, which its next redraw would undo).
std::vector<std::string> buttonsOffTheirLook(engine::Engine& e);
// Shown sprites (UI and world) that draw the placeholder.
std::vector<std::string> placeholdersShown(engine::Engine& e);
// Pixels of the placeholder's magenta in a frame.
int placeholderPixels(const engine::Image& frame);

} // namespace testing_support
