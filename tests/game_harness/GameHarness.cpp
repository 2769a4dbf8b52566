// Links this game into the headless harness: every harness puts the game's
// process-wide state back, and the level scene's hooks are in place before
// any test makes the game-data hub or a sound player.
#include "app/GameBoot.hpp"
#include "harness/Harness.hpp"
#include "content/scenes/LevelSceneHooks.hpp"

namespace {

[[maybe_unused]] const bool installed = [] {
    testing_support::Harness::setProcessReset(&game::resetProcessState);
    game::installLevelSceneHooks();
    return true;
}();

} // namespace
