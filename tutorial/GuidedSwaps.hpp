#pragma once
// The tutorial's answers to the board's questions about a guided step
// (TutorialHooks): whether a step runs, which swap it lets through, and that
// the board took it. Installed once at start-up.
namespace game {
void installGuidedSwaps();
}
