#pragma once
// A small built-in scene that shows the drawing at work when the game has not
// registered its own "LoadScene": a board of candies, a world text, a
// particle fountain, a UI-camera caption, and a red candy that answers taps.
#include "platform/core/Engine.hpp"

namespace app {

constexpr const char* kTestSceneName = "RenderTestScene";
// The red candy's centre in screen coordinates; a tap there logs
// "Test scene: tapped red candy (N)" and turns it into a yellow candy.
constexpr float kTestCandyScreenX = 240, kTestCandyScreenY = 400;

void registerTestScene(engine::Engine& engine);

} // namespace app
