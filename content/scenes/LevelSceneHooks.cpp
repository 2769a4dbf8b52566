/*
 * Hands the layers below the addresses of functions that look the running level up at each call,
 * so nothing set here keeps hold of a level that has since ended.
 */
#include "content/scenes/LevelSceneHooks.hpp"

#include "board/GameManager.hpp"
#include "board/RunningLevel.hpp"
#include "level/WinningConditions.hpp"
#include "state/AudioPlayer.hpp"
#include "state/GameDataManager.hpp"
#include "tutorial/GuideLevelCheck.hpp"
#include "tutorial/GuidedSwaps.hpp"
#include "tutorial/Guidedata.hpp"

namespace game {

namespace {

AudioPlayer* runningLevelPlayer() {
    GameManager* gm = RunningLevel::gm.get();
    return gm ? dynamic_cast<AudioPlayer*>(gm->audioScript.get()) : nullptr;
}

// [boss and bear levels, monster levels, all others]
int runningLevelMusic() {
    // Boss and bear flags are tested first, so a level flagged both boss and monster gives 0; with
    // no level running the answer is 2, as for an ordinary level.
    const WinningConditions* wc = WinningConditions::running.get();
    if (!wc) return 2;
    if (wc->isBossGame || wc->isAttackBearGame) return 0;
    if (wc->isRandomMonsterGame || wc->isUpMonsterGame) return 1;
    return 2;
}

} // namespace

void installLevelSceneHooks() {
    RunningLevel::levelForgotten = &WinningConditions::forgetRunning;
    AudioPlayer::levelPlayer = &runningLevelPlayer;
    AudioPlayer::levelMusic = &runningLevelMusic;
    GameDataManager::addMirror(&Guidedata::mirrorStored);
    installGuidedSwaps();
    installGuideLevelCheck();
}

} // namespace game
