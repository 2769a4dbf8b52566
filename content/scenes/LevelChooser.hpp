#pragma once
// The "LevelScene" the game returns to from a level while the scrolling map is
// not part of the build: the levels in a grid, locked beyond the newest one
// reached, each with its best stars; a tap stores the chosen level and opens it.
namespace engine {
class Engine;
}

namespace content {

// Registers the chooser as "LevelScene" (build index 2) unless that scene exists.
void registerLevelChooserScene(engine::Engine& engine);

} // namespace content
