#pragma once
// Connects the level scene to the layers below it that need to ask about the
// running level: the sound player (the level's own player and its music) and
// the game-data hub (the tutorial's mirrored fields).
// Call once at start-up, before the hub is made; calling again changes nothing.
namespace game {
void installLevelSceneHooks();
}
