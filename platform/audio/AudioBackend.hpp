#pragma once
// Where AudioSources send their sounds, and the global listener volume.
//
// Back ends: SdlAudio (the speakers, through SDL2_mixer), RecordingAudio
// (tests: keeps a list of what played) and SilentAudio (headless runs; the
// default). The simulated two answer play-state questions as a real device
// would, from each clip's length and the real clock, so "is it still
// playing" behaves the same in tests as in the game.
//
// Audio runs in real time: a time scale of 0 pauses the game, not the sound.
// A voice is one playing of one clip. isPlaying(voice) is false once it is
// paused, stopped or finished (a looping voice never finishes). Voice ids are
// unique across back ends, so a voice of a back end that was replaced simply
// reads as finished.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/AudioClip.hpp"

namespace engine {

using VoiceId = std::uint64_t;

struct VoiceRequest {
    ClipRef clip;
    float volume = 1;   // already including the source's mute
    bool loop = false;
    bool oneShot = false;
    std::string source; // the object's name, for the record
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual VoiceId play(const VoiceRequest& request) = 0;
    virtual void pause(VoiceId voice) = 0;
    virtual void resume(VoiceId voice) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual void setVolume(VoiceId voice, float volume) = 0;
    virtual bool isPlaying(VoiceId voice) const = 0;
    virtual bool isPaused(VoiceId voice) const = 0;
    // Seconds into the clip (within the current pass of a loop).
    virtual double position(VoiceId voice) const = 0;
    virtual void setListenerVolume(float volume) = 0;

protected:
    static VoiceId newVoiceId();
};

class Audio {
public:
    static AudioBackend& backend();
    // nullptr puts the silent back end back.
    static void setBackend(std::shared_ptr<AudioBackend> backend);
    static std::shared_ptr<AudioBackend> currentBackend();
    // Scales every sound, 0 to 1.
    static float listenerVolume();
    static void setListenerVolume(float volume);
};

} // namespace engine
