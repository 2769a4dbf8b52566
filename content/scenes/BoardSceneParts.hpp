#pragma once
// The parts of a level's board object that make it play: the sound player
// (with the "AudioSource" object it plays through), the effect spawner with
// one self-removing template per board effect, the tap marker, the hint
// marker template and the fly-up template with its fallback target and the
// bounds of its curve.
namespace engine {
class SceneObject;
}

namespace game {
class GameManager;
}

namespace content {

// Adds them to the board object after the level's own components.
void addBoardParts(engine::SceneObject* boardObject, game::GameManager& gm);
// Registers the "Effects/<name>" templates (once per engine).
void ensureBoardEffectTemplates();

} // namespace content
