#pragma once
// One named sound of a sound player (AudioPlayer::customAudio).
//
// It plays its clip once, over whatever else sounds, when the player's
// effects switch and the stored sound switch are on, and then refuses for
// 0.1 s of game time, so that the many pieces that ask for one sound in one
// moment of a cascade make it once. Setting canPlay back to true lifts the
// block at once.
#include <memory>

#include "platform/audio/AudioClip.hpp"

namespace game {

class AudioPlayer;

class CustomAudio {
public:
    static constexpr double coolDownSeconds = 0.1;

    engine::ClipRef audioClip;
    bool canPlay = true;

    CustomAudio() = default;
    // A copy has the clip but no cool-down of its own yet.
    CustomAudio(const CustomAudio& other) : audioClip(other.audioClip) {}
    CustomAudio& operator=(const CustomAudio& other) {
        audioClip = other.audioClip;
        return *this;
    }

    // Through the running level's sound player (levelPlayer); nothing outside a level.
    void play();
    // Through the given player; nothing when it is null.
    void play_withoutGM(AudioPlayer* audioPlayer);

private:
    // Tells a cool-down that outlives this entry not to touch it.
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

} // namespace game
