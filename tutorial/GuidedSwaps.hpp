#pragma once
// The tutorial's answers to what the board and the boosters ask about a
// guided step (TutorialHooks, BoosterGate): whether a step runs, which swap
// or booster it lets through, that it was taken, and that the board's intro
// ended. Installed once at start-up.
namespace game {
void installGuidedSwaps();
}
