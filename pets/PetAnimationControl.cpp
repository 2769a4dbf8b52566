/*
 * Drives a pet's sprite frames as a small state machine. start() builds the three frame prefixes
 * from Pet_id, and update() steps the machine, which compares the wanted prefix with the one last
 * set to tell a fresh entry into a state from a continuing one. Callers change the look by writing
 * PetAnimState; the next step then swaps the frames.
 */
#include "pets/PetAnimationControl.hpp"

#include "board/GameManager.hpp"
#include "board/RunningLevel.hpp"
#include "level/GameUIManager.hpp"
#include "level/WinningConditions.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/AnimationClips.hpp"
#include "platform/ui/SpriteAnimation.hpp"
#include "state/AudioPlayer.hpp"

namespace game {

PetAnimationControl::PetAnimationControl() {
    registerMethod("ChangePetAnimIdel2", std::function<void()>([this] { ChangePetAnimIdel2(); }));
    registerMethod("PlayPetFlySound", std::function<void()>([this] { PlayPetFlySound(); }));
}

GameManager* PetAnimationControl::gm() const { return RunningLevel::gm.get(); }
WinningConditions* PetAnimationControl::wc() const { return WinningConditions::running.get(); }

void PetAnimationControl::start() {
    // Pet ids count from 1 and sounds from 0, so "3" gives index 2. Text that is no number reads
    // as 0 and gives -1, which playCry() refuses.
    PetSoundId = std::atoi(Pet_id.c_str()) - 1;
    PetAnim = getComponent<engine::SpriteAnimation>();
    // The machine knows a cycle is over by the animation having stopped, which a looping one would
    // not do.
    if (PetAnim) PetAnim->loop = false;
    Pet_idle1_name = "chongwu" + Pet_id + "_idle1_";
    Pet_idle2_name = "chongwu" + Pet_id + "_idle2_";
    Pet_cast_name = "chongwu" + Pet_id + "_shifa_";
    PetAnimState = PetAnimationState::Idle2;
    findPlayer();
}

void PetAnimationControl::findPlayer() {
    if (ap) return;
    if (GameManager* g = gm(); g && g->gum) ap = g->gum->audioPlayer;
}

void PetAnimationControl::playCry() {
    AudioPlayer* player = ap.get();
    if (!player || PetSoundId < 0 || size_t(PetSoundId) >= player->PetSounds.size()) return;
    // In a level already won the pet stays silent; outside a level this test does not apply.
    if (const WinningConditions* w = wc(); gm() && w && w->isPlayerWon()) return;
    player->PetSounds[size_t(PetSoundId)].play();
}

bool PetAnimationControl::setPrefix(const std::string& prefix) {
    if (prefix_ == prefix) return false;
    prefix_ = prefix;
    if (!PetAnim) return true;
    // Frame lists given for this prefix win over the sprites named by it.
    if (auto it = frameSets.find(prefix); it != frameSets.end()) PetAnim->setFrames(it->second);
    else PetAnim->setFramePrefix(prefix);
    return true;
}

bool PetAnimationControl::playing() const { return PetAnim && PetAnim->isPlaying(); }
void PetAnimationControl::play() {
    if (PetAnim) PetAnim->restart();
    // A look's clip of the same name plays with its frames: its events are the look's.
    if (auto* clips = getComponent<engine::AnimationClips>(); clips && clips->hasClip(prefix_)) clips->play(prefix_);
}

void PetAnimationControl::update() {
    if (engine::Time::frameCount() % 6 == 0) AnimationStateMachine(PetAnimState);
}

void PetAnimationControl::AnimationStateMachine(PetAnimationState state) {
    switch (state) {
    case PetAnimationState::Idle1:
        if (setPrefix(Pet_idle1_name)) return;
        if (playing()) return;
        // A step that finds the animation stopped starts the next cycle: counts 0 to 15 each start
        // one, and at 16 the state moves on.
        if (idle_play_num < kIdle1Cycles) {
            ++idle_play_num;
            play();
        } else {
            PetAnimState = PetAnimationState::Idle2;
        }
        return;
    case PetAnimationState::Idle2:
        if (setPrefix(Pet_idle2_name)) {
            play();
            return;
        }
        if (ap && !PetSoundIsPlayed) {
            // Set before the cry, so one held back by a win is not tried again in this cycle; the
            // end of the cycle clears it.
            PetSoundIsPlayed = true;
            playCry();
        }
        if (!playing()) {
            PetSoundIsPlayed = false;
            PetAnimState = PetAnimationState::Idle1;
            idle_play_num = 0;
        }
        return;
    case PetAnimationState::Skill:
        if (setPrefix(Pet_cast_name)) {
            play();
            return;
        }
        // Without a level the skill look is left on the step after it began, whether or not its
        // frames have finished.
        if (!gm() || !playing()) PetAnimState = PetAnimationState::Idle1;
        return;
    }
}

void PetAnimationControl::ChangePetAnim() {
    // No level may have been running at start(), so the player is looked up again before the cry
    // needs it.
    findPlayer();
    playCry();
    PetAnimState = PetAnimationState::Skill;
}

void PetAnimationControl::PlayPetFlySound() {
    if (AudioPlayer* player = ap.get())
        if (auto* e = player->entry("pet_fly")) e->play();
}

} // namespace game
