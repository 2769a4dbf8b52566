#pragma once
// The "LevelScene" a level returns to in runs that register no scrolling map
// (the level checker, the bot campaign, benchmarks): the levels in a grid, locked beyond the newest one
// reached, each with its best stars; a tap stores the chosen level and opens it.
namespace engine {
class Engine;
}

namespace content {

// Registers the chooser as "LevelScene" (build index 2) unless that scene exists.
void registerLevelChooserScene(engine::Engine& engine);

} // namespace content
