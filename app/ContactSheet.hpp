#pragma once
// One picture of every level's start (--contact-sheet FILE): each level file
// that loads is opened as its scene, played through its intro untouched, and
// its frame shrunk into a grid of ten levels a row, numbered in the corner;
// a level without a file leaves its place dark. Needs the software back end.
#include <string>

namespace engine {
class Engine;
class Graphics;
} // namespace engine

namespace app {

// Levels first..last; false (with a message on stderr) when no picture could be made.
bool writeContactSheet(engine::Engine& engine, engine::Graphics& gfx, const std::string& path, int first = 1, int last = 100);

} // namespace app
