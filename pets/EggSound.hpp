#pragma once
// The pet egg's sounds, called by the events of the egg's clip: its snooze
// and its wobble.
#include "platform/core/Component.hpp"

namespace game {

class AudioPlayer;

class EggSound : public engine::Component {
public:
    engine::Ref<AudioPlayer> ap;

    EggSound();
    void PlayEggSleep();
    void PlayEggShake();
};

} // namespace game
