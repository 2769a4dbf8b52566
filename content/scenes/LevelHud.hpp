#pragma once
// The part of every level scene that is the same in all levels: the HUD at
// the top (level, coins, pause, moves or time, targets, score and stars),
// the bottom bar (the girl or the bear, the booster counters), the combo
// text, the pause panel, the continue offers, the win and lose dialogs with
// their result lists and coins, the reward notices, the level's music and
// the board intro. It wires every reference of GameUIManager,
// WinningConditions, DialogAnimationControl and MoveMe to what it builds.
//
// The widgets live under "UI Root". Paths the tests use:
//   UI Root/HUD/TopBar/Pause             the pause button
//   UI Root/Pause/Resume, Restart, Exit, Music, MusicOff, Sound, SoundOff
//   UI Root/BuyMore/Buy, Free, GiveUp    (also MonsterWon/..., BombWent/...)
//   UI Root/NoMoreCoin/Ok
//   UI Root/Win/Buttons/ButtonGroup/Next, Map
//   UI Root/Lose/Buttons/ButtonGroup/Retry, Map

namespace engine {
class Engine;
class SceneObject;
} // namespace engine

namespace game {
struct LevelFile;
}

namespace content {

// Builds the shared part of the level scene around `boardObject` (which
// already carries GameManager, BoardLayout, VisualManager,
// WinningConditions and GameUIManager with the level's values).
void buildLevelHud(engine::SceneObject* boardObject);

// The templates the HUD loads by path: the girl, the bear, the pets, the
// cells' score popup. Registered once per engine.
void registerLevelTemplates(engine::Engine& engine);

// The price badge a booster button of tag 1..5 shows at count 0 (its child
// "Buy": a coin and the price), built under `button`. The map builds the same
// ahead, hidden, to make its texts before a level shows them.
engine::SceneObject* boosterPriceBadge(engine::SceneObject* button, int tag);

// The level chooser as "LevelScene", for runs that register no map (the
// level checker, the bot campaign, benchmarks): see LevelChooser.hpp.
void registerMapPlaceholderScene(engine::Engine& engine);

} // namespace content
