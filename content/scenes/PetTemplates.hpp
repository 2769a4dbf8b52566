#pragma once
// The pets in a level: the eleven pet templates the HUD loads by path
// ("GameScene/Top/Pet/Pet1" .. "Pet11": the portrait, its animation, its
// skill component, the charge counter and, for pets 7 and 8, the frame of
// the second skill), the coin pets' figures on the win dialog
// ("GameScene/WinPanel/Pet4", "Pet5", "Pet7", "Pet9", "Pet10") and the effect
// player "SkillImgPanel" under the HUD's character holder, with its icons,
// burst, trails and flight targets.
namespace engine {
class Engine;
class SceneObject;
} // namespace engine

namespace game {
class GameUIManager;
class PetAnimationControl;
} // namespace game

namespace content {

void registerPetTemplates(engine::Engine& engine);

// The pet's animation on its portrait object (pet number = pet index + 1).
game::PetAnimationControl* addPetAnimation(engine::SceneObject* portrait, int number);

// Builds "SkillImgPanel" under the HUD's character holder; the flight
// targets are the booster buttons under `bottomBar` and the moves label.
void buildPetSkillPanel(game::GameUIManager& gum, engine::SceneObject* bottomBar);

} // namespace content
