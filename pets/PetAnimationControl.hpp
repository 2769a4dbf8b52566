#pragma once
// A pet's sprite-frame animation, in a level and on the pet screens: the
// idle-2 cycle with the pet's own sound, then sixteen idle-1 cycles, and
// again; the skill animation when a skill fires, after which the pet goes
// back to idle 1. One step of the state machine runs every sixth frame.
//
// The frames of a look are the sprites named by its prefix ("chongwu" + the
// pet number + "_idle1_", "_idle2_", "_shifa_"); a pet may instead be given
// its frame lists by prefix (`frameSets`), for art that draws a look as one
// picture held for the look's time. A clip on the object named as a look
// (AnimationClips) plays whenever the look does; its events call the pet's
// sounds and effects.
#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Object.hpp"

namespace engine {
class SpriteAnimation;
}

namespace game {

class AudioPlayer;
class GameManager;
class WinningConditions;

enum class PetAnimationState { Idle1 = 0, Idle2 = 1, Skill = 2 };

class PetAnimationControl : public engine::Component {
public:
    static constexpr int kIdle1Cycles = 16;

    engine::SpriteAnimation* PetAnim = nullptr;
    std::string Pet_id = "1";
    PetAnimationState PetAnimState = PetAnimationState::Idle2;
    std::string Pet_idle1_name, Pet_idle2_name, Pet_cast_name;
    int idle_play_num = 0;
    engine::Ref<AudioPlayer> ap;
    bool PetSoundIsPlayed = false;
    int PetSoundId = 0;
    std::map<std::string, std::vector<std::string>> frameSets;

    PetAnimationControl();
    void start() override;
    void update() override;

    void ChangePetAnim();
    void AnimationStateMachine(PetAnimationState state);
    void ChangePetAnimIdel2() { PetAnimState = PetAnimationState::Idle2; }
    void PlayPetFlySound();

    GameManager* gm() const;
    WinningConditions* wc() const;

private:
    void findPlayer();
    void playCry();
    // Sets the look's frames; whether it was another look.
    bool setPrefix(const std::string& prefix);
    bool playing() const;
    void play();
    std::string prefix_;
};

} // namespace game
