#pragma once
// The sound component of a scene: an effect source, a music source, the
// named sound entries and the scene's music clips.
//
// Creation (awake): the effect source defaults to the one on the object
// named "AudioSource", the music source to the effect source (missing
// sources are error-logged; creation goes on); the shared copy `data` of the
// global record is fetched again; then the music routine starts, and its
// first pass (the music choice) runs inside creation.
//
// Music: a scene with fewer than two clips plays one at random; a level
// scene lists [boss and bear levels, monster levels, all others] and the
// choice asks the level scene (levelMusic) for the running level. The
// routine checks every second of game time: while the music is wanted and
// not playing, it chooses and starts a song again, so a finished song is
// followed by the next within a second. It plays only while enableMusic and
// the stored music switch are on.
//
// The stored switches are read from `data`, which follows the store: the
// hub's switch operations refresh it at once, and the music routine every
// second (so a switch changed through another record copy takes effect
// within a second, not only in the next scene).
#include <memory>
#include <string_view>
#include <vector>

#include "platform/audio/AudioSource.hpp"
#include "platform/core/Component.hpp"
#include "state/CustomAudio.hpp"
#include "state/GlobalDataItem.hpp"

namespace game {

class AudioPlayer : public engine::Component {
public:
    using customAudio = CustomAudio;
    static constexpr double musicCheckSeconds = 1.0;
    static constexpr const char* sourceObjectName = "AudioSource";

    engine::Ref<engine::AudioSource> player;    // effects
    engine::Ref<engine::AudioSource> bgmPlayer; // music
    bool enableMusic = true;
    std::vector<engine::ClipRef> bgm;
    bool enableSoundFX = true;
    customAudio gameOverSoundFx, switchSoundFx, DropSoundFx, matchSoundFx, specialMatchSoundFx, badMoveSoundFx,
        arrowSoundFx, bombSoundFx, matchFiveSoundFx, matchSixSoundFx, rockPanelHitFx, chocolatePanelHitFx,
        frostPanelHitFx, shadedPanelHitFx, icePanelHitFx, lockedPanelHitFx, jellyPanelHitFx,
        colorJellyPanelHitFx, chritmasTreeHitFx, convertingSpecialFx, treasureCollectedFx, treasureLostFx,
        comboLowFx, comboMidFx, comboHighFx, comboHighestFx, misssionComplateOne, transitionsStar,
        noMoveOrNoTime, button_click_ok, button_click_canel, button_click_select, coin_use, level_lose,
        level_win, panel_up, panel_down, Produce_fanwei, Produce_tongpei, Produce_zhixian, get_OneStar,
        piece_get, game_prop1, game_prop2, game_prop3, game_prop4, game_prop5, game_merge, randomMonster_move,
        game_jarin, button_click, Lucky_get;
    std::vector<customAudio> PetSounds; // one cry per pet, in pet order
    customAudio girl_happy, girl_fail, girl_idle, girl_combo, game_bearHit, game_bearDead, game_bearAttack,
        game_petmagic, game_reward, egg_sleep, egg_shake, pet_fly, pet_comeIn, resetBoardRecover,
        resetBoardRelease, chongwuchoujiang;
    // Set by the level scene (the sound player sits below it): the running
    // level's own player (null outside a level), and the index of the music
    // its goals call for (unset: 2, the music of all other levels).
    static inline AudioPlayer* (*levelPlayer)() = nullptr;
    static inline int (*levelMusic)() = nullptr;
    // The sound players' shared copy of the global record.
    static inline std::unique_ptr<GlobalDataItem> data;

    AudioPlayer();

    void awake() override;
    void onEnable() override;

    // The music button: pause the music when it plays, else play (resume) it.
    void toggleBGM();
    void toggleFX() { enableSoundFX = !enableSoundFX; }
    void loadBGM();
    engine::Routine playNextBGM();

    // The entry of that name (not PetSounds); null for an unknown name.
    customAudio* entry(std::string_view name);
    // The 68 entry names in declaration order.
    static std::vector<std::string_view> entryNames();
    // Every entry without a clip takes the generated sound of its own name;
    // an empty PetSounds takes the eleven pets' cries.
    void useGeneratedClips();
    // Index into bgm of the running level's music: 0 boss and bear, 1 monster, 2 others.
    static int levelMusicIndex();

    // The stored switches changed; the shared copy reads them again.
    static void storedSwitchesChanged();
    static void reset() { data.reset(); }

private:
    engine::RoutineHandle music_;
};

} // namespace game
