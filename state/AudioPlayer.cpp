/*
 * Plays sound effects by entry and keeps the background music running. An effect passes the
 * switches in play_withoutGM, sounds on the player's source and then rests for a cool-down. Music
 * is driven by a polling routine, started in onEnable, that rereads the stored switches and loads
 * a clip whenever the music source is silent. The settings record in data is shared by the player
 * and its entries, and awake must fetch it before either can sound. One table links entry names to
 * members for lookup, listing and clip loading.
 */
#include "state/AudioPlayer.hpp"

#include <array>
#include <utility>

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "state/DataItemKeys.hpp"
#include "state/PetsDataItem.hpp"
#include "state/VorelinData.hpp"

namespace game {

namespace {

using EntryMember = CustomAudio AudioPlayer::*;

// Each name is also the clip name useGeneratedClips loads, so renaming one changes both the lookup
// and the asset. The size must equal the number of rows: a larger one would leave a row with an
// empty name and a null member pointer, which useGeneratedClips would then dereference.
constexpr std::array<std::pair<std::string_view, EntryMember>, 68> kEntries{{
        {"gameOverSoundFx", &AudioPlayer::gameOverSoundFx},
        {"switchSoundFx", &AudioPlayer::switchSoundFx},
        {"DropSoundFx", &AudioPlayer::DropSoundFx},
        {"matchSoundFx", &AudioPlayer::matchSoundFx},
        {"specialMatchSoundFx", &AudioPlayer::specialMatchSoundFx},
        {"badMoveSoundFx", &AudioPlayer::badMoveSoundFx},
        {"arrowSoundFx", &AudioPlayer::arrowSoundFx},
        {"bombSoundFx", &AudioPlayer::bombSoundFx},
        {"matchFiveSoundFx", &AudioPlayer::matchFiveSoundFx},
        {"matchSixSoundFx", &AudioPlayer::matchSixSoundFx},
        {"rockPanelHitFx", &AudioPlayer::rockPanelHitFx},
        {"chocolatePanelHitFx", &AudioPlayer::chocolatePanelHitFx},
        {"frostPanelHitFx", &AudioPlayer::frostPanelHitFx},
        {"shadedPanelHitFx", &AudioPlayer::shadedPanelHitFx},
        {"icePanelHitFx", &AudioPlayer::icePanelHitFx},
        {"lockedPanelHitFx", &AudioPlayer::lockedPanelHitFx},
        {"jellyPanelHitFx", &AudioPlayer::jellyPanelHitFx},
        {"colorJellyPanelHitFx", &AudioPlayer::colorJellyPanelHitFx},
        {"chritmasTreeHitFx", &AudioPlayer::chritmasTreeHitFx},
        {"convertingSpecialFx", &AudioPlayer::convertingSpecialFx},
        {"treasureCollectedFx", &AudioPlayer::treasureCollectedFx},
        {"treasureLostFx", &AudioPlayer::treasureLostFx},
        {"comboLowFx", &AudioPlayer::comboLowFx},
        {"comboMidFx", &AudioPlayer::comboMidFx},
        {"comboHighFx", &AudioPlayer::comboHighFx},
        {"comboHighestFx", &AudioPlayer::comboHighestFx},
        {"misssionComplateOne", &AudioPlayer::misssionComplateOne},
        {"transitionsStar", &AudioPlayer::transitionsStar},
        {"noMoveOrNoTime", &AudioPlayer::noMoveOrNoTime},
        {"button_click_ok", &AudioPlayer::button_click_ok},
        {"button_click_canel", &AudioPlayer::button_click_canel},
        {"button_click_select", &AudioPlayer::button_click_select},
        {"coin_use", &AudioPlayer::coin_use},
        {"level_lose", &AudioPlayer::level_lose},
        {"level_win", &AudioPlayer::level_win},
        {"panel_up", &AudioPlayer::panel_up},
        {"panel_down", &AudioPlayer::panel_down},
        {"Produce_fanwei", &AudioPlayer::Produce_fanwei},
        {"Produce_tongpei", &AudioPlayer::Produce_tongpei},
        {"Produce_zhixian", &AudioPlayer::Produce_zhixian},
        {"get_OneStar", &AudioPlayer::get_OneStar},
        {"piece_get", &AudioPlayer::piece_get},
        {"game_prop1", &AudioPlayer::game_prop1},
        {"game_prop2", &AudioPlayer::game_prop2},
        {"game_prop3", &AudioPlayer::game_prop3},
        {"game_prop4", &AudioPlayer::game_prop4},
        {"game_prop5", &AudioPlayer::game_prop5},
        {"game_merge", &AudioPlayer::game_merge},
        {"randomMonster_move", &AudioPlayer::randomMonster_move},
        {"game_jarin", &AudioPlayer::game_jarin},
        {"button_click", &AudioPlayer::button_click},
        {"Lucky_get", &AudioPlayer::Lucky_get},
        {"girl_happy", &AudioPlayer::girl_happy},
        {"girl_fail", &AudioPlayer::girl_fail},
        {"girl_idle", &AudioPlayer::girl_idle},
        {"girl_combo", &AudioPlayer::girl_combo},
        {"game_bearHit", &AudioPlayer::game_bearHit},
        {"game_bearDead", &AudioPlayer::game_bearDead},
        {"game_bearAttack", &AudioPlayer::game_bearAttack},
        {"game_petmagic", &AudioPlayer::game_petmagic},
        {"game_reward", &AudioPlayer::game_reward},
        {"egg_sleep", &AudioPlayer::egg_sleep},
        {"egg_shake", &AudioPlayer::egg_shake},
        {"pet_fly", &AudioPlayer::pet_fly},
        {"pet_comeIn", &AudioPlayer::pet_comeIn},
        {"resetBoardRecover", &AudioPlayer::resetBoardRecover},
        {"resetBoardRelease", &AudioPlayer::resetBoardRelease},
        {"chongwuchoujiang", &AudioPlayer::chongwuchoujiang},
}};

// Blocks one entry for the cool-down so that a burst of equal sounds plays once. The entry is held
// by plain pointer and may be gone after the wait; the weak pointer to its own token tells, and
// canPlay is written only while the entry still exists.
engine::Routine coolDown(CustomAudio* entry, std::weak_ptr<char> alive) {
    entry->canPlay = false;
    co_await engine::WaitForSeconds(CustomAudio::coolDownSeconds);
    if (!alive.expired()) entry->canPlay = true;
}

} // namespace

// --- entries

void CustomAudio::play() { play_withoutGM(AudioPlayer::levelPlayer ? AudioPlayer::levelPlayer() : nullptr); }

// Nothing sounds without a clip, a player and a fetched settings record, or with either sound
// switch off; a refused call starts no cool-down.
void CustomAudio::play_withoutGM(AudioPlayer* audioPlayer) {
    if (!audioClip || !canPlay || !audioPlayer) return;
    if (!audioPlayer->enableSoundFX || !AudioPlayer::data || !AudioPlayer::data->isSoundOn) return;
    if (engine::AudioSource* source = audioPlayer->player.get()) source->playOneShot(audioClip);
    // The routine belongs to the player, as the entry is no component, and it starts even when the
    // player has no source to play on.
    audioPlayer->startRoutine(coolDown(this, alive_));
}

// --- the player

AudioPlayer::AudioPlayer() {
    // The board plays entries by name (BoardFx) and buttons bind the toggle.
    registerMethod("playEntry", [this](const std::any& name) {
        // The pointer form of any_cast gives null for another type instead of throwing, so the
        // name must arrive as a std::string; a plain const char* is ignored, as is an unknown
        // name.
        if (const auto* text = std::any_cast<std::string>(&name))
            if (customAudio* e = entry(*text)) e->play_withoutGM(this);
    });
    registerMethod("toggleBGM", std::function<void()>([this] { toggleBGM(); }));
}

void AudioPlayer::awake() {
    // A source set beforehand is kept; the search by object name is only the fallback.
    if (!player)
        if (engine::SceneObject* holder = engine::Engine::get().find(sourceObjectName))
            player = holder->getComponent<engine::AudioSource>();
    // Music shares the effects source when it has none of its own, so this must follow the search
    // above.
    if (!bgmPlayer && player) bgmPlayer = player;
    if (!player) engine::Log::error("audio source reference is null. Fix the AudioPlayer script reference !");
    if (!bgmPlayer) engine::Log::error("bgm audio source reference is null. Fix the AudioPlayer script reference !");
    // Without the data set the record holds only what is stored; the open
    // has logged why, and the player still follows the stored switches.
    bool found = false;
    data = VorelinData::fetch<GlobalDataItem>(DataItemKeys::global_data_global_item, &found);
    // The fetch line is logged only when the data set did open, so a failed open isn't reported
    // twice.
    if (!found && VorelinData::open()) engine::Log::info(VorelinData::kFetchFailedLine);
}

void AudioPlayer::onEnable() {
    // Routines end when the object is hidden; the music starts again when it is shown.
    stopRoutine(music_);
    // Stopping the earlier routine first leaves one polling loop, however often the object is
    // shown.
    music_ = startRoutine(playNextBGM());
}

// Goes by what is heard, not by enableMusic: if music is enabled but silent, the call starts it
// rather than turning it off. Clearing the flag on pause matters, since playNextBGM would
// otherwise find the source silent and start it again. The stored switch isn't changed.
void AudioPlayer::toggleBGM() {
    engine::AudioSource* music = bgmPlayer.get();
    if (music && music->clip() && music->isPlaying()) {
        music->pause();
        enableMusic = false;
    } else {
        if (music) music->play();
        enableMusic = true;
    }
}

// Without a levelMusic callback the index is 2, the third clip.
int AudioPlayer::levelMusicIndex() { return levelMusic ? levelMusic() : 2; }

// The index is capped only from above: with 5 clips index 2 is used as it is, with 2 clips it
// becomes 1. levelMusic must therefore not return a negative number. With no source or no clips
// the call does nothing.
void AudioPlayer::loadBGM() {
    engine::AudioSource* music = bgmPlayer.get();
    if (!music || bgm.empty()) return;
    const int count = static_cast<int>(bgm.size());
    // A scene with exactly two clips is not a level layout; it gets its last clip.
    const int index = count < 2 ? engine::Random::range(0, count) : std::min(levelMusicIndex(), count - 1);
    // The clip is set even while music is switched off, so toggleBGM has something to play later.
    music->setClip(bgm[static_cast<std::size_t>(index)]);
    if (enableMusic && music->clip() && data && data->isMusicOn) music->play();
}

// Each pass refreshes the switches before testing the source, so loadBGM decides on current
// values. A clip that has ended counts as silent and is loaded again, which is how the music
// repeats. Music switched on in the settings starts at the next pass, up to musicCheckSeconds
// later. The source is fetched anew each time, as it may have gone during the wait.
engine::Routine AudioPlayer::playNextBGM() {
    for (;;) {
        storedSwitchesChanged();
        engine::AudioSource* music = bgmPlayer.get();
        if (enableMusic && music && !music->isPlaying()) loadBGM();
        co_await engine::WaitForSeconds(musicCheckSeconds);
    }
}

// Sound effects depend on this too: play_withoutGM reads isSoundOn without refreshing it.
void AudioPlayer::storedSwitchesChanged() {
    if (!data) return;
    data->isMusicOn.refresh();
    data->isSoundOn.refresh();
}

// Matches the exact spelling, case included, and gives null for an unknown name. The pointer leads
// into this player, so it must not be kept beyond the player's life.
AudioPlayer::customAudio* AudioPlayer::entry(std::string_view name) {
    for (const auto& [entryName, member] : kEntries)
        if (entryName == name) return &(this->*member);
    return nullptr;
}

// The views refer to string literals in the table, so they stay valid after the player is gone.
std::vector<std::string_view> AudioPlayer::entryNames() {
    std::vector<std::string_view> names;
    names.reserve(kEntries.size());
    for (const auto& e : kEntries) names.push_back(e.first);
    return names;
}

// Only entries without a clip are filled, so clips already assigned are kept and a second call
// loads just what is still missing.
void AudioPlayer::useGeneratedClips() {
    for (const auto& [entryName, member] : kEntries)
        if (!(this->*member).audioClip) (this->*member).audioClip = engine::AudioClip::load(std::string(entryName));
    // The pet list is all or nothing: one existing entry is enough to leave the whole list as it
    // is.
    if (!PetSounds.empty()) return;
    PetSounds.resize(PetsDataItem::petCount);
    for (int i = 0; i < PetsDataItem::petCount; ++i) {
        // Numbers start at 1 and have at least two digits: i = 0 gives "PetSounds_01", i = 8 gives
        // "PetSounds_09" and i = 9 gives "PetSounds_10".
        const std::string number = (i < 9 ? "0" : "") + std::to_string(i + 1);
        PetSounds[static_cast<std::size_t>(i)].audioClip = engine::AudioClip::load("PetSounds_" + number);
    }
}

} // namespace game
